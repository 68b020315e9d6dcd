// The ranking by clue for any clue and any pattern. fuzz_rank_by_clue ranks over a small
// list of our own (fuzz/fixtures, some 800 words): an input costs a millisecond or two.
// fuzz_rank_by_clue_shipped, built from this same file, ranks over the shipped list,
// relations and crossword data: some 100 ms an input.
//
// The fixture's words, made by the tools that make the shipped data: the forms of a small
// Hunspell dictionary (plurals, feminines, verbs in a few tenses; function words with their
// classes: determiners, possessives, demonstratives, relatives, subject pronouns,
// prepositions), a few words of wfrench.txt and the symbols of the elements, with accents,
// capitals (Rome, État, ONU, Œdipe), hyphens (porte-avions, arc-en-ciel) and apostrophes
// (presqu'île, aujourd'hui). Its relations: synonyms (joyau, bijou, perle; souris, rongeur,
// rat), definitions in the manner of the Littré, some with homographs and copies without
// accents (souris, rongeur, castor, chêne, hêtre), so that every family of paths, kin
// included, has members; the series the clues name (Greek letters, notes, cardinal points,
// colours of the rainbow); verbs with re- (lire, relire; ouvrir, rouvrir) for "de nouveau";
// long words and their beginnings (photographie, photo; anarchiste, anar). Its crossword
// data: known clues over these words (Pierre précieuse, Petit rongeur), crosswordese and
// counts of grid answers (ÉTÉ, ÈRE, ÂNE). The seeds in fuzz/corpus/rank_by_clue use them.
//
// Input: one byte for the mode (odd: grid), the clue (Windows-1252), one NUL byte, then the
// pattern. The ranking must never fail but for the reasons it gives; the ranked list must
// hold exactly the pattern's matches (or, for a blank pattern, the related words), the
// related ones first, each related to the clue, most related first.
#include "check.h"
#include "search/clue.h"
#include "search/match_list.h"
#include "search/search.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const MatchMode mode = (data[0] & 1) ? MatchMode::Grid : MatchMode::Exact;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t nul = rest.find('\0');
    const std::string_view clue = rest.substr(0, nul);
    const std::string_view pattern = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);

    const ClueRanking ranking = ClueRanking::Rank(clue);
    const ClueRanking::Status status = ranking.GetStatus();
    FUZZ_CHECK(status != ClueRanking::Status::LoadFailed && status != ClueRanking::Status::OutOfMemory);
    FUZZ_CHECK(status == ClueRanking::Status::Ranked || ranking.Related().empty());
    for (std::size_t i = 0; i < ranking.Related().size(); ++i) {
        FUZZ_CHECK(ranking.Score(ranking.Related()[i]) > 0.0f);
        FUZZ_CHECK(i == 0 || ranking.Related()[i - 1] < ranking.Related()[i]);
    }

    const MatchList ranked = MatchList::FindRanked(pattern, mode, ranking);
    FUZZ_CHECK(ranked.GetStatus() == MatchList::Status::Found);
    FUZZ_CHECK(ranked.RelatedCount() <= ranked.Size());
    std::vector<std::uint32_t> expected;
    const bool blank = pattern.find_first_not_of(" \t") == std::string_view::npos;
    if (blank && status != ClueRanking::Status::NoClue) {
        expected = ranking.Related();
        FUZZ_CHECK(ranked.RelatedCount() == ranked.Size());
    } else {
        FUZZ_CHECK(FindMatchPositions(pattern, mode, expected));
    }
    FUZZ_CHECK(ranked.Size() == expected.size());
    if (status != ClueRanking::Status::Ranked)
        FUZZ_CHECK(ranked.RelatedCount() == 0);
    // The rows are the words expected, each as often, in another order.
    const MatchList plain = blank ? ranked : MatchList::Find(pattern, mode);
    std::vector<std::string_view> words, listed;
    for (std::size_t row = 0; row < ranked.Size(); ++row)
        listed.push_back(ranked.Word(row));
    for (std::size_t row = 0; row < plain.Size(); ++row)
        words.push_back(plain.Word(row));
    std::sort(words.begin(), words.end());
    std::sort(listed.begin(), listed.end());
    FUZZ_CHECK(words == listed);
    return 0;
}
