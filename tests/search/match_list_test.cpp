// Every match of a pattern, as the answers list holds them, over the small list of
// search_test (fixtures/search_words.txt).
#include "search/clue.h"
#include "search/match_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MatchList, EveryMatchInListOrderBeyondTheListingThreshold)
{
    for (const MatchMode mode : {MatchMode::Exact, MatchMode::Grid}) {
        for (const char* pattern : {"#a##", "*", "mais*", "\xE9t\xE9", "zzz", ""}) {
            const MatchList list = MatchList::Find(pattern, mode);
            EXPECT_EQ(list.GetStatus(), MatchList::Status::Found);
            const std::vector<std::string> expected = FindMatchingWords(pattern, mode);
            ASSERT_EQ(list.Size(), expected.size()) << pattern;
            for (std::size_t row = 0; row < list.Size(); ++row)
                EXPECT_EQ(list.Word(row), expected[row]) << pattern << " row " << row;
        }
    }
    EXPECT_EQ(MatchList::Find("#a##", MatchMode::Exact).Size(), 62u);
    EXPECT_EQ(MatchList::Find("ete", MatchMode::Grid).Size(), 2u) << "\xE9t\xE9 and \xC9t\xE9";
}

TEST(MatchList, CountLineGroupsDigitsTheFrenchWay)
{
    const struct {
        std::size_t count;
        const char* text;
    } cases[] = {
        {0, "Aucun mot"},
        {1, "1 mot"},
        {2, "2 mots"},
        {999, "999 mots"},
        {1000, "1\xA0" "000 mots"},
        {1234, "1\xA0" "234 mots"},
        {485057, "485\xA0" "057 mots"},
        {1234567, "1\xA0" "234\xA0" "567 mots"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchCountText(c.count), c.text) << c.count;
    EXPECT_EQ(MatchList::Find("#a##", MatchMode::Exact).CountText(), "62 mots");
    EXPECT_EQ(MatchList().CountText(), "Aucun mot");
    EXPECT_EQ(CopiedText("\xE9t\xE9"), "\xAB \xE9t\xE9 \xBB copi\xE9");
}

// A text typed with the grid box unticked that finds nothing as it is, but would read as
// a grid: the count line says so, and how many. Only then.
TEST(MatchList, CountLineSaysWhatAGridReadingWouldFind)
{
    const struct {
        const char* typed;      // as the exact reading takes it
        const char* gridPattern; // as the grid reading takes it
        std::size_t gridCount;
        const char* text;
    } cases[] = {
        {"ETE", "ETE", 2, "Aucun mot. Lu comme une grille (Alt+I) : 2 mots"},
        {"e?e", "e?e", 2, "Aucun mot. Lu comme une grille (Alt+I) : 2 mots"},
        {"MAISONNETTE", "MAISONNETTE", 1, "Aucun mot. Lu comme une grille (Alt+I) : 1 mot"},
        {"qqq", "qqq", 0, "Aucun mot"},                   // no word either way
        {"ma?son", "ma\x1Ason", 0, "Aucun mot"},        // a character that Windows-1252 lacks
        {"", "", 0, "Aucun mot"},
        {"\xE9t\xE9", "\xE9t\xE9", 0, "1 mot"},            // found as typed: nothing more
    };
    for (const auto& c : cases) {
        MatchList list = MatchList::Find(c.typed, MatchMode::Exact);
        list.CountGridReading(c.gridPattern);
        EXPECT_EQ(list.GridReadingCount(), c.gridCount) << c.typed;
        EXPECT_EQ(list.CountText(), c.text) << c.typed;
    }
    // The same with a clue that could not be ranked, whose line says why.
    MatchList ranked = MatchList::FindRanked("ETE", MatchMode::Exact, ClueRanking::Unranked(ClueRanking::Status::LoadFailed));
    ranked.CountGridReading("ETE");
    EXPECT_EQ(ranked.CountText(), "Aucun mot. Lu comme une grille (Alt+I) : 2 mots. Les d\xE9" "finitions n'ont pas pu \xEAtre charg\xE9" "es.");
}

namespace {

// The first row whose word is `word` as the list stores it, else Size().
std::size_t RowOf(const MatchList& list, std::string_view word)
{
    for (std::size_t row = 0; row < list.Size(); ++row)
        if (list.Word(row) == word)
            return row;
    return list.Size();
}

} // namespace

TEST(MatchList, TypedLettersFindTheNextWordThatBeginsWithThem)
{
    const MatchList list = MatchList::Find("*", MatchMode::Exact); // the whole list
    auto rowOf = [&](std::string_view word) { return RowOf(list, word); };
    const struct {
        const char* prefix;
        const char* from;
        const char* found;
    } cases[] = {
        {"m", "xaaa", "maison"},
        {"M", "xaaa", "maison"},              // capitals aside
        {"maisonn", "xaaa", "maisonnette"},
        {"e", "xaaa", "\xE9t\xE9"},           // accents aside
        {"E", "\xE9t\xE9", "\xE9t\xE9"},      // the search starts at `from` itself
        {"ete", "yaag", "\xC9t\xE9"},
        {"oe", "xaaa", "\x9Cuvre"},           // a ligature is two letters
        {"le", "yaaf", "le"},                 // going round to the top
    };
    for (const auto& c : cases) {
        const std::size_t row = list.FindPrefix(c.prefix, rowOf(c.from));
        ASSERT_LT(row, list.Size()) << c.prefix;
        EXPECT_EQ(list.Word(row), c.found) << c.prefix;
    }
    EXPECT_EQ(list.FindPrefix("zz", 0), list.Size());
    EXPECT_EQ(list.FindPrefix("", 0), list.Size());
    EXPECT_EQ(MatchList().FindPrefix("a", 0), 0u);
    // Asked not to go round, nothing after the last one.
    EXPECT_EQ(list.FindPrefix("le", rowOf("yaaf"), false), list.Size());
    EXPECT_EQ(list.Word(list.FindPrefix("ma", rowOf("maisons"), false)), "maisons");
    EXPECT_EQ(MatchList().FindPrefix("a", 0, false), 0u);
}

// A word sought whole, as a screen reader asks for a row by its name.
TEST(MatchList, AWholeWordIsFoundCapitalsAsideAccentsNot)
{
    const MatchList list = MatchList::Find("*", MatchMode::Exact);
    auto rowOf = [&](std::string_view word) { return RowOf(list, word); };
    const struct {
        const char* word;
        const char* from;
        bool wrap;
        std::size_t found;
    } cases[] = {
        {"maison", "xaaa", true, rowOf("maison")},
        {"MAISON", "xaaa", true, rowOf("maison")},   // capitals aside
        {"mais", "xaaa", true, rowOf("mais")},       // not maison, which begins with it
        {"\xC9T\xC9", "xaaa", true, rowOf("\xE9t\xE9")},
        {"\xE9t\xE9", "yaag", true, rowOf("\xC9t\xE9")}, // from `from` on
        {"ete", "xaaa", true, list.Size()},          // accents count
        {"oeuvre", "xaaa", true, list.Size()},       // so does the ligature
        {"\x8CUVRE", "xaaa", true, rowOf("\x9Cuvre")},
        {"ma son", "xaaa", true, rowOf("ma son")},
        {"mason", "xaaa", true, list.Size()},
        {"le", "yaaf", true, rowOf("le")},           // going round to the top
        {"le", "yaaf", false, list.Size()},          // or not
        {"", "xaaa", true, list.Size()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.FindExact(c.word, rowOf(c.from), c.wrap), c.found) << c.word << " from " << c.from;
    EXPECT_EQ(MatchList().FindExact("a", 0), 0u);
}

// This test program embeds no relations: a clue then ranks nothing and says why.
TEST(MatchList, RelationsThatCannotBeLoadedLeaveTheListInItsOrder)
{
    const ClueRanking ranking = ClueRanking::Rank("joyau");
    EXPECT_EQ(ranking.GetStatus(), ClueRanking::Status::LoadFailed);
    std::vector<std::uint32_t> positions;
    ASSERT_TRUE(FindMatchPositions("#a##", MatchMode::Exact, positions));
    const std::vector<std::uint32_t> listOrder = positions;
    EXPECT_EQ(ranking.Order(positions), 0u);
    EXPECT_EQ(positions, listOrder);
    EXPECT_EQ(ClueRanking::Rank("joyau").GetStatus(), ClueRanking::Status::LoadFailed) << "tried again";
    const MatchList list = MatchList::FindRanked("#a##", MatchMode::Exact, ranking);
    EXPECT_EQ(list.Size(), listOrder.size());
    EXPECT_EQ(list.RelatedCount(), 0u);
    EXPECT_EQ(list.CountText(), "62 mots. Les d\xE9" "finitions n'ont pas pu \xEAtre charg\xE9" "es.");
}
