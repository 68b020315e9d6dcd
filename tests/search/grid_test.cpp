#include "search/grid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FoldCase {
    std::string text;
    std::string grid;
};

struct GridMatchCase {
    std::string pattern; // as typed
    std::string word;    // as the list has it
    bool matches;
};

} // namespace

TEST(FoldForGrid, WritesWordsAsAGridDoes)
{
    const FoldCase cases[] = {
        {"maison", "maison"},
        {"MAISON", "maison"},
        {"\xE9l\xE8ve", "eleve"},                        // élève
        {"\xC9t\xE9", "ete"},                            // Été
        {"for\xEAt", "foret"},                           // forêt
        {"na\xEFve", "naive"},                           // naïve
        {"\xE7\xC7\xE0\xE2\xE4\xF4\xF6\xF9\xFB\xFC\xFF\xEE\xEF", "ccaaaoouuuyii"},
        {"c\x9Cur", "coeur"},                            // cœur: two cells
        {"\x8C" "dipe", "oedipe"},                       // Œdipe
        {"\xE6gyrine", "aegyrine"},                      // ægyrine
        {"aujourd'hui", "aujourdhui"},
        {"aujourd\x92hui", "aujourdhui"},                // typographic apostrophe
        {"porte-monnaie", "portemonnaie"},
        {"Saint-\xC9tienne", "saintetienne"},
        {"pomme de terre", "pommedeterre"},
        {"porte\xADmonnaie", "portemonnaie"},           // soft hyphen
        {"aujourd\x91hui", "aujourdhui"},                // left quote as apostrophe
        {"a\x96z\x97z", "azz"},                          // en and em dashes
        {"c.-\xE0-d.", "cad"},                           // c.-à-d.: an abbreviation's points
        {"qqch.", "qqch"},
        {"- ' -", ""},
        {"#di\xE8se*", "#diese*"},                       // '#' and '*' stay as they are in a word
        {"\xDF\xF0\xD0\xDE", "\xDF\xF0\xF0\xFE"},        // ß stays; Ð and Þ to lower case
        {"x\x1Ay\x7F", "x\x1Ay\x7F"},                    // other bytes stay
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const FoldCase& c : cases)
        EXPECT_EQ(FoldForGrid(c.text), c.grid) << '"' << c.text << '"';
}

TEST(FoldGridPattern, TakesWhatSolversType)
{
    const FoldCase cases[] = {
        {"ma?s.n", "ma#s#n"},
        {"ma#s#n", "ma#s#n"},
        {"  MAISON\t", "maison"},
        {"*son", "*son"},
        {"\xC9T\xC9", "ete"},
        {"aujourd'hui", "aujourdhui"},
        {"aujourd\x91hui", "aujourdhui"},
        {"porte\xADmonnaie", "portemonnaie"},
        {"e.c.", "e#c#"},                                // '.' is a cell in a pattern
        {"?.#*", "###*"},
        {" ", ""},
        {"", ""},
    };
    for (const FoldCase& c : cases)
        EXPECT_EQ(FoldGridPattern(c.text), c.grid) << '"' << c.text << '"';
}

TEST(MatchesGridPattern, DecidesCellByCell)
{
    const GridMatchCase cases[] = {
        // exact, holes, case and accents
        {"ecole", "\xE9" "cole", true},
        {"ECOLE", "\xC9" "cole", true},
        {"e#e", "\xE9t\xE9", true},
        {"e?e", "\xE8re", true},
        {"e.e", "\xE9t\xE9s", false},
        {"foret", "for\xEAt", true},
        {"coeur", "c\x9Cur", true},
        {"c#ur", "c\x9Cur", false},                      // œ is two cells
        {"c##ur", "c\x9Cur", true},
        {"aujourdhui", "aujourd'hui", true},
        {"portemonnaie", "porte-monnaie", true},
        {"porte-monnaie", "portemonnaie", true},
        {"portemonnaie", "porte\xADmonnaie", true},
        {"porte\xADmonnaie", "porte-monnaie", true},
        {"aujourd\x91hui", "aujourd\x92hui", true},
        {"aujourdhui", "aujourd\x91hui", true},
        {"abc", "a\x96" "b\x97" "c", true},
        {"a\x96" "b\x97" "c", "abc", true},
        // an abbreviation's points take no cell; a typed '.' is one cell
        {"cad", "c.-\xE0-d.", true},
        {"etc", "etc.", true},
        {"pp", "p.p.", true},
        {"e.c", "etc.", true},
        {"etc.", "etc.", false},
        {"c#d", "c.-\xE0-d.", true},
        {"maison", "maisons", false},
        // '*' is one or more cells, wherever it stands
        {"mais*", "maison", true},
        {"mais*", "mais", false},
        {"*son", "maison", true},
        {"*son", "son", false},
        {"ma*n", "maison", true},
        {"ma*n", "man", false},
        {"m*s*n", "maison", true},
        {"m*s*n", "masn", false},                        // the second '*' needs a cell too
        {"*a*", "banane", true},
        {"*a*", "a", false},
        {"*", "a", true},
        {"**", "a", false},
        {"**", "ab", true},
        {"#*#", "ab", false},
        {"#*#", "abc", true},
        {"*ab*ab", "xabyabab", true},                    // the later '*' gives back cells
        {"*aab", "aaaab", true},
        {"*x*y*z", "axbycz", true},
        {"*x*y*z", "axbyz", false},
        // nothing answers an empty pattern; a byte that matches nothing
        {"", "a", false},
        {"  ", "a", false},
        {"ma\x1Ason", "maison", false},
    };
    for (const GridMatchCase& c : cases)
        EXPECT_EQ(MatchesGridPattern(FoldGridPattern(c.pattern), FoldForGrid(c.word)), c.matches)
            << "pattern \"" << c.pattern << "\", word \"" << c.word << '"';
}
