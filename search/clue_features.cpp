#include "search/clue_features.h"

#include "search/crossword.h"
#include "search/grid.h"
#include "wordlist/word_list.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

namespace clue {

namespace {

using namespace word_tags;

// The features a lemma gathers along paths (the first kLemmaFeatures of Feature).
constexpr unsigned kPathFamilies = kKin + 1;
constexpr unsigned kLemmaFeatures = kGrammar + 1;
using LemmaValues = std::array<float, kLemmaFeatures>;

// Values by lemma for the few lemmas a clue reaches: a slot a word of the list, the values
// apart (a ranking reaches from a few hundred to some 300,000 lemmas).
// The slots are kept from one ranking to the next (all free between two), a buffer of the
// list's size a thread: a ranking no longer maps and zeroes 2 MB afresh.
template <typename Values>
class Sparse {
public:
    using Value = typename Values::value_type;
    Sparse(std::vector<std::uint32_t>& slots, std::size_t wordCount, Value start) : m_slot(slots), m_start(start)
    {
        if (m_slot.size() != wordCount)
            m_slot.assign(wordCount, kNone);
    }
    ~Sparse() { Clear(); }
    Sparse(const Sparse&) = delete;
    Sparse& operator=(const Sparse&) = delete;

    Values& operator[](std::uint32_t lemma) { return m_values[SlotOf(lemma)]; }
    // The lemma's number among those that have values, in the order they came.
    std::uint32_t SlotOf(std::uint32_t lemma)
    {
        std::uint32_t& slot = m_slot[lemma];
        if (slot == kNone) {
            slot = static_cast<std::uint32_t>(m_values.size());
            m_values.emplace_back();
            m_values.back().fill(m_start);
            m_lemmas.push_back(lemma);
        }
        return slot;
    }
    const Values* Find(std::uint32_t lemma) const
    {
        return lemma < m_slot.size() && m_slot[lemma] != kNone ? &m_values[m_slot[lemma]] : nullptr;
    }
    const std::vector<std::uint32_t>& Lemmas() const { return m_lemmas; }
    const Values& ValuesAt(std::size_t i) const { return m_values[i]; }
    Values& ValuesAt(std::size_t i) { return m_values[i]; }
    void Clear()
    {
        for (const std::uint32_t lemma : m_lemmas)
            m_slot[lemma] = kNone;
        m_lemmas.clear();
        m_values.clear();
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    std::vector<std::uint32_t>& m_slot;
    std::vector<Values> m_values;
    std::vector<std::uint32_t> m_lemmas;
    Value m_start;
};

// The rarity of words over the definitions: how little a word is used in them, from 0 for
// a word every definition uses to 1 for one none uses.
class Rarity {
public:
    explicit Rarity(const Relations& relations)
        : m_relations(relations), m_headwords(static_cast<double>(relations.Headwords().size()) + 1.0), m_most(std::log(m_headwords))
    {
    }
    float operator()(std::uint32_t lemma) const
    {
        return static_cast<float>(std::log(m_headwords / (m_relations.UseCount(lemma) + 1.0)) / m_most);
    }

private:
    const Relations& m_relations;
    double m_headwords;
    double m_most;
};

// One clue word's paths to candidate lemmas, a noisy-or by family: each candidate keeps,
// for each family, 1 - the product of (1 - strength) over its paths. Numbered as the
// totals number their lemmas: the two share one array of the list's size.
class Paths {
public:
    explicit Paths(Sparse<LemmaValues>& totals) : m_totals(totals) {}

