#pragma once
// Ranking by a clue: the words of the list that a crossword clue points to, scored, so that
// a pattern's matches can show them first. The clue is read (clue_reading.h), each
// candidate gets its features (clue_features.h: paths through the thesaurus and the
// Littré, crossword knowledge, agreement, priors) and a fitted score (clue_scoring.h); the
// candidates whose score passes the fitted threshold are related. The clue's own words
// are no candidates.
#include "search/clue_scoring.h"
#include "search/relations.h"

#include <cstddef>
#include <cstdint>
#include <future>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

    // Ranks the list by a clue (Windows-1252) with the fitted model, or another one (the
    // fitting tool's and the benchmark's). With `keepFeatures`, each candidate's features
    // are kept for FeaturesOf. Never throws: a failure is the status of a ranking that
    // relates nothing.
    static ClueRanking Rank(std::string_view clue, const clue::Model& model = clue::FittedModel(), bool keepFeatures = false);

    // Loads what the fitted model's rankings read (the relations, the crossword data, the
    // list's prior keys) on another thread, the word list first on this one, so that the
    // first clue need not wait for it: a dialog calls it as its clue field takes the focus,
    // and keeps the future until it closes (its destructor waits for the load). A ranking
    // meanwhile waits for what it needs. Never throws; an invalid future when no thread
    // could start or the word list could not be loaded (the first clue then loads it all).
    static std::future<void> LoadAhead();

    // A ranking that relates nothing, with this status: what a failed load or memory that
    // ran out leaves (for the dialogs' tests).
    static ClueRanking Unranked(Status status)
    {
        ClueRanking ranking;
        ranking.m_status = status;
        return ranking;
    }

    Status GetStatus() const { return m_status; }
    // How likely the word at this list position answers the clue, in (0, 1) when the clue
    // points to it; 0 when it does not.
    float Score(std::uint32_t position) const;
    // Whether the word at this list position is related: its score passes the threshold.
    bool IsRelated(std::uint32_t position) const
    {
        const float* score = RawScore(position);
        return score && *score >= m_model.threshold;
    }
    // Every related position, in list order (Order() puts them most related first).
    const std::vector<std::uint32_t>& Related() const { return m_related; }
    // Of the features that say the clue points to the word, the one that gives most of its
    // score (clue_features.h), or clue::kFeatureCount.
    unsigned StrongestFeature(std::uint32_t position) const;
    // A candidate's features, priors included, when the ranking kept them (all 0 for a
    // word the clue does not point to, but the priors).
    clue::Features FeaturesOf(std::uint32_t position) const;

    // Orders list positions, each at most once (a match list's): the related words first,
    // most likely first, then the others by score, the words the clue does not point to
    // by their priors; ties in list order. Returns how many are related. A ranking that
    // points to nothing leaves the order.
    std::size_t Order(std::vector<std::uint32_t>& positions) const;

private:
    // The fitted sum of a candidate, null for a word the clue does not point to.
    const float* RawScore(std::uint32_t position) const
    {
        const std::uint32_t candidate = m_candidates.Of(position);
        return candidate != 0 ? &m_scores[candidate - 1] : nullptr;
    }

    Status m_status = Status::NoClue;
    clue::Model m_model;
    // The candidates, a bit a word of the list, and their scores and strongest features in
    // list order: a few bytes a candidate rather than arrays of the list's size (2.4 MB
    // less on each keystroke, lexigril_bench_answers_list --memory clue).
    Relations::Sparse m_candidates;
    std::vector<float> m_scores;
    std::vector<unsigned char> m_strongest;
    std::vector<std::uint32_t> m_related;
    std::unordered_map<std::uint32_t, clue::Features> m_features;
};
