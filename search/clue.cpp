#include "search/clue.h"

#include "search/crossword.h"
#include "search/relations.h"
#include "wordlist/word_list.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <future>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

// Loads what a ranking reads: the relations on this thread and the crossword data beside
// them, on the other processor (the first clue ranked some 60 ms sooner, clue_bench with
// CLUE_BENCH_LOADS unset). True when the relations are ready; `loading` says whether the
// crossword data was loaded on another thread meanwhile.
bool LoadRankingData(bool& loading)
{
    std::future<bool> crosswordLoaded;
    if (!CrosswordLoaded() && EnsureWordListLoaded()) {
        try {
            crosswordLoaded = std::async(std::launch::async, [] {
                try {
                    return EnsureCrosswordLoaded();
                } catch (const std::bad_alloc&) {
                    return false; // tried again, on this thread, as the features are read
                }
            });
        } catch (const std::system_error&) {
            // No thread: the features load it on this one.
        }
    }
    loading = crosswordLoaded.valid();
    const bool relationsLoaded = EnsureRelationsLoaded();
    if (crosswordLoaded.valid())
        crosswordLoaded.get();
    return relationsLoaded;
}

} // namespace

std::future<void> ClueRanking::LoadAhead()
{
    try {
        if (!EnsureWordListLoaded())
            return {};
        return std::async(std::launch::async, [] {
            try {
                bool loading = false;
                if (LoadRankingData(loading))
                    clue::PriorKeys(clue::FittedModel());
            } catch (const std::bad_alloc&) {
                // The first clue loads what is missing, and says when memory runs out.
            } catch (const std::length_error&) {
            }
        });
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {
        // No thread: the first clue loads it all.
    }
    return {};
}

ClueRanking ClueRanking::Rank(std::string_view text, const clue::Model& model, bool keepFeatures)
{
    ClueRanking ranking;
    ranking.m_model = model;
    try {
        clue::Evidence evidence;
        evidence.texts = clue::Words(text);
        if (evidence.texts.empty())
            return ranking;
        bool loading = false;
        const bool relationsLoaded = LoadRankingData(loading);
        if (!relationsLoaded) {
            ranking.m_status = Status::LoadFailed;
            return ranking;
        }
        const Relations& relations = LoadedRelations();
        evidence.words = clue::Read(text, relations);
        if (evidence.words.empty()) {
            ranking.m_status = Status::NoWordKnown;
            return ranking;
        }
        ranking.m_status = Status::Ranked;
        evidence.inflection = clue::InflectionOf(evidence.words, evidence.texts, relations);
        // The first ranking, which loaded the data, makes the list's prior keys (for Order)
        // on the other processor meanwhile (the first clue ~20 ms sooner, clue_bench); it is
        // waited for as the ranking returns.
        std::future<void> priorsMade;
        if (loading) {
            try {
                priorsMade = std::async(std::launch::async, [&model] {
                    try {
                        clue::PriorKeys(model);
                    } catch (const std::bad_alloc&) {
                        // Made again, on the ordering thread, where running out is said.
                    }
                });
            } catch (const std::system_error&) {
                // No thread: Order makes them.
            }
        }

        ranking.m_candidates.Reset(relations.WordCount());
        const Crossword* crossword = EnsureCrosswordLoaded() ? &LoadedCrossword() : nullptr;
        clue::ForEachCandidate(text, evidence, relations, [&](std::uint32_t position, const clue::Features& found) {
            clue::Features features = found;
            clue::AddPriors(position, crossword, &relations, features);
            unsigned strongest = clue::kFeatureCount;
            const float score = clue::Score(features, model, &strongest);
            // In list order: a candidate's number among them is its place in the arrays.
            ranking.m_candidates.Set(position);
            ranking.m_scores.push_back(score);
            ranking.m_strongest.push_back(static_cast<unsigned char>(strongest));
            if (score >= model.threshold)
                ranking.m_related.push_back(position);
            if (keepFeatures)
                ranking.m_features.emplace(position, features);
        });
        if (ranking.m_scores.empty())
            ranking.m_candidates = {};
        else
            ranking.m_candidates.Count();
    } catch (const std::bad_alloc&) {
        ranking = ClueRanking();
        ranking.m_status = Status::OutOfMemory;
    } catch (const std::length_error&) {
        ranking = ClueRanking();
        ranking.m_status = Status::OutOfMemory;
    }
    return ranking;
}

float ClueRanking::Score(std::uint32_t position) const
{
    const float* score = RawScore(position);
    return score ? 1.0f / (1.0f + std::exp(-*score)) : 0.0f;
}

unsigned ClueRanking::StrongestFeature(std::uint32_t position) const
{
    const std::uint32_t candidate = m_candidates.Of(position);
    return candidate != 0 ? m_strongest[candidate - 1] : unsigned{clue::kFeatureCount};
}

clue::Features ClueRanking::FeaturesOf(std::uint32_t position) const
{
    const auto it = m_features.find(position);
    clue::Features features = it != m_features.end() ? it->second : clue::Features{};
    clue::AddPriors(position, features);
    return features;
}

std::size_t ClueRanking::Order(std::vector<std::uint32_t>& positions) const
{
    if (m_scores.empty())
        return 0;
    const std::size_t wordCount = m_candidates.bits.size() * 64;
    const Relations& relations = LoadedRelations();
    const std::vector<std::uint16_t>& priorKeys = clue::PriorKeys(m_model);

    // The related words apart, with their scores; the others marked, a bit a word of the
    // list, with their keys.
    struct Key {
        float score;
        std::uint32_t commonness;
        std::uint32_t position;
    };
    std::vector<Key> related;
    std::vector<std::uint64_t> other(wordCount / 64 + 1, 0);
    std::size_t others = 0;
    for (const std::uint32_t position : positions) {
        if (IsRelated(position)) {
            related.push_back({*RawScore(position), relations.Commonness(position), position});
        } else {
            other[position / 64] |= std::uint64_t{1} << (position % 64);
            ++others;
        }
    }
    std::stable_sort(related.begin(), related.end(), [](const Key& a, const Key& b) {
        if (a.score != b.score)
            return a.score > b.score;
        return a.commonness > b.commonness;
    });

    // The others by their keys, the highest first, ties in list order: a counting sort over
    // the marks, written back into `positions` (no second array of the matches' size:
    // 1.9 MB less at the peak with '*' ordered, lexigril_bench_answers_list --memory clue).
    const auto keyOf = [&](std::uint32_t position) -> std::uint32_t {
        const float* score = RawScore(position);
        return score ? clue::OrderKey(*score) : priorKeys[position];
    };
    const auto eachOther = [&](auto take) {
        for (std::size_t block = 0; block < other.size(); ++block)
            for (std::uint64_t bits = other[block]; bits != 0; bits &= bits - 1)
                take(static_cast<std::uint32_t>(block * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
    };
    constexpr std::uint32_t kHighest = 0xFFFF;
    std::vector<std::uint32_t> firstOf(kHighest + 2, 0);
    eachOther([&](std::uint32_t position) { ++firstOf[kHighest - keyOf(position) + 1]; });
    for (std::size_t c = 1; c < firstOf.size(); ++c)
        firstOf[c] += firstOf[c - 1];
    positions.resize(related.size() + others);
    for (std::size_t i = 0; i < related.size(); ++i)
        positions[i] = related[i].position;
    eachOther([&](std::uint32_t position) { positions[related.size() + firstOf[kHighest - keyOf(position)]++] = position; });
    return related.size();
}
