#pragma once
// The fitted ranking: a candidate's score is the weighted sum of its features
// (clue_features.h), with weights that tools/fit_ranking fits on clue/answer pairs of
// published grids (search/fitted_weights.inc); the words whose score passes the fitted
// threshold are the related ones.
#include "search/clue_features.h"

#include <cstdint>
#include <vector>

namespace clue {

struct Model {
    Features weights{};
    float threshold = 0.0f; // a candidate the clue points to is related from this score on
};

// The weights and threshold the build embeds.
const Model& FittedModel();

// What one feature's value adds to a score before its weight.
float Term(unsigned feature, float value);
// The score, and of the features that say the clue points to the candidate, the one that
// gives most of it (kFeatureCount when none gives anything).
float Score(const Features& features, const Model& model, unsigned* strongest = nullptr);

// A score as a key that sorts the same way, for a counting sort: 0 to 65,535.
std::uint16_t OrderKey(float score);

// The key of the priors alone of every word of the list, for this model: made on the
// first call for a model and kept (one array of the list's size, 1 MB).
const std::vector<std::uint16_t>& PriorKeys(const Model& model);

} // namespace clue
