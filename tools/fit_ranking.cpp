// fit_ranking: fits the weights of the ranking by clue (search/clue_scoring.h) on
// clue/answer pairs of published grids, and writes them as search/fitted_weights.inc.
//
//   fit_ranking --train train.tsv --output fitted_weights.inc [--every N] [--report FILE]
//
// train.tsv: UTF-8, a header line, then "clue<TAB>answer<TAB>source[<TAB>...]", the answer
// as a grid writes it, `source` naming the grid. Whole grids are kept out of the fit: a
// pair is kept out when its source is not ychalier/ouestfrance (one block of a regional
// paper's grids) and the CRC-32 of the source is 0 modulo 10 (tools/count_grid_answers.py
// keeps the same grids out of the counts of answers). Every Nth pair of the others is
// fitted on (N = 4 unless told).
//
// For each pair fitted on, three patterns as a grid shows the answer: half the letters
// known, a third, none. The answer's features and those of a sample of the other matches
// (every one the clue points to, up to the 1,500 of highest scores by the starting
// weights, the 50 others of the highest priors, and 30 others drawn at random) make a group; the weights minimise the
// softmax loss of the answer in its groups (learning to rank), by gradient descent from
// fixed starting weights, in a fixed order: the same inputs make the same file. Then the
// threshold of "related" is chosen on the kept-out grids, as the score that best tells
// the answers from the other matches the clue points to (F1, half the letters known), and
// the kept-out figures are written to the report.
#include "platform/codepage.h"
#include "search/clue.h"
#include "search/clue_features.h"
#include "search/clue_reading.h"
#include "search/clue_scoring.h"
#include "search/crossword.h"
#include "search/grid.h"
#include "search/grid_words.h"
#include "search/relations.h"
#include "search/search.h"
#include "tools/clue_pairs.h"
#include "wordlist/word_list.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unordered_map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool KeptOut(const std::string& source)
{
    if (source == "ychalier/ouestfrance")
        return false;
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(source.data()), static_cast<uInt>(source.size()));
    return crc % 10 == 0;
}

// One candidate of a pattern: its grid form and features (the best-scored of its forms).
struct Candidate {
    std::string form;
    clue::Features features{};
    bool evidence = false;
    float score = 0.0f;
};

// The clue's features for every word it points to, and the priors of the others: one
// candidate per grid form of a pattern's matches, the best-scored form for each.
class ClueFeatures {
public:
    bool Compute(const std::string& clueText)
    {
        m_features.clear();
        clue::Evidence evidence;
        evidence.texts = clue::Words(clueText);
        if (evidence.texts.empty())
            return false;
        const Relations& relations = LoadedRelations();
        evidence.words = clue::Read(clueText, relations);
        if (evidence.words.empty())
            return false;
        evidence.inflection = clue::InflectionOf(evidence.words, evidence.texts, relations);
        clue::ForEachCandidate(clueText, evidence, relations,
                               [&](std::uint32_t position, const clue::Features& f) { m_features.emplace(position, f); });
        return true;
    }

    // `answer`: the pair's own answer when it is fitted on; its count of answers leaves
    // the pair out (counted on the fitted grids, it would otherwise say which word answers).
    std::vector<Candidate> Candidates(const std::string& pattern, const clue::Model& model, const std::string& answer = {}) const
    {
        std::vector<std::uint32_t> positions;
        FindMatchPositions(pattern, MatchMode::Grid, positions);
        std::unordered_map<std::string_view, Candidate> byForm;
        const GridWords* gridWords = BuiltGridWords();
        for (const std::uint32_t position : positions) {
            Candidate c;
            const std::string_view form = gridWords->Word(position);
            c.form = form;
            const auto it = m_features.find(position);
            if (it != m_features.end()) {
                c.features = it->second;
                c.evidence = true;
            }
            clue::AddPriors(position, c.features);
            if (!answer.empty() && form == answer) {
                const std::uint32_t count = LoadedCrossword().GridCount(position);
                c.features[clue::kGridAnswer] = std::log1p(static_cast<float>(count > 0 ? count - 1 : 0));
            }
            c.score = clue::Score(c.features, model);
            auto [at, added] = byForm.emplace(form, c);
            if (!added && (c.evidence > at->second.evidence || (c.evidence == at->second.evidence && c.score > at->second.score)))
                at->second = c;
        }
        std::vector<Candidate> candidates;
        for (auto& [form, c] : byForm)
            candidates.push_back(std::move(c));
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.form < b.form; });
        return candidates;
    }

private:
    std::unordered_map<std::uint32_t, clue::Features> m_features;
};

// A group: the answer first, then the sampled others.
using Group = std::vector<clue::Features>;

