// The search command over a small list of our own (fixtures/search_words.txt), embedded
// in this executable as the word list resource.
#include "search/match_list.h"
#include "search/search.h"
#include "wordlist/memory.h"
#include "wordlist/word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;
using Words = std::vector<std::string>;

TEST(FindMatchingWords, ListOrderAndRepeats)
{
    // The fixture holds this word twice, and both entries are returned.
    EXPECT_EQ(FindMatchingWords("le"), (Words{"le", "le"}));
    // The order is that of the list: sorted by bytes, "maisonnette" would come before "maisons".
    // The fixture also has "mais", which is absent here because the star takes at least one
    // character.
    EXPECT_EQ(FindMatchingWords("mais*"), (Words{"maison", "maisons", "maisonnette"}));
    EXPECT_EQ(FindMatchingWords("ma#s#n"), (Words{"maison", "ma son"})) << "a # takes a space too";
    EXPECT_EQ(FindMatchingWords("ma son"), (Words{"ma son"}));
    EXPECT_EQ(FindMatchingWords("\xE9t\xE9"), (Words{"\xE9t\xE9"})) << "accents and capitals count";
    // A hole takes any single byte, so both the small and the capital accented letter fit, whereas
    // the pattern above, with the letter spelled out, found one word.
    EXPECT_EQ(FindMatchingWords("#t\xE9"), (Words{"\xE9t\xE9", "\xC9t\xE9"}));
    // The # of the pattern also fits a # stored in the word itself.
    EXPECT_EQ(FindMatchingWords("#di\xE8se"), (Words{"#di\xE8se"}));
    EXPECT_EQ(FindMatchingWords("*").size(), 75u) << "a lone * matches every word";
    EXPECT_EQ(FindMatchingWords("x##").size(), 0u);
    EXPECT_EQ(FindMatchingWords("ya##").size(), 30u);
    // The total is 30 words in ya, 31 in xa and "mais". The 31 is what makes xa## the smallest
    // refused listing in the tests below.
    EXPECT_EQ(FindMatchingWords("#a##").size(), 62u) << "xa.., ya.. and mais";
    EXPECT_EQ(FindMatchingWords("maison ").size(), 0u) << "a trailing space counts";
}

TEST(ComposeSearchReport, NoMatch)
{
    // The four patterns fail for different reasons: nothing typed, no such word, a capital that
    // counts in exact mode, and a trailing space that counts too.
    for (const char* pattern : {"", "zzz", "Maison", "maison "}) {
        const SearchReport report = ComposeSearchReport(pattern);
        EXPECT_EQ(report.text, "D\xE9sol\xE9, pas de mot correspondant") << pattern;
        EXPECT_EQ(report.caption, "Zelo - recherche de mots");
        EXPECT_EQ(report.style, SearchReport::Style::Information);
        // The style carries the numeric value of a Windows message box flag; 0x40 is
        // MB_ICONINFORMATION.
        EXPECT_EQ(static_cast<unsigned>(report.style), 0x40u);
    }
}

TEST(ComposeSearchReport, ListingOfOneToThirtyWords)
{
    const SearchReport one = ComposeSearchReport("maison");
    EXPECT_EQ(one.text, "maison\n");
    EXPECT_EQ(one.caption, "Zelo - recherche");
    EXPECT_EQ(one.style, SearchReport::Style::Plain);
    EXPECT_EQ(static_cast<unsigned>(one.style), 0u);

    EXPECT_EQ(ComposeSearchReport("le").text, "le\nle\n") << "a repeated word is listed twice";

    // Thirty is the largest number of matches that is still listed.
    const SearchReport thirty = ComposeSearchReport("ya##");
    ASSERT_EQ(thirty.matchCount, 30u);
    std::string expected;
    for (const std::string& word : FindMatchingWords("ya##"))
        expected += word + "\n";
    EXPECT_EQ(thirty.text, expected);
    // The expected text above comes from the search itself, so this pins the beginning to literal
    // words: two lines of four letters and a newline, ten bytes.
    EXPECT_EQ(thirty.text.substr(0, 10), "yaaa\nyaab\n");
    EXPECT_EQ(thirty.caption, "Zelo - recherche");
    EXPECT_EQ(thirty.style, SearchReport::Style::Plain);
}

