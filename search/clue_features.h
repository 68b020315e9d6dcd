#pragma once
// What links a candidate word to a clue, as numbers a fitted ranking weighs (clue_scoring.h):
// the paths from the clue's words through the thesaurus and the Littré, the conventions
// and series grids use, the answers known for the same clue and for its words (crossword
// knowledge), how the form agrees with the clue, and the candidate's own priors (how often
// grids ask for it, how common it is).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class Crossword;
class Relations;

namespace clue {

enum Feature : unsigned {
    // From the clue.
    kSynonym,        // a synonym of a clue word (mythes-fr)
    kSecondSynonym,  // a synonym of a synonym
    kDefinedBy,      // the clue word's definition uses the candidate (the Littré), or a synonym's does
    kDefiningUse,    // the candidate's definition uses the clue word, or a synonym of it
    kKin,            // defined like the clue word (siblings: chêne, hêtre) or a kind of a kind of it
    kAgain,          // re- and a word the clue points to, when the clue says "again" (relire)
    kConvention,     // a member of a series the clue names, or its neighbour (notes, Greek letters)
    kGrammar,        // a function word of the class the clue names (possessif: mon, ton...)
    kClipping,       // the beginning of a related long word (anar, anarchiste)
    kKnownAnswer,    // a checked answer of a known clue that reads as this one
    kAssociated,     // answers known clues with the clue's words give
    kAgrees,         // its inflection agrees with the clue's: the paths' sum
    kOtherKind,      // of another kind than the clue asks (a verb for "Elle..."): the paths' sum
    // The candidate's own.
    kGridAnswer,     // how often grids have it as an answer (log)
    kCrosswordese,   // how many clues it answers in the crosswordese list (log)
    kCommon,         // how common the word is in the dictionaries (log)
    kCapital,        // a proper noun or a symbol (a capital letter)
    kSeveralWords,   // a hyphen, an apostrophe or a space
    kFeatureCount
};

// The features above from kSynonym to kAssociated say the clue points to the candidate.
inline constexpr unsigned kEvidenceFeatures = kAgrees;
// From kGridAnswer on, the candidate's priors, whatever the clue.
inline constexpr unsigned kFirstPrior = kGridAnswer;

using Features = std::array<float, kFeatureCount>;

// A short name of each feature, for the fitting tool's report and the benchmark.
std::string_view FeatureName(unsigned feature);

// What a member of a series of conventions is, for a word as the list writes it: "note de
// musique" for sol, "lettre grecque" for psi (Windows-1252); empty for a word of no series.
std::string_view SeriesName(std::string_view word);

// The candidate's priors (features kGridAnswer on) for the list word at this position;
// what is not loaded (null) gives 0.
void AddPriors(std::uint32_t position, Features& features);
void AddPriors(std::uint32_t position, const Crossword* crossword, const Relations* relations, Features& features);

} // namespace clue

#include "search/clue_reading.h"

#include <functional>
#include <string>
#include <vector>

namespace clue {

// Every candidate the clue points to, with its features from kSynonym to kOtherKind (the
// priors are left at 0): `take` is called once for each such list position, in list
// order. The clue's own words are no candidates. `clippedWords` is how many of the most
// related long words a short word may be the beginning of.
struct Evidence {
    std::vector<Word> words;
    std::vector<std::string> texts;
    Inflection inflection;
};
void ForEachCandidate(std::string_view clue, const Evidence& evidence, const Relations& relations,
                      const std::function<void(std::uint32_t, const Features&)>& take);

} // namespace clue
