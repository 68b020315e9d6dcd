#pragma once
// Why a clue relates a word: one short French line (Windows-1252, at most about
// kLongestReason characters) that names the link behind the strongest feature of the word's
// score (ClueRanking::StrongestFeature): "synonyme de joyau", "défini par « pierre fine »
// (Littré)", "réponse connue de « Pierre précieuse »", "note de musique"... The clue's words
// are written as typed. The ranking keeps only which feature was strongest; the line
// follows that one link again, through the relations and the crossword knowledge, for the
// one word asked about: made for the rows shown, nothing is kept for the others.
#include "search/clue.h"
#include "search/clue_reading.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace clue {

inline constexpr std::size_t kLongestReason = 60;

class Reasons {
public:
    Reasons() = default;
    // Reads the clue (Windows-1252, as typed) that a ranking was made from, once for all
    // the lines asked of it. Never throws: a clue that cannot be read gives empty lines.
    explicit Reasons(std::string_view clue);

    // The line for the word at `position` of the list, ranked by this clue; empty when the
    // ranking does not relate the word. Never throws (empty when memory runs out).
    std::string Line(const ClueRanking& ranking, std::uint32_t position) const;

    const std::string& Clue() const { return m_clue; }

private:
    struct Said {
        Word word;
        std::string typed; // as in the clue: Joyau, PIERRE
    };
    std::string LineOf(const ClueRanking& ranking, unsigned feature, std::uint32_t position) const;
    std::string Typed(std::string_view lower) const;

    std::string m_clue;                 // as typed, blanks squeezed
    std::vector<Said> m_words;          // clue::Read's
    std::vector<std::string> m_texts;   // clue::Words'
};

// The same line for one word, the clue read for it alone.
std::string WhyRelated(const ClueRanking& ranking, std::string_view clue, std::uint32_t position);

} // namespace clue
