// The ranking by clue over the shipped list and relations: what a clue puts first, what it
// must never do with text that is no clue, and the count line's words.
#include "search/clue.h"
#include "search/clue_features.h"
#include "search/grid.h"
#include "search/match_list.h"
#include "search/search.h"
#include "wordlist/word_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace {

// The matches of a grid pattern in the clue's order, as words.
std::vector<std::string> Ordered(const ClueRanking& ranking, const char* pattern, std::size_t* related = nullptr)
{
    std::vector<std::uint32_t> positions;
    EXPECT_TRUE(FindMatchPositions(pattern, MatchMode::Grid, positions));
    const std::size_t count = ranking.Order(positions);
    if (related)
        *related = count;
    std::vector<std::string> words;
    for (const std::uint32_t p : positions)
        words.emplace_back(g_wordList.Word(p));
    return words;
}

std::size_t IndexOf(const std::vector<std::string>& words, const std::string& word)
{
    return static_cast<std::size_t>(std::find(words.begin(), words.end(), word) - words.begin());
}

// A clue, a grid pattern and the answer the clue puts near the top of its matches.
struct Case {
    const char* clue;
    const char* pattern;
    const char* answer;
    std::size_t within; // the answer's place at most (0: first)
};

void ExpectAnswersWithin(std::span<const Case> cases)
{
    for (const Case& c : cases) {
        const std::vector<std::string> words = Ordered(ClueRanking::Rank(c.clue), c.pattern);
        EXPECT_LE(IndexOf(words, c.answer), c.within) << c.clue;
    }
}

} // namespace

TEST(ClueRanking, TheWordsTheCluePointsToComeFirst)
{
    const Case cases[] = {
        {"JOYAU", "p?r?e", "perle", 0},                  // capitals, a synonym
        {"joyau", "p?r?e", "perle", 0},                  // the same in small letters
        {"Pierre pr\xE9" "cieuse", "?u?i?", "rubis", 0}, // two words, a definition's genus
        {"PIERRE PRECIEUSE", "?u?i?", "rubis", 0},       // accents dropped, as grids print them
        {"Navire", "?a?e?u", "bateau", 0},
        {"Anarchiste", "????", "anar", 2},               // a clipping of a related long word
        {"Elle coule sous les ponts", "r??i??e", "rivi\xE8re", 0}, // a subject pronoun asks for a noun, not the verb's forms
        {"Apr\xE8s alpha", "b???", "b\xEAta", 0},                // a neighbour in a series of conventions
        {"Entre jaune et rouge", "??a?g?", "orange", 0},          // the one between two members
        {"Lettre grecque", "?s?", "psi", 2},                      // a series named by its kind
        {"Plume d'oiseau", "p??n?", "penne", 0},                  // a noun, not the form of a rarer verb (plumer)
        {"Voile de mari\xE9" "e", "t??l?", "tulle", 0},             // the same (voiler)
        {"Ch\xEAne", "h??r?", "h\xEAtre", 0},                       // siblings: their first senses share amentacÃ©e, fruit, racine
        {"Pomme", "p??r?", "poire", 9},  // siblings weigh little once fitted
        {"Navet", "r??i?", "radis", 29},
        {"Grande col\xE8re", "f??e??", "fureur", 0},                // a clue opening on a noun names a noun (not fameux)
    };
    for (const auto& c : cases) {
        const ClueRanking ranking = ClueRanking::Rank(c.clue);
        ASSERT_EQ(ranking.GetStatus(), ClueRanking::Status::Ranked) << c.clue;
        std::size_t related = 0;
        const std::vector<std::string> words = Ordered(ranking, c.pattern, &related);
        EXPECT_LE(IndexOf(words, c.answer), c.within) << c.clue << " " << c.pattern;
        EXPECT_LT(related, words.size()) << c.clue << ": the unrelated words follow";
    }
}

TEST(ClueRanking, EverydayCluesPutTheirAnswerNearTheTop)
{
    // What grids print most, with the letters a solver may know.
    const Case cases[] = {
        {"Article", "??", "le", 4},
        {"Joyau", "?????", "perle", 4},
    };
    ExpectAnswersWithin(cases);
}