std::uint64_t g_random = 0x9E3779B97F4A7C15ull;
std::uint64_t NextRandom()
{
    g_random ^= g_random << 13;
    g_random ^= g_random >> 7;
    g_random ^= g_random << 17;
    return g_random;
}

bool Sample(const std::vector<Candidate>& candidates, const std::string& answer, Group& group)
{
    constexpr std::size_t kRelated = 1500, kPriors = 50, kRandom = 30;
    const auto found = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.form == answer; });
    if (found == candidates.end() || candidates.size() < 2)
        return false;
    group.clear();
    const auto terms = [](const clue::Features& features) {
        clue::Features t;
        for (unsigned f = 0; f < clue::kFeatureCount; ++f)
            t[f] = clue::Term(f, features[f]);
        return t;
    };
    group.push_back(terms(found->features));
    std::vector<const Candidate*> related, others;
    for (const Candidate& c : candidates)
        if (&c != &*found)
            (c.evidence ? related : others).push_back(&c);
    const auto byScore = [](const Candidate* a, const Candidate* b) { return a->score != b->score ? a->score > b->score : a->form < b->form; };
    const auto takeBest = [&](std::vector<const Candidate*>& from, std::size_t count) {
        const std::size_t kept = std::min(count, from.size());
        std::partial_sort(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(kept), from.end(), byScore);
        for (std::size_t i = 0; i < kept; ++i)
            group.push_back(terms(from[i]->features));
        from.erase(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(kept));
    };
    takeBest(related, kRelated);
    takeBest(others, kPriors);
    std::vector<const Candidate*> rest = related;
    rest.insert(rest.end(), others.begin(), others.end());
    for (std::size_t i = 0; i < kRandom && !rest.empty(); ++i) {
        const std::size_t at = NextRandom() % rest.size();
        group.push_back(terms(rest[at]->features));
        rest[at] = rest.back();
        rest.pop_back();
    }
    return true;
}

// The mean softmax loss of the answers over their groups (each group's terms, the answer
// first), with an L2 penalty; its gradient and Hessian.
constexpr unsigned kN = clue::kFeatureCount;
double Loss(const std::vector<Group>& groups, const std::vector<double>& w, std::vector<double>* gradient,
            std::vector<double>* hessian)
{
    constexpr double kPenalty = 1e-3;
    if (gradient) {
        gradient->assign(kN, 0.0);
        hessian->assign(kN * kN, 0.0);
    }
    double loss = 0.0;
    std::vector<double> p, mean(kN);
    for (const Group& group : groups) {
        p.resize(group.size());
        double most = -1e300;
        for (std::size_t i = 0; i < group.size(); ++i) {
            double s = 0.0;
            for (unsigned f = 0; f < kN; ++f)
                s += w[f] * group[i][f];
            p[i] = s;
            most = std::max(most, s);
        }
        double sum = 0.0;
        for (double& s : p) {
            s = std::exp(s - most);
            sum += s;
        }
        for (double& s : p)
            s /= sum;
        loss += -std::log(std::max(p[0], 1e-300));
        if (!gradient)
            continue;
        std::fill(mean.begin(), mean.end(), 0.0);
        for (std::size_t i = 0; i < group.size(); ++i)
            for (unsigned f = 0; f < kN; ++f)
                mean[f] += p[i] * group[i][f];
        for (unsigned f = 0; f < kN; ++f)
            (*gradient)[f] += mean[f] - group[0][f];
        for (std::size_t i = 0; i < group.size(); ++i)
            for (unsigned f = 0; f < kN; ++f)
                for (unsigned g = 0; g < kN; ++g)
                    (*hessian)[f * kN + g] += p[i] * (group[i][f] - mean[f]) * (group[i][g] - mean[g]);
    }
    const double n = static_cast<double>(groups.size());
    for (unsigned f = 0; f < kN; ++f) {
        loss += kPenalty * w[f] * w[f] * n;
        if (gradient) {
            (*gradient)[f] = (*gradient)[f] / n + 2 * kPenalty * w[f];
            for (unsigned g = 0; g < kN; ++g)
                (*hessian)[f * kN + g] = (*hessian)[f * kN + g] / n + (f == g ? 2 * kPenalty : 0.0);
        }
    }
    return loss / n;
}

// Solves a x = b by Gaussian elimination with partial pivoting (a is kN x kN).
std::vector<double> Solve(std::vector<double> a, std::vector<double> b)
{
    for (unsigned c = 0; c < kN; ++c) {
        unsigned pivot = c;
        for (unsigned r = c + 1; r < kN; ++r)
            if (std::fabs(a[r * kN + c]) > std::fabs(a[pivot * kN + c]))
                pivot = r;
        for (unsigned k = 0; k < kN; ++k)
            std::swap(a[c * kN + k], a[pivot * kN + k]);
        std::swap(b[c], b[pivot]);
        for (unsigned r = c + 1; r < kN; ++r) {
            const double factor = a[r * kN + c] / a[c * kN + c];
            for (unsigned k = c; k < kN; ++k)
                a[r * kN + k] -= factor * a[c * kN + k];
            b[r] -= factor * b[c];
        }
    }
    std::vector<double> x(kN);
    for (unsigned r = kN; r-- > 0;) {
        double v = b[r];
        for (unsigned k = r + 1; k < kN; ++k)
            v -= a[r * kN + k] * x[k];
        x[r] = v / a[r * kN + r];
    }
    return x;
}

