/*
 * Turns a candidate's features into one weighted sum, and that sum into a 16-bit key for sorting.
 * Evidence from the clue is damped by a logarithm before weighting, while priors are weighted as
 * they stand. Since priors do not depend on the clue, their keys are computed for the whole list
 * in one pass and kept in static storage under a mutex.
 */
#include "search/clue_scoring.h"

#include "search/crossword.h"
#include "search/relations.h"
#include "wordlist/word_list.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace clue {

const Model& FittedModel()
{
    static const Model model = {
#include "search/fitted_weights.inc"
    };
    return model;
}

// A value of 1 gives 0.69 and 3 gives 1.39: three times the paths, twice the term.
float Term(unsigned feature, float value)
{
    // The clue's features count by their logarithm: each path more says less.
    return feature < kFirstPrior ? std::log1p(value) : value;
}

float Score(const Features& features, const Model& model, unsigned* strongest)
{
    float score = 0.0f, most = 0.0f;
    if (strongest)
        *strongest = kFeatureCount;
    for (unsigned f = 0; f < kFeatureCount; ++f)
        if (features[f] != 0.0f) {
            const float part = model.weights[f] * Term(f, features[f]);
            score += part;
            // Starting from 0, a negative part never wins; on a tie the lower-numbered feature
            // stays.
            if (strongest && f < kEvidenceFeatures && part > most) {
                most = part;
                *strongest = f;
            }
        }
    return score;
}

std::uint16_t OrderKey(float score)
{
    // Scores from -16 to 16, in steps of 1/2048.
    const float key = std::round((score + 16.0f) * 2048.0f);
    // Score 0 gives 32768; 16 would give 65536, so the clamp keeps it from wrapping to 0.
    return static_cast<std::uint16_t>(std::clamp(key, 0.0f, 65535.0f));
}

const std::vector<std::uint16_t>& PriorKeys(const Model& model)
{
    static std::mutex lock;
    static Features madeFor{};
    static std::vector<std::uint16_t> keys;
    const std::lock_guard<std::mutex> hold(lock);
    // The threshold is not compared, since no key depends on it.
    if (keys.size() != g_wordList.Size() || madeFor != model.weights) {
        std::vector<std::uint16_t> made(g_wordList.Size());
        Features features{};
        const Crossword* crossword = EnsureCrosswordLoaded() ? &LoadedCrossword() : nullptr;
        const Relations* relations = EnsureRelationsLoaded() ? &LoadedRelations() : nullptr;
        for (std::uint32_t position = 0; position < made.size(); ++position) {
            AddPriors(position, crossword, relations, features);
            // Score() with the clue's features all 0: the priors' sum alone, in the same
            // order (made in 29 ms instead of 39, CLUE_BENCH_LOADS=1 clue_bench).
            float score = 0.0f;
            // Must stay in step with Term(), which returns priors unchanged.
            for (unsigned f = kFirstPrior; f < kFeatureCount; ++f)
                if (features[f] != 0.0f)
                    score += model.weights[f] * features[f];
            made[position] = OrderKey(score);
        }
        keys = std::move(made);
        madeFor = model.weights;
    }
    return keys;
}

} // namespace clue