// Where everyday clues should put their answer, and the data does not yet lead: nothing
// in the thesaurus, the Littré or the crossword data ties rat to rongeur or perle to pierre
// précieuse; the Littré's "onomatopée qui exprime le cri du chat" ties miaou to both words,
// but among many words tied to one of them (minet, matou, tollé...).
TEST(ClueRanking, DISABLED_EverydayCluesBeyondTheData)
{
    const Case cases[] = {
        {"Pierre pr\xE9" "cieuse", "P?R?E", "perle", 0},
        {"Rongeur", "???", "rat", 2},
        {"Cri du chat", "?????", "miaou", 2},
    };
    ExpectAnswersWithin(cases);
}

// What one feature says of a word (the first form of the list written so) for a clue.
float FeatureOf(const char* clue, const char* word, clue::Feature feature)
{
    const ClueRanking ranking = ClueRanking::Rank(clue, clue::FittedModel(), true);
    std::vector<std::uint32_t> positions;
    EXPECT_TRUE(FindMatchPositions(word, MatchMode::Exact, positions));
    return positions.empty() ? -1.0f : ranking.FeaturesOf(positions.front())[feature];
}

float PathsOf(const char* clue, const char* word)
{
    float sum = 0.0f;
    for (const clue::Feature f : {clue::kSynonym, clue::kSecondSynonym, clue::kDefinedBy, clue::kDefiningUse, clue::kKin})
        sum += FeatureOf(clue, word, f);
    return sum;
}

TEST(ClueRanking, AClueIsReadForWhatItSays)
{
    // Everyday words that happen to name a member of a series, or a kind's word used as a
    // verb, call no series; "nouvelle" as a story says no "again".
    const struct {
        const char* clue;
        const char* word;
        clue::Feature feature;
    } silent[] = {
        {"C'est la fin", "sud", clue::kConvention},
        {"C'est la fin", "sol", clue::kConvention},
        {"Il note tout", "fa", clue::kConvention},
        {"Il note tout", "r\xE9", clue::kConvention},
        {"Courte nouvelle", "raccourcie", clue::kAgain},
        {"Courte nouvelle", "recourue", clue::kAgain},
    };
    for (const auto& c : silent)
        EXPECT_EQ(FeatureOf(c.clue, c.word, c.feature), 0.0f) << c.clue << " " << c.word;
    EXPECT_GT(FeatureOf("Note de musique", "fa", clue::kConvention), 0.0f);
    EXPECT_GT(FeatureOf("Nouvelle lecture", "relecture", clue::kAgain), 0.0f);

    // A word that is also a function word counts where it is a noun.
    EXPECT_GT(PathsOf("Vers de douze syllabes", "alexandrin"), PathsOf("Douze syllabes", "alexandrin"));
    // Little words take no place among the words read.
    EXPECT_GT(FeatureOf("le la les de du des un une au aux et ou le la les de joyau", "perle", clue::kSynonym), 0.0f);
}

TEST(ClueRanking, AClueThatSaysAgainPointsToItsWordWithTheVerbPrefixRe)
{
    // With nothing known: re- and the clue's word (a stem that begins with a vowel takes
    // r-, one with an s doubles it), before the many words the LittrÃ© defines by
    // "de nouveau".
    const Case cases[] = {
        {"Peindre une nouvelle fois", "?????????", "repeindre", 0},
        {"Nouvelle lecture", "?????????", "relecture", 0},
        {"Ouvrir encore", "???????", "rouvrir", 0},
        {"Sortir encore", "?????????", "ressortir", 1},
        {"Nouvel examen", "????????", "r\xE9" "examen", 5},
    };
    ExpectAnswersWithin(cases);
}

