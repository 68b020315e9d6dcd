// Loading the ranking's data ahead, on another thread, while the dialog's thread goes on
// searching and ranking: its own process, so that nothing is loaded when it starts.
#include "search/clue.h"
#include "search/crossword.h"
#include "search/relations.h"
#include "search/search.h"
#include "wordlist/word_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> Ordered(const ClueRanking& ranking, const char* pattern)
{
    std::vector<std::uint32_t> positions;
    EXPECT_TRUE(FindMatchPositions(pattern, MatchMode::Grid, positions));
    ranking.Order(positions);
    return positions;
}

} // namespace

TEST(ClueLoadAhead, SearchesAndRankingsMadeWhileItLoadsAreThoseMadeAfter)
{
    ASSERT_FALSE(CrosswordLoaded());
    ASSERT_FALSE(LoadedRelations().Loaded());
    std::future<void> loading = ClueRanking::LoadAhead();
    ASSERT_TRUE(loading.valid());
    EXPECT_TRUE(EnsureWordListLoaded()) << "the word list is loaded on the caller's thread";

    // Meanwhile, as a dialog would: a pattern searched, then a clue ranked (which waits for
    // what it reads).
    std::vector<std::uint32_t> found;
    ASSERT_TRUE(FindMatchPositions("p?r?e", MatchMode::Grid, found));
    const ClueRanking during = ClueRanking::Rank("Joyau");
    ASSERT_EQ(during.GetStatus(), ClueRanking::Status::Ranked);
    const std::vector<std::uint32_t> orderedDuring = Ordered(during, "p?r?e");

    loading.get();
    EXPECT_TRUE(CrosswordLoaded());
    EXPECT_TRUE(LoadedRelations().Loaded());
    const ClueRanking after = ClueRanking::Rank("Joyau");
    EXPECT_EQ(orderedDuring, Ordered(after, "p?r?e"));
    EXPECT_EQ(during.Related(), after.Related());

    // Once loaded, loading ahead again is cheap and changes nothing.
    std::future<void> again = ClueRanking::LoadAhead();
    ASSERT_TRUE(again.valid());
    again.get();
    EXPECT_EQ(orderedDuring, Ordered(ClueRanking::Rank("Joyau"), "p?r?e"));
}
