// Why a clue relates a word, over the shipped list, relations and crossword knowledge: for
// each kind of link, a word the data certainly links so, and its line. Each case ranks with
// a model that weighs that one link alone, so the line does not hang on the fitted weights.
#include "search/clue.h"
#include "search/clue_why.h"
#include "search/search.h"
#include "wordlist/word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list position of `word`, spelt so, among the matches of a grid pattern.
std::uint32_t PositionOf(const char* pattern, const std::string& word)
{
    std::vector<std::uint32_t> positions;
    EXPECT_TRUE(FindMatchPositions(pattern, MatchMode::Grid, positions));
    for (const std::uint32_t p : positions)
        if (g_wordList.Word(p) == word)
            return p;
    ADD_FAILURE() << word << " is no match of " << pattern;
    return 0;
}

// A model that relates the words with this feature, and weighs nothing else.
clue::Model Only(unsigned feature)
{
    clue::Model model;
    model.weights[feature] = 1.0f;
    model.threshold = 1e-6f;
    return model;
}

// Related by their priors alone: every word the clue points to, no feature of the clue's
// counting.
clue::Model PriorsOnly()
{
    clue::Model model;
    model.weights[clue::kGridAnswer] = 1.0f;
    model.threshold = 1e-6f;
    return model;
}

struct Case {
    clue::Model model;
    const char* clue;
    const char* pattern;
    const char* word;
    const char* line;
};

} // namespace

TEST(ClueReasons, EachKindOfLinkHasItsLine)
{
    const Case cases[] = {
        {Only(clue::kSynonym), "Joyau", "p?r?e", "perle", "synonyme de Joyau"},
        {Only(clue::kSynonym), "JOYAU", "p?r?e", "perle", "synonyme de JOYAU"}, // as typed
        {Only(clue::kSynonym), "Anarchiste", "??????????", "libertaire", "synonyme d'Anarchiste"},
        {Only(clue::kSecondSynonym), "Joyau", "eau", "eau", "synonyme d'un synonyme de Joyau (goutte)"},
        {Only(clue::kDefinedBy), "Navire", "mer", "mer", "dans la d\xE9" "finition de \xAB Navire \xBB (Littr\xE9)"},
        {Only(clue::kDefiningUse), "Pierre pr\xE9" "cieuse", "?u?i?", "rubis",
         "d\xE9" "fini par \xAB Pierre pr\xE9" "cieuse \xBB (Littr\xE9)"},
        {Only(clue::kKin), "Ch\xEAne", "h??r?", "h\xEAtre", "d\xE9" "fini comme \xAB Ch\xEAne \xBB (amentac\xE9" "e)"},
        {Only(clue::kAgain), "Sortir encore", "?????????", "ressortir", "re- devant \xAB Sortir \xBB"},
        {Only(clue::kConvention), "Note", "sol", "sol", "note de musique"},
        {Only(clue::kConvention), "Apr\xE8s alpha", "b???", "b\xEAta", "lettre grecque"},
        {Only(clue::kGrammar), "Possessif", "ma", "ma", "d\xE9terminant possessif"},
        {Only(clue::kClipping), "Anarchiste", "????", "anar", "abr\xE8ge \xAB Anarchiste \xBB"},
        {Only(clue::kKnownAnswer), "Navire", "?????", "cargo", "r\xE9ponse connue de \xAB Navire \xBB"},
        // A long clue is cut after a word.
        {Only(clue::kKnownAnswer), "Jouissance d'un bien immobilier qui appartient \xE0 autrui", "usufruit", "usufruit",
         "r\xE9ponse connue de \xAB Jouissance d'un bien immobilier qui\x85 \xBB"},
        {Only(clue::kAssociated), "Rongeur", "loir", "loir", "r\xE9ponse des grilles \xE0 \xAB Rongeur \xBB"},
        {PriorsOnly(), "Navire", "nef", "nef", "mot fr\xE9quent des grilles"},
        // A word the clue does not relate has no line.
        {Only(clue::kSynonym), "Joyau", "p?r?e", "pur\xE9" "e", ""},
    };
    for (const Case& c : cases) {
        const ClueRanking ranking = ClueRanking::Rank(c.clue, c.model);
        ASSERT_EQ(ranking.GetStatus(), ClueRanking::Status::Ranked) << c.clue;
        const std::string line = clue::WhyRelated(ranking, c.clue, PositionOf(c.pattern, c.word));
        EXPECT_EQ(line, c.line) << c.clue << " " << c.word;
        EXPECT_LE(line.size(), clue::kLongestReason) << c.clue << " " << c.word;
    }
}

TEST(ClueReasons, TheFittedRankingSaysWhyItsRelatedWordsAre)
{
    // The word the fitted ranking puts first for the clue of the dialogs' example, and
    // every related word of it: a line each, none too long.
    const ClueRanking ranking = ClueRanking::Rank("JOYAU");
    const clue::Reasons reasons("JOYAU");
    EXPECT_EQ(reasons.Line(ranking, PositionOf("p?r?e", "perle")), "synonyme de JOYAU");
    ASSERT_FALSE(ranking.Related().empty());
    for (const std::uint32_t position : ranking.Related()) {
        const std::string line = reasons.Line(ranking, position);
        EXPECT_FALSE(line.empty()) << g_wordList.Word(position);
        EXPECT_LE(line.size(), clue::kLongestReason) << g_wordList.Word(position);
    }
}