TEST(ClueRanking, TheFormThatAgreesWithTheClueComesFirst)
{
    // perle and perles are both related to joyau; the plural clue asks for the plural.
    const auto score = [](const ClueRanking& ranking, const char* word) {
        std::vector<std::uint32_t> positions;
        EXPECT_TRUE(FindMatchPositions(word, MatchMode::Exact, positions));
        return positions.empty() ? 0.0f : ranking.Score(positions.front());
    };
    const ClueRanking plural = ClueRanking::Rank("Joyaux"), singular = ClueRanking::Rank("Joyau");
    EXPECT_GT(score(plural, "perles"), score(plural, "perle"));
    EXPECT_GT(score(singular, "perle"), score(singular, "perles"));
    EXPECT_GT(score(singular, "perles"), 0.0f);
}

TEST(ClueRanking, ASubjectPronounPutsTheRelatedNounsBeforeTheOtherWords)
{
    // With nothing known, the noun a clue opening on il or elle names is not buried under
    // the related verbs and adjectives of its length (before: 2,395th and 406th).
    const Case cases[] = {
        {"Elle chante au printemps", "????????", "alouette", 2000},
        {"Elle \xE9" "claire la chambre", "?????", "lampe", 6000},
    };
    ExpectAnswersWithin(cases);
}

TEST(ClueRanking, AGrammarTermNamesItsFunctionWords)
{
    const std::vector<std::string> words = Ordered(ClueRanking::Rank("D\xE9monstratif"), "???");
    const std::vector<std::string> first(words.begin(), words.begin() + 3);
    EXPECT_TRUE(std::find(first.begin(), first.end(), "cet") != first.end() || std::find(first.begin(), first.end(), "ces") != first.end());
}

TEST(ClueRanking, TheCluesOwnWordsAreNoAnswer)
{
    const ClueRanking ranking = ClueRanking::Rank("perle");
    for (const char* word : {"perle", "perles"}) {
        std::vector<std::uint32_t> positions;
        ASSERT_TRUE(FindMatchPositions(word, MatchMode::Exact, positions));
        ASSERT_FALSE(positions.empty());
        EXPECT_EQ(ranking.Score(positions.front()), 0.0f) << word;
    }
}

TEST(ClueRanking, TextThatIsNoClueRanksNothingAndKeepsTheListOrder)
{
    const struct {
        std::string clue;
        ClueRanking::Status status;
    } cases[] = {
        {"", ClueRanking::Status::NoClue},
        {"   \t ", ClueRanking::Status::NoClue},
        {"!?.;:,\xAB\xBB()-'", ClueRanking::Status::NoClue},
        {std::string(32767, '\x01'), ClueRanking::Status::NoClue},
        {"a \xE0 y", ClueRanking::Status::NoClue}, // one-letter words only
        {"zzxq wqkj", ClueRanking::Status::NoWordKnown},
        {"le la les de", ClueRanking::Status::NoWordKnown}, // little words only
        {std::string(32767, 'z'), ClueRanking::Status::NoWordKnown},
        {"#?*.", ClueRanking::Status::NoClue},
        {"ma#s#n mais*", ClueRanking::Status::NoWordKnown}, // a pattern is no word
    };
    std::vector<std::uint32_t> listOrder;
    ASSERT_TRUE(FindMatchPositions("p?r?e", MatchMode::Grid, listOrder));
    for (const auto& c : cases) {
        const ClueRanking ranking = ClueRanking::Rank(c.clue);
        EXPECT_EQ(ranking.GetStatus(), c.status) << c.clue.substr(0, 20);
        std::vector<std::uint32_t> positions = listOrder;
        EXPECT_EQ(ranking.Order(positions), 0u);
        EXPECT_EQ(positions, listOrder);
        EXPECT_TRUE(ranking.Related().empty());
    }
}

TEST(ClueRanking, ALongClueIsReadUpToItsFirstWords)
{
    std::string clue;
    while (clue.size() < 32767)
        clue += "joyau bateau maison ";
    clue.resize(32767);
    const ClueRanking ranking = ClueRanking::Rank(clue);
    EXPECT_EQ(ranking.GetStatus(), ClueRanking::Status::Ranked);
    EXPECT_FALSE(ranking.Related().empty());
}