// Newton's method with a step halved until the loss falls: the loss is convex.
std::vector<double> Fit(const std::vector<Group>& groups, std::vector<double> w, std::ostream& log)
{
    std::vector<double> gradient, hessian;
    double loss = Loss(groups, w, &gradient, &hessian);
    for (int iteration = 0; iteration < 50; ++iteration) {
        const std::vector<double> step = Solve(hessian, gradient);
        double scale = 1.0, trialLoss = loss;
        std::vector<double> trial(kN);
        for (; scale > 1e-4; scale /= 2) {
            for (unsigned f = 0; f < kN; ++f)
                trial[f] = w[f] - scale * step[f];
            trialLoss = Loss(groups, trial, nullptr, nullptr);
            if (trialLoss < loss)
                break;
        }
        if (!(trialLoss < loss - 1e-9))
            break;
        w = trial;
        loss = Loss(groups, w, &gradient, &hessian);
        log << "iteration " << iteration << ": loss " << loss << "\n";
    }
    log << "loss " << loss << "\n";
    return w;
}

// The groups, written to and read from a cache file (raw floats) so that a second fit of
// the same inputs need not rank every clue again.
void WriteGroups(const std::string& path, const std::vector<Group>& groups)
{
    std::ofstream out(path, std::ios::binary);
    for (const Group& group : groups) {
        const auto size = static_cast<std::uint32_t>(group.size());
        out.write(reinterpret_cast<const char*>(&size), sizeof size);
        out.write(reinterpret_cast<const char*>(group.data()), static_cast<std::streamsize>(group.size() * sizeof(clue::Features)));
    }
}

bool ReadGroups(const std::string& path, std::vector<Group>& groups)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::uint32_t size = 0;
    while (in.read(reinterpret_cast<char*>(&size), sizeof size)) {
        Group group(size);
        in.read(reinterpret_cast<char*>(group.data()), static_cast<std::streamsize>(size * sizeof(clue::Features)));
        groups.push_back(std::move(group));
    }
    return !groups.empty();
}

