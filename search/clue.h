#pragma once
// Ranking by a clue: the words of the list that a crossword clue points to, scored, so that
// a pattern's matches can show them first. The clue's words are folded (case, accents),
// the little words dropped, and each is taken to its lemmas (relations.h); a lemma's
// synonyms, the words of its definitions, the headwords whose definitions use it, a second
// step of each at a lower weight, and the headwords defined with the specific words of the
// first sense of its definition (chêne, hêtre), point to other lemmas, each path as strong
// as its kind and the place of the word in the definition. A candidate's score sums, over
// the clue's words, the word's rarity times the strength of its paths (noisy-or); each form
// of a candidate lemma takes its score, raised where its inflection agrees with the clue's
// (a clue opening on il, elle... asks for a noun of that gender and number). The members
// of a series of crossword conventions (Greek letters, notes...) that the clue names by
// their kind or by a neighbour are related too, and a clue that says "again" points to its
// words with the prefix re- (relire). The clue's own words are no candidates.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The weights of the paths, kept together so that the benchmark can try others.
struct ClueWeights {
    float synonym = 1.2f;        // a synonym of a clue word
    float synonymOfSynonym = 0.25f;
    float usualSynonyms = 20.0f;   // above this many synonyms, a clue word's second steps weigh less
    float definedBy[5] = {0.7f, 0.225f, 0.2f, 0.25f, 0.15f};   // the clue word's definition uses the candidate, by class
    float definingUse[5] = {1.2f, 0.5f, 0.45f, 0.45f, 0.225f};  // the candidate's definition uses the clue word, by class
    float throughSynonym = 0.35f;  // the same two through a synonym of the clue word (a factor)
    float genusChain = 0.2f;       // the candidate's genus is defined by the clue word's genus
    float clipping = 0.2f;         // a short word that begins a related long word (a factor)
    float sibling = 0.3f;          // the candidate's definition shares a specific word with the clue word's first sense
    float again = 1.0f;            // re- and a word of the clue or one related to it, when the clue says "again" (a factor)
    float againWord = 0.5f;        // the weight of the word that says "again" (a factor)
    float agreement = 3.5f;         // the form's inflection agrees with the clue's
    float convention = 10.0f;      // a member of a series the clue names (Greek letters, notes...), or its neighbour
    float grammar = 0.9f;          // a function word of the class the clue names
    float candidateRarity = 0.5f;  // the power of a candidate's own rarity in its score
    float plainRarity = 0.75f;      // below this share of the rarest words' rarity, a defining word weighs less
    float rareVerb = 1.0f;         // a clue word read as a verb only when that verb is this share as common as its other reading
    bool subject = true;           // a clue opening on il, elle... asks for a noun of its gender and number
    float subjectNotNoun = 0.1f;   // then a form read as no noun (a verb, an adjective) weighs this share
    float otherThanHead = 0.5f;    // a clue opening on a noun (an adjective): a form read as none weighs this share
    bool commonness = true;        // ties and unrelated words: the more common first
};

class ClueRanking {
public:
    enum class Status {
        NoClue,      // nothing to rank by: the clue is empty or blank
        Ranked,      // some of the clue's words are known (maybe no word is related)
        NoWordKnown, // none of the clue's words is known: nothing is related
        LoadFailed,  // the word list or the relations could not be loaded
        OutOfMemory,
    };

    ClueRanking() = default;

    // Ranks the list by a clue (Windows-1252). Never throws: a failure is the status of a
    // ranking that relates nothing.
    static ClueRanking Rank(std::string_view clue, const ClueWeights& weights = ClueWeights());

    // A ranking that relates nothing, with this status: what a failed load or memory that
    // ran out leaves (for the dialogs' tests).
    static ClueRanking Unranked(Status status)
    {
        ClueRanking ranking;
        ranking.m_status = status;
        return ranking;
    }

    Status GetStatus() const { return m_status; }
    // The word at this list position's score; 0 when it is not related to the clue.
    float Score(std::uint32_t position) const { return position < m_scores.size() ? m_scores[position] : 0.0f; }
    // Every related position, in list order (Order() puts them most related first).
    const std::vector<std::uint32_t>& Related() const { return m_related; }

    // Orders list positions, each at most once (a match list's): the related words first,
    // most related first, then the others; ties and the others by commonness, then in list
    // order. Returns how many are related.
    std::size_t Order(std::vector<std::uint32_t>& positions) const;

private:
    Status m_status = Status::NoClue;
    ClueWeights m_weights;
    std::vector<float> m_scores;          // by list position, empty when nothing is related
    std::vector<std::uint32_t> m_related;
    // The grid forms of the most related long words, sorted, with their scores: a short
    // match that begins one of them is a clipping of it.
    std::vector<std::pair<std::string, float>> m_longForms;
};

// The count line of a ranked list (Windows-1252): "33 mots, dont 4 liés à la définition",
// "1 mot lié à la définition", "Aucun mot lié à la définition"...
std::string RankedCountText(std::size_t count, std::size_t related);