TEST(ComposeSearchReport, ThirtyOneOrMoreAreRefused)
{
    // The first pattern matches 31 words, one past the limit, and the lone star all 75.
    for (const char* pattern : {"xa##", "*", "#*"}) {
        const SearchReport report = ComposeSearchReport(pattern);
        EXPECT_GT(report.matchCount, 30u) << pattern;
        EXPECT_EQ(report.text, "D\xE9sol\xE9, il y a trop de r\xE9ponses\nPr\xE9" "cisez votre recherche.");
        EXPECT_EQ(report.caption, "Zelo - recherche de mots");
        EXPECT_EQ(report.style, SearchReport::Style::Information);
    }
}

TEST(ComposeSearchReport, RepeatsCountTowardsTheThreshold)
{
    // Twenty-nine entries and one "le" make 30, which is still listed. The second "le" brings the
    // total to 31 though there are just two distinct words, so entries are counted and not
    // distinct words.
    Words thirtyOne(29, "w");
    thirtyOne.push_back("le");
    EXPECT_EQ(ReportOnMatches(thirtyOne).style, SearchReport::Style::Plain);
    thirtyOne.push_back("le");
    EXPECT_EQ(ReportOnMatches(thirtyOne).text.substr(0, 7), "D\xE9sol\xE9,");
}

TEST(GridSearch, FoldsBothSidesAndListsWordsAsStored)
{
    const MatchMode grid = MatchMode::Grid;
    EXPECT_EQ(FindMatchingWords("ETE", grid), (Words{"\xE9t\xE9", "\xC9t\xE9"})) << "in list order";
    EXPECT_EQ(FindMatchingWords("eleve", grid), (Words{"\xE9l\xE8ve"}));
    EXPECT_EQ(FindMatchingWords("mason", grid), (Words{"ma son"})) << "spaces take no cell";
    // The stored ligature becomes "oe" in grid form, so the hole stands for its second letter.
    EXPECT_EQ(FindMatchingWords("o?uvre", grid), (Words{"\x9Cuvre"})) << "\x9C is two cells";
    EXPECT_EQ(FindMatchingWords(".diese", grid), (Words{"#di\xE8se"}));
    EXPECT_EQ(FindMatchingWords("*nette", grid), (Words{"maisonnette"})) << "a leading star";
    // "ma son" is compared as "mason", where the star covers "aso". "maisonnette" stays out
    // because the pattern must reach the end of the word.
    EXPECT_EQ(FindMatchingWords("m*n", grid), (Words{"maison", "ma son"}));
    // Spaces around the pattern are dropped in grid mode, while in exact mode "maison " finds
    // nothing.
    EXPECT_EQ(FindMatchingWords(" le ", grid), (Words{"le", "le"}));
    EXPECT_EQ(FindMatchingWords("", grid), Words{});
    EXPECT_EQ(FindMatchingWords("ete"), Words{}) << "the exact mode is unchanged";
}

TEST(GridSearch, SameReportsAndThreshold)
{
    const SearchReport thirty = ComposeSearchReport("YA??", MatchMode::Grid);
    EXPECT_EQ(thirty.matchCount, 30u);
    // Capitals and question marks in grid mode must give the very listing that small letters and #
    // give in exact mode.
    EXPECT_EQ(thirty.text, ComposeSearchReport("ya##").text);
    EXPECT_EQ(thirty.caption, "Zelo - recherche");
    EXPECT_EQ(thirty.style, SearchReport::Style::Plain);
    for (const char* pattern : {"xa??", "*", "#*"}) {
        const SearchReport report = ComposeSearchReport(pattern, MatchMode::Grid);
        EXPECT_EQ(report.text, report_text::kTooMany) << pattern;
        EXPECT_EQ(report.caption, "Zelo - recherche de mots");
        EXPECT_EQ(report.style, SearchReport::Style::Information);
    }
    EXPECT_EQ(ComposeSearchReport("*", MatchMode::Grid).matchCount, 75u);
    EXPECT_EQ(ComposeSearchReport("zzz", MatchMode::Grid).text, report_text::kNoMatch);
}