std::string Hex(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    std::string trainPath, outputPath, reportPath, groupsPath;
    std::size_t every = 4;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--train" && i + 1 < argc)
            trainPath = argv[++i];
        else if (arg == "--output" && i + 1 < argc)
            outputPath = argv[++i];
        else if (arg == "--groups" && i + 1 < argc)
            groupsPath = argv[++i];
        else if (arg == "--report" && i + 1 < argc)
            reportPath = argv[++i];
        else if (arg == "--every" && i + 1 < argc)
            every = std::max<std::size_t>(1, std::strtoul(argv[++i], nullptr, 10));
        else {
            std::cerr << "usage: fit_ranking --train train.tsv --output fitted_weights.inc [--every N] [--report FILE] [--groups CACHE]\n";
            return 2;
        }
    }
    if (trainPath.empty() || outputPath.empty()) {
        std::cerr << "usage: fit_ranking --train train.tsv --output fitted_weights.inc [--every N] [--report FILE]\n";
        return 2;
    }
    if (!EnsureWordListLoaded() || !EnsureRelationsLoaded()) {
        std::cerr << "fit_ranking: the word list or the relations could not be loaded\n";
        return 1;
    }
    std::ofstream reportFile;
    if (!reportPath.empty())
        reportFile.open(reportPath);
    std::ostream& report = reportPath.empty() ? std::cerr : reportFile;

    const std::vector<CluePair> pairs = ReadCluePairs(trainPath, 2, "fit_ranking");
    // Fixed starting weights, so that a fit does not depend on the last one.
    clue::Model start;
    start.weights = {3.0f, 1.0f, 2.0f, 2.0f, 1.0f, 3.0f, 3.0f, 2.0f, 1.0f, 6.0f, 3.0f, 1.0f, -1.0f, 0.5f, 0.5f, 0.2f, -1.0f, -1.0f};
    ClueFeatures features;
    std::vector<Group> groups;
    Group group;
    std::size_t fitted = 0, keptOut = 0, index = 0;
    const bool cached = !groupsPath.empty() && ReadGroups(groupsPath, groups);
    for (const CluePair& pair : pairs) {
        if (KeptOut(pair.source)) {
            ++keptOut;
            continue;
        }
        if (cached || index++ % every != 0 || !features.Compute(pair.clue))
            continue;
        ++fitted;
        for (const std::size_t step : kShownSteps)
            if (Sample(features.Candidates(Shown(pair.answer, step), start, pair.answer), pair.answer, group))
                groups.push_back(group);
    }
    if (!groupsPath.empty() && !cached)
        WriteGroups(groupsPath, groups);
    report << pairs.size() << " pairs; " << keptOut << " kept out; " << fitted << " fitted on (every " << every << "th of the others with a known clue word); "
           << groups.size() << " groups\n";

    std::vector<double> w(start.weights.begin(), start.weights.end());
    w = Fit(groups, w, report);
    clue::Model model;
    for (unsigned f = 0; f < clue::kFeatureCount; ++f)
        model.weights[f] = static_cast<float>(w[f]);

    // The kept-out grids: ranks, and the scores for the threshold.
    RankTally ranked[3], alphabetical[3];
    std::vector<float> answerScores, otherScores; // evidence rows of half-known patterns
    for (const CluePair& pair : pairs) {
        if (!KeptOut(pair.source) || pair.answer.size() < 3)
            continue;
        const bool known = features.Compute(pair.clue);
        for (int k = 0; k < 3; ++k) {
            std::vector<Candidate> candidates;
            if (known) {
                candidates = features.Candidates(Shown(pair.answer, kShownSteps[k]), model);
            } else {
                std::vector<std::uint32_t> positions;
                FindMatchPositions(Shown(pair.answer, kShownSteps[k]), MatchMode::Grid, positions);
                std::set<std::string> seen;
                for (const std::uint32_t p : positions)
                    if (seen.insert(FoldForGrid(g_wordList.Word(p))).second)
                        candidates.push_back({FoldForGrid(g_wordList.Word(p)), {}, false, 0.0f});
            }
            std::size_t alpha = 0;
            for (std::size_t i = 0; i < candidates.size(); ++i)
                if (candidates[i].form == pair.answer)
                    alpha = i + 1;
            alphabetical[k].Add(alpha);
            std::size_t rank = 0;
            if (alpha) {
                const Candidate& answer = candidates[alpha - 1];
                rank = 1;
                for (const Candidate& c : candidates)
                    if (c.form != answer.form && (c.score > answer.score || (c.score == answer.score && c.form < answer.form)))
                        ++rank;
                if (!known)
                    rank = alpha;
            }
            ranked[k].Add(rank);
            if (k == 0 && known)
                for (const Candidate& c : candidates)
                    if (c.evidence)
                        (c.form == pair.answer ? answerScores : otherScores).push_back(c.score);
        }
    }
    // The threshold: the score that best tells the answers from the others (F1).
    std::vector<float> cuts = answerScores;
    std::sort(cuts.begin(), cuts.end());
    std::sort(otherScores.begin(), otherScores.end());
    float best = 0.0f, threshold = cuts.empty() ? 0.0f : cuts.front();
    for (std::size_t i = 0; i < cuts.size(); i += std::max<std::size_t>(1, cuts.size() / 400)) {
        const float cut = cuts[i];
        const double hits = static_cast<double>(cuts.end() - std::lower_bound(cuts.begin(), cuts.end(), cut));
        const double others = static_cast<double>(otherScores.end() - std::lower_bound(otherScores.begin(), otherScores.end(), cut));
        const double f1 = 2 * hits / (static_cast<double>(cuts.size()) + hits + others);
        if (f1 > best) {
            best = static_cast<float>(f1);
            threshold = cut;
        }
    }
    model.threshold = threshold;
    report << "kept-out grids, answers of 3 letters or more (ranks as if every word of the pattern were listed):\n";
    for (int k = 0; k < 3; ++k)
        report << kShownNames[k] << "  alphabetical: " << alphabetical[k].Line() << "\n"
               << kShownNames[k] << "  by the clue:  " << ranked[k].Line() << "\n";
    report << "threshold " << threshold << " (F1 " << best << ")\nweights:";
    for (unsigned f = 0; f < clue::kFeatureCount; ++f)
        report << " " << clue::FeatureName(f) << "=" << model.weights[f];
    report << "\n";

    std::ofstream out(outputPath, std::ios::binary);
    out << "// Made by tools/fit_ranking (tools/fit-ranking.sh) from the pairs of train.tsv; do not edit.\n"
        << "// Weights by feature (search/clue_features.h), then the threshold of a related word.\n{";
    for (unsigned f = 0; f < clue::kFeatureCount; ++f)
        out << (f ? ", " : "") << Hex(model.weights[f]) << "f";
    out << "},\n" << Hex(model.threshold) << "f\n";
    if (!out) {
        std::cerr << "fit_ranking: cannot write " << outputPath << "\n";
        return 2;
    }
    return 0;
}