    void Add(std::uint32_t lemma, unsigned family, float strength)
    {
        if (strength <= 0.0f)
            return;
        const std::uint32_t slot = m_totals.SlotOf(lemma);
        if (slot >= m_miss.size())
            m_miss.resize(slot + 1, kNoMiss);
        if (m_miss[slot] == kNoMiss)
            m_reached.push_back(slot);
        m_miss[slot][family] *= 1.0f - std::min(strength, 0.999f);
    }
    // Adds weight × strength for each candidate and family to the totals and starts again.
    void MoveInto(float weight)
    {
        for (const std::uint32_t slot : m_reached) {
            LemmaValues& total = m_totals.ValuesAt(slot);
            for (unsigned f = 0; f < kPathFamilies; ++f)
                total[f] += weight * (1.0f - m_miss[slot][f]);
            m_miss[slot] = kNoMiss;
        }
        m_reached.clear();
    }

private:
    using Miss = std::array<float, kPathFamilies>;
    static constexpr Miss kNoMiss = [] {
        Miss miss{};
        miss.fill(1.0f);
        return miss;
    }();
    Sparse<LemmaValues>& m_totals;
    std::vector<Miss> m_miss;               // by the totals' slot
    std::vector<std::uint32_t> m_reached;   // the slots this word's paths reach
};

// Adds every path from one clue word to candidate lemmas. The strengths within a family
// say where a word stands (the genus of a definition more than its last senses); the
// fitted ranking weighs the families.
void AddPaths(const Word& word, const Relations& relations, const Rarity& rarity, Paths& paths)
{
    static constexpr float kDefinedByClass[Relations::kClasses] = {1.0f, 0.32f, 0.29f, 0.36f, 0.21f};
    static constexpr float kDefiningUseClass[Relations::kClasses] = {1.0f, 0.42f, 0.375f, 0.375f, 0.19f};
    static constexpr float kThroughSynonym = 0.3f;
    // Siblings: headwords whose definitions use a specific word (rarity kSiblingSpecific
    // or more) of the first sense of the clue word's, by the word's classes in both.
    constexpr unsigned kSiblingClasses = 2;
    constexpr float kSiblingSpecific = 0.5f;
    static constexpr float kShare[Relations::kClasses] = {1.0f, 0.6f, 0.5f, 0.35f, 0.2f};
    // A word of many senses (bon, faire) reaches a candidate through many of its synonyms
    // at once, which says less than as many independent paths: each second step weighs
    // less, by the square root of how many synonyms the word has above the usual.
    constexpr float kUsualSynonyms = 20.0f;
    std::size_t synonymCount = 0;
    for (const std::uint32_t lemma : word.lemmas)
        synonymCount += relations.SynonymsOf(lemma).size();
    const float secondStep = static_cast<float>(synonymCount) > kUsualSynonyms
        ? std::sqrt(kUsualSynonyms / static_cast<float>(synonymCount))
        : 1.0f;
    const auto definedBy = [&](std::uint32_t packed, float factor) {
        const std::uint32_t candidate = Relations::WordOf(packed);
        paths.Add(candidate, kDefinedBy, factor * kDefinedByClass[Relations::ClassOf(packed)] * std::min(1.0f, 1.5f * rarity(candidate)));
    };
    // How each word was reached: as the word, a synonym of it, the genus of a headword
    // that uses it; few words, so kept apart from the list.
    constexpr unsigned char kWord = 1, kSynonymOf = 2, kHow = 3, kGenus = 4;
    std::unordered_map<std::uint32_t, unsigned char> mark;
    std::vector<std::uint32_t> marked; // each word marked as the word or a synonym, once
    const auto markAs = [&](std::uint32_t w, unsigned char how) {
        unsigned char& was = mark[w];
        if (!was)
            marked.push_back(w);
        was = how;
    };
    std::vector<std::pair<std::uint32_t, unsigned>> shared; // specific words of the first sense, with their class
    for (const std::uint32_t lemma : word.lemmas) {
        markAs(lemma, kWord);
        for (const std::uint32_t synonym : relations.SynonymsOf(lemma)) {
            paths.Add(synonym, kSynonym, 1.0f);
            if (!mark.contains(synonym))
                markAs(synonym, kSynonymOf);
            for (const std::uint32_t further : relations.SynonymsOf(synonym))
                paths.Add(further, kSecondSynonym, secondStep);
            for (const std::uint32_t packed : relations.DefinitionOf(synonym))
                definedBy(packed, kThroughSynonym);
        }
        for (const std::uint32_t packed : relations.DefinitionOf(lemma)) {
            definedBy(packed, 1.0f);
            const std::uint32_t used = Relations::WordOf(packed);
            const unsigned cls = Relations::ClassOf(packed);
            if (cls < kSiblingClasses && rarity(used) >= kSiblingSpecific)
                shared.emplace_back(used, cls);
        }
    }
    // The headwords whose definitions use the word (or a synonym of it); then a second
    // step down the genera: what is a kind of what is a kind of the word.
    std::vector<std::uint32_t> genera;
    for (const std::uint32_t w : marked) {
        const unsigned how = mark[w] & kHow;
        for (const std::uint32_t packed : relations.UsersOf(w)) {
            const std::uint32_t head = Relations::WordOf(packed);
            const unsigned cls = Relations::ClassOf(packed);
            paths.Add(head, kDefiningUse, (how == kWord ? 1.0f : kThroughSynonym) * kDefiningUseClass[cls]);
            if (how == kWord && cls <= 1 && !(mark[head] & kGenus)) {
                mark[head] |= kGenus;
                genera.push_back(head);
            }
        }
    }
    for (const std::uint32_t genus : genera)
        for (const std::uint32_t packed : relations.UsersOf(genus))
            if (Relations::ClassOf(packed) == 0)
                paths.Add(Relations::WordOf(packed), kKin, 0.7f);
    std::sort(shared.begin(), shared.end());
    for (std::size_t i = 0; i < shared.size(); ++i) {
        const auto [used, usedClass] = shared[i];
        if (i > 0 && shared[i - 1].first == used)
            continue;
        for (const std::uint32_t packed : relations.UsersOf(used))
            paths.Add(Relations::WordOf(packed), kKin, kShare[usedClass] * kShare[Relations::ClassOf(packed)]);
    }
}

// How many of the most related lemmas may take the prefix re- when the clue says "again".
constexpr std::size_t kRepeatedStems = 200;

float PathSum(const LemmaValues& values)
{
    float sum = 0.0f;
    for (unsigned f = 0; f < kPathFamilies; ++f)
        sum += values[f];
    return sum;
}

// When a clue word says "again", gives the lemmas made of re- and a stem (relire, regel,
// rouvrir, ressortir) the stem's strength: the stems are the other clue words' own lemmas,
// at the word's weight, and the most related lemmas, at their paths' sum.
void AddRepetitions(const std::vector<Word>& words, const std::vector<float>& weightOf, const Relations& relations,
                    Sparse<LemmaValues>& totals)
{
    if (std::none_of(words.begin(), words.end(), [](const Word& word) { return word.again; }))
        return;
    std::vector<std::pair<float, std::uint32_t>> related;
    for (std::size_t i = 0; i < totals.Lemmas().size(); ++i)
        related.emplace_back(PathSum(totals.ValuesAt(i)), totals.Lemmas()[i]);
    const std::size_t kept = std::min(related.size(), kRepeatedStems);
    std::partial_sort(related.begin(), related.begin() + static_cast<std::ptrdiff_t>(kept), related.end(),
                      [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    related.resize(kept);
    for (std::size_t w = 0; w < words.size(); ++w)
        if (!words[w].again)
            for (const std::uint32_t lemma : words[w].lemmas)
                related.emplace_back(weightOf[w], lemma);
    for (const auto& [strength, stem] : related) {
        const std::string text = LowerText(g_wordList.Word(stem));
        if (text.size() < 3)
            continue;
        const std::string grid = FoldForGrid(text);
        std::vector<std::string> made = {"re" + text};
        if (grid.find_first_of("aeiouy") == 0)
            made.push_back("r" + text);
        if (!grid.empty() && grid.front() == 's')
            made.push_back("res" + text);
        for (const std::string& spelling : made)
            for (const std::uint32_t form : FormsNamed(spelling)) {
                const auto readings = relations.ReadingsOf(form);
                if (readings.empty())
                    totals[form][kAgain] = std::max(totals[form][kAgain], strength);
                for (const Relations::Reading& r : readings)
                    totals[r.lemma][kAgain] = std::max(totals[r.lemma][kAgain], strength);
            }
    }
}

// Series of crossword conventions, which clues name by their kind ("Lettre grecque") or by
// a neighbour ("Avant omicron", "Entre bleu et jaune"): the grid forms of the words that
// name the kind, and the members in order as the list writes them, two spellings of one
// joined by '/', and what a member is, to say so.
struct Series {
    std::string_view kinds;
    std::string_view members;
    std::string_view name;
};
constexpr Series kSeries[] = {
    {"grec grecs grecque grecques", "alpha b\xEAta gamma delta epsilon z\xEAta \xEAta th\xEAta iota kappa lambda mu nu ksi/xi "
                                    "omicron pi rh\xF4 sigma tau upsilon phi khi/chi psi om\xE9ga", "lettre grecque"},
    {"note notes solfege gamme", "do/ut r\xE9 mi fa sol la si", "note de musique"},
    {"cardinal cardinaux", "nord est sud ouest", "point cardinal"},
    {"arcenciel", "violet indigo bleu vert jaune orange rouge", "couleur de l'arc-en-ciel"},
};

bool IsSubjectPronoun(std::string_view word)
{
    static constexpr std::string_view kPronouns[] = {"je", "tu", "il", "elle", "on", "nous", "vous", "ils", "elles"};
    return std::find(std::begin(kPronouns), std::end(kPronouns), word) != std::end(kPronouns);
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(separator, at), text.size());
        parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// The members of the series the clue names by a whole word of its kind, and the
// neighbours of a member it names after a word that says which: the one before after
// "avant", "précède"..., the one after after "après", "suit"..., both after "entre".
// A member alone is no neighbour's clue (C'est la fin: est and la are everyday words).
std::vector<std::uint32_t> Conventions(const std::vector<std::string>& texts)
{
    std::vector<std::string> folded;
    for (const std::string& text : texts)
        folded.push_back(FoldForGrid(text));
    const auto said = [&](std::initializer_list<std::string_view> stems) {
        return std::any_of(folded.begin(), folded.end(), [&](const std::string& word) {
            return std::any_of(stems.begin(), stems.end(), [&](std::string_view stem) { return word.starts_with(stem); });
        });
    };
    const bool between = said({"entre"});
    const bool before = between || said({"avant", "preced"}), after = between || said({"apres", "suit", "suiv", "succed"});
    std::string joined;
    for (const std::string& word : folded)
        joined += word;
    std::vector<std::uint32_t> found;
    for (const Series& series : kSeries) {
        const std::vector<std::string_view> members = Split(series.members, ' ');
        const auto give = [&](std::size_t member) {
            for (const std::string_view spelling : Split(members[member], '/'))
                for (const std::uint32_t form : FormsNamed(std::string(spelling)))
                    if (g_wordList.Word(form) == spelling)
                        found.push_back(form);
        };
        const std::vector<std::string_view> kinds = Split(series.kinds, ' ');
        // A kind's word after a subject pronoun is a verb (Il note tout).
        const auto namesKind = [&](std::string_view kind) {
            for (std::size_t i = 0; i < folded.size(); ++i)
                if (folded[i] == kind && !(i > 0 && IsSubjectPronoun(folded[i - 1])))
                    return true;
            return kind.size() > 8 && joined.find(kind) != std::string::npos;
        };
        if (std::any_of(kinds.begin(), kinds.end(), namesKind))
            for (std::size_t i = 0; i < members.size(); ++i)
                give(i);
        if (!before && !after)
            continue;
        for (std::size_t i = 0; i < members.size(); ++i) {
            bool named = false;
            for (const std::string_view spelling : Split(members[i], '/'))
                named = named || std::find(folded.begin(), folded.end(), FoldForGrid(spelling)) != folded.end();
            if (!named)
                continue;
            if (i > 0 && before)
                give(i - 1);
            if (i + 1 < members.size() && after)
                give(i + 1);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// How many of the most related long words a short word may be the beginning of.
constexpr std::size_t kClippedWords = 300;

} // namespace

std::string_view SeriesName(std::string_view word)
{
    for (const Series& series : kSeries)
        for (const std::string_view member : Split(series.members, ' '))
            for (const std::string_view spelling : Split(member, '/'))
                if (spelling == word)
                    return series.name;
    return {};
}

std::string_view FeatureName(unsigned feature)
{
    static constexpr std::string_view kNames[kFeatureCount] = {
        "synonym", "second_synonym", "defined_by", "defining_use", "kin", "again", "convention", "grammar", "clipping",
        "known_answer", "associated", "agrees", "other_kind", "grid_answer", "crosswordese", "common", "capital",
        "several_words"};
    return feature < kFeatureCount ? kNames[feature] : std::string_view();
}

void AddPriors(std::uint32_t position, Features& features)
{
    AddPriors(position, EnsureCrosswordLoaded() ? &LoadedCrossword() : nullptr,
              EnsureRelationsLoaded() ? &LoadedRelations() : nullptr, features);
}

// log(1 + n) for a count: a table for the small ones, which every word of the list asks
// for when the priors of the whole list are made (27 ms of the first clue down to 13).
float LogCount(std::uint32_t n)
{
    static const std::array<float, 4096> kTable = [] {
        std::array<float, 4096> table{};
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = std::log1p(static_cast<float>(i));
        return table;
    }();
    return n < kTable.size() ? kTable[n] : std::log1p(static_cast<float>(n));
}

void AddPriors(std::uint32_t position, const Crossword* crossword, const Relations* relations, Features& features)
{
    features[kGridAnswer] = crossword ? LogCount(crossword->GridCount(position)) : 0.0f;
    features[kCrosswordese] = crossword ? LogCount(crossword->CrosswordeseCount(position)) : 0.0f;
    features[kCommon] = relations ? LogCount(relations->Commonness(position)) : 0.0f;
    const std::string_view word = g_wordList.Word(position);
    const auto first = static_cast<unsigned char>(word.empty() ? 0 : word.front());
    features[kCapital] = (first >= 'A' && first <= 'Z') || (first >= 0xC0 && first <= 0xDE && first != 0xD7) ? 1.0f : 0.0f;
    features[kSeveralWords] = word.find_first_of("-' \x92") != std::string_view::npos ? 1.0f : 0.0f;
}

void ForEachCandidate(std::string_view clue, const Evidence& evidence, const Relations& relations,
                      const std::function<void(std::uint32_t, const Features&)>& take)
{
    const std::size_t wordCount = relations.WordCount();
    const Rarity rarity(relations);
    thread_local std::vector<std::uint32_t> totalSlots;
    Sparse<LemmaValues> totals(totalSlots, wordCount, 0.0f);
    {
        Paths paths(totals);
        std::vector<float> weightOf;
        for (const Word& word : evidence.words) {
            AddPaths(word, relations, rarity, paths);
            float weight = word.grammar ? 1.0f : 0.0f;
            for (const std::uint32_t lemma : word.lemmas)
                weight = std::max(weight, rarity(lemma));
            // Read as "again", the word mostly points to the stem.
            if (word.again)
                weight *= 0.5f;
            weightOf.push_back(weight);
            paths.MoveInto(weight);
        }
        AddRepetitions(evidence.words, weightOf, relations, totals);
        for (const Word& word : evidence.words)
            if (word.grammar)
                for (std::uint32_t form = 0; form < wordCount; ++form)
                    for (const Relations::Reading& r : relations.ReadingsOf(form))
                        if (FunctionOf(r.tags) == word.grammar)
                            totals[r.lemma][kGrammar] = 1.0f;
    }

    // The clue's own words are no answer.
    std::vector<std::uint32_t> own;
    for (const Word& word : evidence.words) {
        own.insert(own.end(), word.lemmas.begin(), word.lemmas.end());
        own.insert(own.end(), word.forms.begin(), word.forms.end());
    }
    std::sort(own.begin(), own.end());
    // Sets of list positions, a bit a word.
    const auto bits = [&](const std::vector<std::uint32_t>& positions) {
        std::vector<std::uint64_t> set(wordCount / 64 + 1, 0);
        for (const std::uint32_t w : positions)
            if (w < wordCount)
                set[w / 64] |= std::uint64_t{1} << (w % 64);
        return set;
    };
    const auto has = [](const std::vector<std::uint64_t>& set, std::uint32_t w) { return (set[w / 64] >> (w % 64)) & 1u; };
    const std::vector<std::uint64_t> ownBits = bits(own);
    const auto isOwn = [&](std::uint32_t w) { return has(ownBits, w); };

    // What crossword knowledge says: the answers of a known clue read the same, and those
    // that known clues with the clue's words give.
    std::unordered_map<std::uint32_t, std::array<float, 2>> known; // kKnownAnswer, kAssociated
    if (EnsureCrosswordLoaded()) {
        const Crossword& crossword = LoadedCrossword();
        for (const std::uint32_t position : crossword.KnownAnswers(clue))
            known[position][0] = 1.0f;
        for (const std::string& text : evidence.texts) {
            const std::string folded = FoldForGrid(text);
            for (const auto& [position, share] : crossword.Associated(folded))
                known[position][1] += share;
        }
    }
    const std::vector<std::uint32_t> conventions = Conventions(evidence.texts);

    // A form's features: the most each of its readings' lemmas has (and its own, for a
    // related word that is no lemma: a participle the thesaurus lists), where it agrees
    // with the clue or is of another kind than asked.
    const auto featuresOf = [&](std::uint32_t form, Features& features) {
        features.fill(0.0f);
        if (isOwn(form))
            return false;
        bool any = false, agrees = false, otherKind = true, read = false;
        const auto merge = [&](const LemmaValues& values) {
            for (unsigned f = 0; f < kLemmaFeatures; ++f)
                features[f] = std::max(features[f], values[f]);
            any = true;
        };
        if (!relations.IsLemma(form))
            if (const LemmaValues* values = totals.Find(form))
                merge(*values);
        for (const Relations::Reading& r : relations.ReadingsOf(form)) {
            if (isOwn(r.lemma))
                return false;
            if (const LemmaValues* values = totals.Find(r.lemma)) {
                merge(*values);
                read = true;
                agrees = agrees || evidence.inflection.AgreesWith(r.tags);
                otherKind = otherKind && evidence.inflection.OtherKind(r.tags);
            }
        }
        if (!conventions.empty() && std::binary_search(conventions.begin(), conventions.end(), form)) {
            features[kConvention] = 1.0f;
            any = true;
        }
        if (const auto it = known.empty() ? known.end() : known.find(form); it != known.end()) {
            features[kKnownAnswer] = it->second[0];
            features[kAssociated] = it->second[1];
            any = true;
        }
        if (!any)
            return false;
        // Agreement and kind weigh as much as the paths they qualify: a far echo that
        // agrees stays a far echo.
        float paths = 0.0f;
        for (unsigned f = 0; f < kKnownAnswer; ++f)
            paths += features[f];
        features[kAgrees] = agrees ? paths : 0.0f;
        features[kOtherKind] = otherKind && read ? paths : 0.0f;
        return true;
    };

    // The candidates: the forms whose lemma (or who, for a related word that is no lemma)
    // a path reaches, and those crossword knowledge or a series names, marked a bit a word
    // of the list, then gathered in one pass over the readings (a ranking in some 10 ms
    // instead of 30 to 100 for the features of every form, clue_bench).
    const std::vector<std::uint64_t> marked = bits(totals.Lemmas());
    const auto isMarked = [&](std::uint32_t w) { return has(marked, w); };
    std::vector<std::uint32_t> candidates;
    for (std::uint32_t form = 0; form < wordCount; ++form) {
        bool reached = isMarked(form);
        for (const Relations::Reading& r : relations.ReadingsOf(form))
            reached = reached || isMarked(r.lemma);
        if (reached)
            candidates.push_back(form);
    }
    const std::size_t inOrder = candidates.size();
    const auto addCandidate = [&](std::uint32_t form) {
        if (form < wordCount)
            candidates.push_back(form);
    };
    for (const std::uint32_t form : conventions)
        addCandidate(form);
    for (const auto& [form, values] : known)
        addCandidate(form);

    // The most related long words (by their paths), for the clippings of them (anar,
    // anarchiste): each beginning of 3 cells or more that leaves 3 or more.
    std::vector<std::pair<float, std::uint32_t>> longWords;
    for (std::size_t i = 0; i < totals.Lemmas().size(); ++i) {
        const std::uint32_t lemma = totals.Lemmas()[i];
        const float sum = PathSum(totals.ValuesAt(i));
        if (sum > 0.0f && 2 * g_wordList.Word(lemma).size() >= 7 && !isOwn(lemma))
            longWords.emplace_back(sum, lemma);
    }
    const std::size_t kept = std::min(longWords.size(), kClippedWords);
    std::partial_sort(longWords.begin(), longWords.begin() + static_cast<std::ptrdiff_t>(kept), longWords.end(),
                      [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    longWords.resize(kept);
    Features features;
    std::unordered_map<std::uint32_t, float> clipped;
    for (const auto& [sum, form] : longWords) {
        const std::string grid = FoldForGrid(g_wordList.Word(form));
        for (std::size_t length = 3; length + 3 <= grid.size(); ++length)
            for (const std::uint32_t shorter : FormsOfGridForm(grid.substr(0, length))) {
                float& clip = clipped[shorter];
                if (clip == 0.0f)
                    addCandidate(shorter);
                clip = std::max(clip, sum);
            }
    }
    // The forms of the pass are in order; the few added after it are merged in.
    std::sort(candidates.begin() + static_cast<std::ptrdiff_t>(inOrder), candidates.end());
    std::inplace_merge(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(inOrder), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    for (const std::uint32_t form : candidates) {
        const auto clip = clipped.find(form);
        bool any = featuresOf(form, features);
        if (clip != clipped.end() && !isOwn(form)) {
            features[kClipping] = clip->second;
            any = true;
        }
        if (any)
            take(form, features);
    }
}

} // namespace clue