namespace {

int g_attempts = 0;
bool g_fail = true;

// Stands in for the loader of the word text. While g_fail is set it reports failure with a null
// block and a zero length; after that it hands over a block from MemAlloc holding two words, and
// it counts its calls either way.
unsigned char* FlakyLoader(std::uint32_t* length)
{
    ++g_attempts;
    if (g_fail) {
        *length = 0;
        return nullptr;
    }
    // The s suffix keeps the NUL bytes that end the words: 6 + 1 + 3 + 1 = 11 bytes. As a plain
    // literal the text would stop after "maison".
    const std::string text = "maison\0mer\0"s;
    auto* block = static_cast<unsigned char*>(MemAlloc(text.size()));
    std::copy(text.begin(), text.end(), block);
    *length = static_cast<std::uint32_t>(text.size());
    return block;
}

} // namespace

TEST(ComposeSearchReport, EmptyPatternLoadsTheList)
{
    // The flag and the list are reset together so that the next search has to load. An empty
    // pattern can match nothing, yet it must not skip that load.
    g_wordListLoaded = false;
    g_wordList.Clear();
    EXPECT_EQ(ComposeSearchReport("").text, "D\xE9sol\xE9, pas de mot correspondant");
    EXPECT_TRUE(g_wordListLoaded);
    EXPECT_EQ(g_wordList.Size(), 75u);
}

TEST(ComposeSearchReport, FailedLoadSaysSoAndEverySearchTriesAgain)
{
    g_wordListLoaded = false;
    g_wordList.Clear();
    SetWordTextLoaderForTesting(FlakyLoader);
    for (const MatchMode mode : {MatchMode::Exact, MatchMode::Grid}) {
        const SearchReport failed = ComposeSearchReport("maison", mode);
        EXPECT_EQ(failed.text, "La liste de mots n'a pas pu \xEAtre charg\xE9" "e.");
        EXPECT_EQ(failed.caption, "Zelo - recherche de mots");
        EXPECT_EQ(static_cast<unsigned>(failed.style), 0x10u) << "MB_ICONERROR";
        EXPECT_EQ(failed.matchCount, 0u);
    }
    std::vector<std::uint32_t> positions;
    // The return value is what tells a failed load from a search without matches, since the
    // positions are empty in both cases.
    EXPECT_FALSE(FindMatchPositions("*", MatchMode::Exact, positions));
    EXPECT_TRUE(positions.empty());
    const MatchList list = MatchList::Find("*", MatchMode::Grid);
    EXPECT_EQ(list.GetStatus(), MatchList::Status::LoadFailed);
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_EQ(list.CountText(), "La liste de mots n'a pas pu \xEAtre charg\xE9" "e.");
    // Two reports, one position search and one match list make four attempts: a failure is not
    // remembered.
    EXPECT_EQ(g_attempts, 4);
    g_fail = false;
    EXPECT_EQ(ComposeSearchReport("m*").text, "maison\nmer\n");
    EXPECT_EQ(ComposeSearchReport("maison").text, "maison\n");
    // The first search after the loader recovers makes the fifth call. The second one finds the
    // list already loaded and adds none.
    EXPECT_EQ(g_attempts, 5);
    // The loader goes back before the list is cleared; otherwise the tests that follow would
    // search the two-word list.
    SetWordTextLoaderForTesting(nullptr);
    g_wordListLoaded = false; // the next search loads the fixture list again
    g_wordList.Clear();
}