TEST(ClueRanking, TheCountLineSaysHowManyAreRelated)
{
    const struct {
        std::size_t count, related;
        const char* text;
    } cases[] = {
        {33, 4, "33 mots, dont 4 li\xE9s \xE0 la d\xE9" "finition"},
        {33, 1, "33 mots, dont 1 li\xE9 \xE0 la d\xE9" "finition"},
        {33, 0, "33 mots. Aucun mot li\xE9 \xE0 la d\xE9" "finition"},
        {1, 1, "1 mot li\xE9 \xE0 la d\xE9" "finition"},
        {4, 4, "4 mots li\xE9s \xE0 la d\xE9" "finition"},
        {0, 0, "Aucun mot li\xE9 \xE0 la d\xE9" "finition"},
        {1234, 1200, "1\xA0" "234 mots, dont 1\xA0" "200 li\xE9s \xE0 la d\xE9" "finition"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RankedCountText(c.count, c.related), c.text) << c.count << " " << c.related;
}

TEST(ClueRanking, TheAnswersListShowsTheRankedOrderAndSaysHowManyAreRelated)
{
    const ClueRanking joyau = ClueRanking::Rank("JOYAU");
    const MatchList list = MatchList::FindRanked("p?r?e", MatchMode::Grid, joyau);
    ASSERT_GT(list.Size(), 1u);
    EXPECT_EQ(list.Word(0), "perle");
    EXPECT_TRUE(list.IsRelated(0));
    EXPECT_FALSE(list.IsRelated(list.RelatedCount()));
    EXPECT_EQ(list.CountText(), RankedCountText(list.Size(), list.RelatedCount()));
    // The example the README, the help and the manual pages give.
    EXPECT_EQ(list.CountText(), "33 mots, dont 2 li\xE9s \xE0 la d\xE9" "finition");
    EXPECT_EQ(MatchList::Find("p?r?e", MatchMode::Grid).Size(), list.Size()) << "the same matches";

    // A blank pattern: the related words of every length, and no others.
    const MatchList related = MatchList::FindRanked(" ", MatchMode::Grid, joyau);
    EXPECT_EQ(related.Size(), joyau.Related().size());
    EXPECT_EQ(related.RelatedCount(), related.Size());

    const ClueRanking unknown = ClueRanking::Rank("zzxq");
    EXPECT_EQ(MatchList::FindRanked("p?r?e", MatchMode::Grid, unknown).CountText(),
              MatchCountText(list.Size()) + ". Aucun mot li\xE9 \xE0 la d\xE9" "finition");
    EXPECT_EQ(MatchList::FindRanked("", MatchMode::Grid, unknown).CountText(), "Aucun mot li\xE9 \xE0 la d\xE9" "finition");
    EXPECT_EQ(MatchList::FindRanked("zzzzzz", MatchMode::Grid, joyau).CountText(), "Aucun mot");
    // No clue: the design's list and count line.
    EXPECT_EQ(MatchList::FindRanked("p?r?e", MatchMode::Grid, ClueRanking::Rank("")).CountText(), MatchCountText(list.Size()));
}

// A clue's words are looked up by halves in the list: the words of one grid form must
// stand together, in the order of their grid forms, up to a last run of words that begin
// with a byte past ASCII.
TEST(ClueRanking, TheListIsInTheOrderOfItsGridForms)
{
    ASSERT_TRUE(EnsureWordListLoaded());
    std::size_t ordered = g_wordList.Size();
    while (ordered > 0 && static_cast<unsigned char>(g_wordList.Word(ordered - 1).front()) >= 0x80)
        --ordered;
    EXPECT_GT(ordered, g_wordList.Size() - 100);
    std::string previous;
    for (std::size_t position = 0; position < ordered; ++position) {
        std::string form = FoldForGrid(g_wordList.Word(position));
        ASSERT_LE(previous, form) << "at " << position;
        previous = std::move(form);
    }
}

TEST(ClueRanking, AClueWordAtTheEndOfTheListIsKnown)
{
    for (const char* clue : {"\xD8resund", "oresund"}) {
        const ClueRanking ranking = ClueRanking::Rank(clue);
        EXPECT_EQ(ranking.GetStatus(), ClueRanking::Status::Ranked) << clue;
    }
}
