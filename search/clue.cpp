#include "search/clue.h"

#include "search/grid.h"
#include "search/grid_words.h"
#include "search/match_list.h"
#include "search/relations.h"
#include "search/search.h"
#include "wordlist/word_list.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <stdexcept>
#include <unordered_map>

namespace {

using namespace word_tags;

// Enough for any printed clue; the rest of a longer text is not read.
constexpr std::size_t kMostClueWords = 12;
// How many of the most related long words a short match may be a clipping of.
constexpr std::size_t kClippedWords = 300;

bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7)
        || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

bool IsApostrophe(unsigned char c) { return c == '\'' || c == 0x92; }

// The words of a clue, lower case, elided articles dropped (l', d', qu'...), hyphens and
// apostrophes kept inside a word; at most kMostClueWords distinct ones.
std::vector<std::string> ClueWords(std::string_view clue)
{
    static constexpr std::string_view kElided[] = {"l", "d", "qu", "n", "s", "j", "m", "t", "c", "jusqu", "lorsqu", "puisqu"};
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < clue.size() && words.size() < kMostClueWords) {
        if (!IsLetter(static_cast<unsigned char>(clue[i]))) {
            ++i;
            continue;
        }
        std::string word;
        while (i < clue.size()) {
            const auto c = static_cast<unsigned char>(clue[i]);
            if (IsLetter(c)) {
                word += LowerLetter(clue[i++]);
            } else if ((c == '-' || IsApostrophe(c)) && i + 1 < clue.size() && IsLetter(static_cast<unsigned char>(clue[i + 1]))) {
                if (IsApostrophe(c) && std::find(std::begin(kElided), std::end(kElided), word) != std::end(kElided)) {
                    word.clear();
                    ++i;
                    continue;
                }
                word += IsApostrophe(c) ? '\'' : '-';
                ++i;
            } else {
                break;
            }
        }
        if (word.size() > 1 && std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(std::move(word));
    }
    return words;
}

// The forms of the list a clue word names: those equal to it but for case, or, when there
// are none (a clue in capitals often drops its accents), those equal in a grid's reading.
// The list is in dictionary order, letters first without accents, case or punctuation, so
// that the words of one grid form stand together and are found by halves; but for a last
// run of words that begin with letters the order puts after z (µ, Ø), read one by one.
std::vector<std::uint32_t> FormsNamed(const std::string& word)
{
    if (word.find_first_of("#?.*") != std::string::npos || !EnsureWordListLoaded())
        return {};
    const std::string grid = FoldForGrid(word);
    std::string folded;
    const auto foldedAt = [&](std::uint32_t position) -> const std::string& {
        const std::string_view text = g_wordList.Word(position);
        folded.resize(2 * text.size());
        folded.resize(FoldForGrid(text, folded.data()));
        return folded;
    };
    std::vector<std::uint32_t> found, exact;
    const auto take = [&](std::uint32_t position) {
        found.push_back(position);
        if (LowerText(g_wordList.Word(position)) == word)
            exact.push_back(position);
    };
    const auto size = static_cast<std::uint32_t>(g_wordList.Size());
    std::uint32_t ordered = size;
    while (ordered > 0 && static_cast<unsigned char>(g_wordList.Word(ordered - 1).front()) >= 0x80)
        --ordered;
    std::uint32_t low = 0, high = ordered;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (foldedAt(middle) < grid)
            low = middle + 1;
        else
            high = middle;
    }
    for (std::uint32_t position = low; position < ordered && foldedAt(position) == grid; ++position)
        take(position);
    for (std::uint32_t position = ordered; position < size; ++position)
        if (foldedAt(position) == grid)
            take(position);
    return exact.empty() ? found : exact;
}

struct ClueWord {
    std::vector<std::uint32_t> forms;
    std::vector<Relations::Reading> readings;
    std::vector<std::uint32_t> lemmas;
    unsigned grammar = 0; // the function-word class the word names (possessif...), or 0
    bool again = false;   // the word says "once more" (de nouveau, encore)
    bool first = false;   // the clue's first word
};

// Whether a clue word says that the answer does once more what the rest of the clue says
// ("de nouveau", "une nouvelle fois", "encore"): the answer may then be a word of the rest
// with the prefix re- (relire, regel).
bool SaysAgain(const std::string& text)
{
    static constexpr std::string_view kStems[] = {"nouveau", "nouvel", "encore", "derechef"};
    const std::string folded = FoldForGrid(text);
    return std::any_of(std::begin(kStems), std::end(kStems), [&](std::string_view stem) { return folded.starts_with(stem); });
}

// Grammar terms of clues and the class of function words they name.
unsigned GrammarClass(const std::string& word)
{
    struct Term {
        std::string_view stem;
        unsigned function;
    };
    static constexpr Term kTerms[] = {
        {"possessi", kPossessive}, {"d\xE9monstrati", kDemonstrative}, {"demonstrati", kDemonstrative},
        {"relati", kRelative}, {"personnel", kPersonal},
    };
    for (const Term& term : kTerms)
        if (word.starts_with(term.stem))
            return term.function;
    return 0;
}

// What the clue's inflection asks of a form: a number, a gender for adjectives and
// participles, moods and persons for verbs (all 0 when the clue says nothing of it); a
// noun of a number and gender when the clue names the answer by a subject pronoun.
struct Inflection {
    unsigned number = 0;
    unsigned gender = 0;
    unsigned moods = 0;   // of a finite or infinitive verb form
    unsigned persons = 0;
    bool subject = false;
    unsigned head = 0;    // kNoun or kAdjective when the clue opens on a noun or an adjective

    static bool IsConjugated(std::uint32_t tags) { return PosOf(tags) == kVerb && (MoodsOf(tags) & ~kParticiples); }
    static bool IsAdjectival(std::uint32_t tags)
    {
        return PosOf(tags) == kAdjective || (PosOf(tags) == kVerb && (MoodsOf(tags) & kPastParticiple));
    }

    bool AgreesWith(std::uint32_t tags) const
    {
        if (IsConjugated(tags))
            return (MoodsOf(tags) & moods) && ((PersonsOf(tags) & persons) || (PersonsOf(tags) == 0 && persons == 0));
        if (moods || number == 0)
            return false;
        const unsigned n = NumberOf(tags);
        if (n != number && n != kInvariable)
            return false;
        if (subject && PosOf(tags) != kNoun)
            return false;
        const bool gendered = IsAdjectival(tags) || (subject && PosOf(tags) == kNoun);
        return !(gendered && gender && GenderOf(tags) != gender && GenderOf(tags) != kEpicene);
    }
};

// The answer a clue opens on a subject pronoun stands for ("Elle borde le lit": a noun,
// feminine, singular), whatever the verb says.
bool SubjectOf(const std::string& text, Inflection& wanted)
{
    struct Pronoun {
        std::string_view text;
        unsigned gender, number;
    };
    static constexpr Pronoun kPronouns[] = {
        {"il", kMasculine, kSingular}, {"elle", kFeminine, kSingular}, {"ils", kMasculine, kPlural},
        {"elles", kFeminine, kPlural},
    };
    for (const Pronoun& pronoun : kPronouns)
        if (text == pronoun.text) {
            wanted.subject = true;
            wanted.gender = pronoun.gender;
            wanted.number = pronoun.number;
            return true;
        }
    return false;
}

// The inflection of the clue's first word that has one.
Inflection InflectionOf(const std::vector<ClueWord>& words, const std::vector<std::string>& texts, const Relations& relations,
                        const ClueWeights& weights)
{
    Inflection wanted;
    if (weights.subject && !texts.empty() && SubjectOf(texts.front(), wanted))
        return wanted;
    for (const ClueWord& word : words) {
        // A word that is also a form of a rarer verb (plume, plumer) is read as the noun
        // or adjective.
        float verbal = 0.0f, other = 0.0f;
        for (const Relations::Reading& r : word.readings) {
            float& use = Inflection::IsConjugated(r.tags) ? verbal : other;
            use = std::max(use, static_cast<float>(relations.LemmaCommonness(r.lemma)) + 1.0f);
        }
        const bool conjugated = !(weights.rareVerb > 0.0f && other > 0.0f && verbal * weights.rareVerb < other);
        unsigned numbers = 0, genders = 0;
        bool nouns = true, adjectives = true; // every reading kept is one
        for (const Relations::Reading& r : word.readings) {
            const std::uint32_t tags = r.tags;
            if (conjugated || !Inflection::IsConjugated(tags)) {
                nouns = nouns && PosOf(tags) == kNoun;
                adjectives = adjectives && Inflection::IsAdjectival(tags) && !Inflection::IsConjugated(tags);
            }
            if (Inflection::IsConjugated(tags)) {
                if (!conjugated)
                    continue;
                wanted.moods |= MoodsOf(tags) & ~kParticiples;
                wanted.persons |= PersonsOf(tags);
            } else if (NumberOf(tags) == kSingular || NumberOf(tags) == kPlural) {
                numbers |= 1u << NumberOf(tags);
            }
            if (Inflection::IsAdjectival(tags) && (GenderOf(tags) == kMasculine || GenderOf(tags) == kFeminine))
                genders |= 1u << GenderOf(tags);
        }
        if (numbers == (1u << kSingular) || numbers == (1u << kPlural))
            wanted.number = numbers == (1u << kPlural) ? kPlural : kSingular;
        if (genders == (1u << kMasculine) || genders == (1u << kFeminine))
            wanted.gender = genders == (1u << kFeminine) ? kFeminine : kMasculine;
        if (wanted.moods || wanted.number) {
            // A clue that opens on a noun mostly names a noun; on an adjective or a
            // participle, one of them ("Sans défaut" opens on neither).
            if (!wanted.moods && word.first)
                wanted.head = nouns ? unsigned{kNoun} : adjectives ? unsigned{kAdjective} : 0u;
            break;
        }
    }
    return wanted;
}

// One clue word's paths to candidate lemmas, joined as a noisy-or: each candidate keeps
// the product of (1 - strength) over its paths.
class Paths {
public:
    explicit Paths(std::size_t wordCount) : m_miss(wordCount, 1.0f) {}

    void Add(std::uint32_t lemma, float strength)
    {
        if (strength <= 0.0f)
            return;
        if (m_miss[lemma] == 1.0f)
            m_touched.push_back(lemma);
        m_miss[lemma] *= 1.0f - std::min(strength, 0.99f);
    }
    // Adds weight × strength for each candidate to `gains` and starts again.
    void MoveInto(std::vector<std::pair<std::uint32_t, float>>& gains, float weight)
    {
        for (const std::uint32_t lemma : m_touched) {
            gains.emplace_back(lemma, weight * (1.0f - m_miss[lemma]));
            m_miss[lemma] = 1.0f;
        }
        m_touched.clear();
    }

    // Each candidate's total of the gains, in its array of the list's size: one array of
    // that size (1.9 MB) less for a ranking.
    std::vector<float> Totals(const std::vector<std::pair<std::uint32_t, float>>& gains)
    {
        std::fill(m_miss.begin(), m_miss.end(), 0.0f);
        for (const auto& [lemma, gain] : gains)
            m_miss[lemma] += gain;
        return std::move(m_miss);
    }

private:
    std::vector<float> m_miss;
    std::vector<std::uint32_t> m_touched;
};

// The clue's words, their readings and the lemmas they name; little words go, but a
// grammar term stays to name its class. A word also names itself and, read as an adjective
// or a participle, its masculine singular (tranchée: tranché), which the dictionaries
// may list apart from the lemma.
std::vector<ClueWord> ReadClue(const std::vector<std::string>& texts, const Relations& relations)
{
    std::vector<ClueWord> words;
    std::vector<std::vector<std::uint32_t>> adjectival; // by word, the lemmas it is an adjective of
    for (const std::string& text : texts) {
        ClueWord word;
        word.grammar = GrammarClass(text);
        word.again = SaysAgain(text);
        word.first = &text == &texts.front();
        word.forms = FormsNamed(text);
        bool little = false;
        std::vector<std::uint32_t> adjectiveOf;
        for (const std::uint32_t form : word.forms) {
            word.lemmas.push_back(form);
            for (const Relations::Reading& r : relations.ReadingsOf(form)) {
                word.readings.push_back(r);
                word.lemmas.push_back(r.lemma);
                little = little || PosOf(r.tags) == kFunction;
                if (Inflection::IsAdjectival(r.tags))
                    adjectiveOf.push_back(r.lemma);
            }
        }
        if ((!little && !word.lemmas.empty()) || word.grammar) {
            std::sort(adjectiveOf.begin(), adjectiveOf.end());
            words.push_back(std::move(word));
            adjectival.push_back(std::move(adjectiveOf));
        }
    }
    if (std::any_of(adjectival.begin(), adjectival.end(), [](const auto& lemmas) { return !lemmas.empty(); }))
        for (std::uint32_t form = 0; form < relations.WordCount(); ++form)
            for (const Relations::Reading& s : relations.ReadingsOf(form))
                if (Inflection::IsAdjectival(s.tags) && GenderOf(s.tags) != kFeminine && NumberOf(s.tags) != kPlural)
                    for (std::size_t w = 0; w < words.size(); ++w)
                        if (std::binary_search(adjectival[w].begin(), adjectival[w].end(), s.lemma))
                            words[w].lemmas.push_back(form);
    for (ClueWord& word : words) {
        std::sort(word.lemmas.begin(), word.lemmas.end());
        word.lemmas.erase(std::unique(word.lemmas.begin(), word.lemmas.end()), word.lemmas.end());
    }
    return words;
}

// The rarity of words over the definitions: how little a word is used in them.
class Rarity {
public:
    Rarity(const Relations& relations, float plainShare)
        : m_relations(relations)
        , m_headwords(static_cast<double>(relations.Headwords().size()) + 1.0)
        , m_plain(static_cast<float>(std::log(m_headwords)) * plainShare)
    {
    }
    float operator()(std::uint32_t lemma) const
    {
        return static_cast<float>(std::log(m_headwords / (m_relations.UseCount(lemma) + 1.0)));
    }
    // From 0 for a word every definition uses to 1 for one used by few (below the plain
    // share of the greatest rarity, it says less).
    float Specific(std::uint32_t lemma) const { return std::clamp((*this)(lemma) / m_plain, 0.0f, 1.0f); }

private:
    const Relations& m_relations;
    double m_headwords;
    float m_plain;
};

// Adds every path from one clue word to candidate lemmas.
void AddPaths(const ClueWord& word, const Relations& relations, const ClueWeights& weights, const Rarity& rarity,
              Paths& paths)
{
    const auto definedBy = [&](std::uint32_t packed, float factor) {
        const std::uint32_t candidate = Relations::WordOf(packed);
        paths.Add(candidate, factor * weights.definedBy[Relations::ClassOf(packed)] * rarity.Specific(candidate));
    };
    constexpr unsigned char kWord = 1, kSynonym = 2, kHow = 3, kGenus = 4;
    // Siblings: headwords whose definitions use a word that the first sense of the clue
    // word's definition uses (chêne and hêtre share amentacée), when that word is specific
    // (at least kSiblingSpecific), by the classes of the word in both definitions. More
    // classes on the clue word's side would relate many more words, and the ranking would
    // take longer.
    constexpr unsigned kSiblingClasses = 2;
    constexpr float kSiblingSpecific = 0.5f;
    static constexpr float kShare[Relations::kClasses] = {1.0f, 0.6f, 0.5f, 0.35f, 0.2f};
    // A word of many senses (bon, faire) reaches a candidate through many of its synonyms
    // at once, which says less than as many independent paths: each second step weighs
    // less, by the square root of how many synonyms the word has above the usual.
    std::size_t synonymCount = 0;
    for (const std::uint32_t lemma : word.lemmas)
        synonymCount += relations.SynonymsOf(lemma).size();
    const float secondStep = weights.synonymOfSynonym
        * (weights.usualSynonyms > 0.0f && static_cast<float>(synonymCount) > weights.usualSynonyms
               ? std::sqrt(weights.usualSynonyms / static_cast<float>(synonymCount))
               : 1.0f);
    // How each word was reached: as the word, a synonym of it, the genus of a headword
    // that uses it; few words, so kept apart from the list.
    std::unordered_map<std::uint32_t, unsigned char> mark;
    std::vector<std::uint32_t> marked; // each word marked as the word or a synonym, once
    const auto markAs = [&](std::uint32_t w, unsigned char how) {
        unsigned char& was = mark[w];
        if (!was)
            marked.push_back(w);
        was = how;
    };
    // The specific words of the word's first sense, each with its class there.
    std::vector<std::pair<std::uint32_t, unsigned>> shared;
    for (const std::uint32_t lemma : word.lemmas) {
        markAs(lemma, kWord);
        for (const std::uint32_t synonym : relations.SynonymsOf(lemma)) {
            paths.Add(synonym, weights.synonym);
            if (!mark.contains(synonym))
                markAs(synonym, kSynonym);
            for (const std::uint32_t further : relations.SynonymsOf(synonym))
                paths.Add(further, secondStep);
            for (const std::uint32_t packed : relations.DefinitionOf(synonym))
                definedBy(packed, weights.throughSynonym);
        }
        for (const std::uint32_t packed : relations.DefinitionOf(lemma)) {
            definedBy(packed, 1.0f);
            // The specific words of the word's first sense, with their class there.
            const std::uint32_t used = Relations::WordOf(packed);
            const unsigned cls = Relations::ClassOf(packed);
            if (weights.sibling > 0.0f && cls < kSiblingClasses && rarity.Specific(used) >= kSiblingSpecific)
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
            paths.Add(head, (how == kWord ? 1.0f : weights.throughSynonym) * weights.definingUse[cls]);
            if (how == kWord && cls <= 1 && !(mark[head] & kGenus)) {
                mark[head] |= kGenus;
                genera.push_back(head);
            }
        }
    }
    if (weights.genusChain > 0.0f)
        for (const std::uint32_t genus : genera)
            for (const std::uint32_t packed : relations.UsersOf(genus))
                if (Relations::ClassOf(packed) == 0)
                    paths.Add(Relations::WordOf(packed), weights.genusChain);
    // The siblings, each shared word once at its best class.
    std::sort(shared.begin(), shared.end());
    for (std::size_t i = 0; i < shared.size(); ++i) {
        const auto [used, usedClass] = shared[i];
        if (i > 0 && shared[i - 1].first == used)
            continue;
        for (const std::uint32_t packed : relations.UsersOf(used))
            paths.Add(Relations::WordOf(packed), weights.sibling * kShare[usedClass] * kShare[Relations::ClassOf(packed)]);
    }
    if (word.grammar)
        for (std::uint32_t form = 0; form < relations.WordCount(); ++form)
            for (const Relations::Reading& r : relations.ReadingsOf(form))
                if (FunctionOf(r.tags) == word.grammar)
                    paths.Add(r.lemma, weights.grammar);
}

// How many of the most related lemmas may take the prefix re- when the clue says "again".
constexpr std::size_t kRepeatedStems = 200;

// When a clue word says "again", adds to the lemmas made of re- and a stem (relire, regel,
// rouvrir, ressortir) the stem's strength times `weights.again`: the stems are the other
// clue words' own lemmas, at the word's weight, and the most related lemmas, at their
// totals. `weightOf` is each clue word's weight.
void AddRepetitions(const std::vector<ClueWord>& words, const std::vector<float>& weightOf, const Relations& relations,
                    const ClueWeights& weights, std::vector<float>& totals)
{
    if (weights.again <= 0.0f || std::none_of(words.begin(), words.end(), [](const ClueWord& word) { return word.again; }))
        return;
    std::vector<std::pair<float, std::uint32_t>> related;
    for (std::uint32_t lemma = 0; lemma < totals.size(); ++lemma)
        if (totals[lemma] > 0.0f)
            related.emplace_back(totals[lemma], lemma);
    const std::size_t kept = std::min(related.size(), kRepeatedStems);
    std::partial_sort(related.begin(), related.begin() + static_cast<std::ptrdiff_t>(kept), related.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    related.resize(kept);
    for (std::size_t w = 0; w < words.size(); ++w)
        if (!words[w].again)
            for (const std::uint32_t lemma : words[w].lemmas)
                related.emplace_back(weightOf[w], lemma);
    std::vector<std::pair<std::uint32_t, float>> found;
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
                    found.emplace_back(form, strength * weights.again);
                for (const Relations::Reading& r : readings)
                    found.emplace_back(r.lemma, strength * weights.again);
            }
    }
    // A path from the stem's clue word, added once to what the lemma has.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : a.second > b.second; });
    for (std::size_t i = 0; i < found.size(); ++i)
        if (i == 0 || found[i].first != found[i - 1].first)
            totals[found[i].first] += found[i].second;
}

// Gives each form of a related lemma its lemma's score, more where it agrees with the
// clue. A related word that is no lemma (a participle the thesaurus lists: osé) gives it
// to itself and to the forms of its lemma read the same way (osée, osés). The forms of
// the `excluded` lemmas get nothing: their totals are marked below 0 (a test a reading,
// where a search of the excluded made a ranking 1 to 2 ms slower, clue_bench). When the
// clue names the answer by a subject pronoun, a reading that is no noun weighs less; so
// does one of another kind than the noun or adjective the clue opens on.
void ScoreForms(std::vector<float>& totals, const Relations& relations, const Inflection& inflection,
                const ClueWeights& weights, const std::vector<std::uint32_t>& excluded, std::vector<float>& scores)
{
    constexpr float kExcluded = -1.0f;
    for (const std::uint32_t lemma : excluded)
        totals[lemma] = kExcluded;
    // Lemmas and what their related participles give their adjectival forms, sorted.
    std::vector<std::pair<std::uint32_t, float>> adjectival;
    for (std::uint32_t lemma = 0; lemma < totals.size(); ++lemma) {
        const float total = totals[lemma];
        if (total <= 0.0f || relations.IsLemma(lemma))
            continue;
        scores[lemma] = std::max(scores[lemma], total);
        for (const Relations::Reading& r : relations.ReadingsOf(lemma))
            if (Inflection::IsAdjectival(r.tags))
                adjectival.emplace_back(r.lemma, total);
    }
    std::sort(adjectival.begin(), adjectival.end());
    const auto participles = [&](std::uint32_t lemma) {
        auto it = std::upper_bound(adjectival.begin(), adjectival.end(), std::pair(lemma, HUGE_VALF));
        return it != adjectival.begin() && (--it)->first == lemma ? it->second : 0.0f;
    };
    for (std::uint32_t form = 0; form < totals.size(); ++form) {
        float score = 0.0f;
        for (const Relations::Reading& r : relations.ReadingsOf(form)) {
            float total = totals[r.lemma];
            if (total == kExcluded) {
                score = 0.0f;
                break;
            }
            if (!adjectival.empty() && Inflection::IsAdjectival(r.tags))
                total = std::max(total, participles(r.lemma));
            const bool noun = PosOf(r.tags) == kNoun || PosOf(r.tags) == kProper;
            if (inflection.subject && !noun)
                total *= weights.subjectNotNoun;
            else if ((inflection.head == kNoun && !noun) || (inflection.head == kAdjective && !Inflection::IsAdjectival(r.tags)))
                total *= weights.otherThanHead;
            if (total > 0.0f)
                score = std::max(score, inflection.AgreesWith(r.tags) ? total * weights.agreement : total);
        }
        scores[form] = std::max(scores[form], score);
    }
}

// Series of crossword conventions, which clues name by their kind ("Lettre grecque") or by
// a neighbour ("Avant omicron", "Entre bleu et jaune"): the grid forms of the words that
// name the kind (their beginnings), and the members in order as the list writes them, two
// spellings of one joined by '/'.
struct Series {
    std::string_view kinds;
    std::string_view members;
};
constexpr Series kSeries[] = {
    {"grec", "alpha b\xEAta gamma delta epsilon z\xEAta \xEAta th\xEAta iota kappa lambda mu nu ksi/xi omicron pi rh\xF4 "
             "sigma tau upsilon phi khi/chi psi om\xE9ga"},
    {"note solfege", "do/ut r\xE9 mi fa sol la si"},
    {"cardina", "nord est sud ouest"},
    {"arcenciel", "violet indigo bleu vert jaune orange rouge"},
};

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

// Adds `strength` to the members of the series the clue names, and to the neighbours of
// a member it names: the one before after "avant", "précède"..., the one after after
// "après", "suit"..., else both (the one between two members gets it twice).
void AddConventions(const std::vector<std::string>& texts, float strength, std::vector<float>& scores)
{
    std::vector<std::string> folded;
    for (const std::string& text : texts)
        folded.push_back(FoldForGrid(text));
    const auto said = [&](std::initializer_list<std::string_view> stems) {
        return std::any_of(folded.begin(), folded.end(), [&](const std::string& word) {
            return std::any_of(stems.begin(), stems.end(), [&](std::string_view stem) { return word.starts_with(stem); });
        });
    };
    const bool before = said({"avant", "preced"}), after = said({"apres", "suit", "suiv", "succed"});
    for (const Series& series : kSeries) {
        const std::vector<std::string_view> members = Split(series.members, ' ');
        const auto give = [&](std::size_t member, float amount) {
            for (const std::string_view spelling : Split(members[member], '/'))
                for (const std::uint32_t form : FormsNamed(std::string(spelling)))
                    if (g_wordList.Word(form) == spelling)
                        scores[form] += amount;
        };
        const std::vector<std::string_view> kinds = Split(series.kinds, ' ');
        if (std::any_of(folded.begin(), folded.end(), [&](const std::string& word) {
                return std::any_of(kinds.begin(), kinds.end(), [&](std::string_view kind) { return word.starts_with(kind); });
            }))
            for (std::size_t i = 0; i < members.size(); ++i)
                give(i, strength);
        for (std::size_t i = 0; i < members.size(); ++i) {
            bool named = false;
            for (const std::string_view spelling : Split(members[i], '/'))
                named = named || std::find(folded.begin(), folded.end(), FoldForGrid(spelling)) != folded.end();
            if (!named)
                continue;
            if (i > 0 && (before || !after))
                give(i - 1, strength);
            if (i + 1 < members.size() && (after || !before))
                give(i + 1, strength);
        }
    }
}

} // namespace

ClueRanking ClueRanking::Rank(std::string_view clue, const ClueWeights& weights)
{
    ClueRanking ranking;
    ranking.m_weights = weights;
    try {
        const std::vector<std::string> texts = ClueWords(clue);
        if (texts.empty())
            return ranking;
        if (!EnsureRelationsLoaded()) {
            ranking.m_status = Status::LoadFailed;
            return ranking;
        }
        const Relations& relations = LoadedRelations();
        const std::size_t wordCount = relations.WordCount();
        const std::vector<ClueWord> words = ReadClue(texts, relations);
        if (words.empty()) {
            ranking.m_status = Status::NoWordKnown;
            return ranking;
        }
        ranking.m_status = Status::Ranked;

        // Each clue word adds its rarity times the strength of its paths to a candidate.
        const Rarity rarity(relations, weights.plainRarity);
        std::vector<float> totals;
        {
            Paths paths(wordCount);
            std::vector<std::pair<std::uint32_t, float>> gains;
            std::vector<float> weightOf;
            for (const ClueWord& word : words) {
                AddPaths(word, relations, weights, rarity, paths);
                float weight = word.grammar ? 1.0f : 0.0f;
                for (const std::uint32_t lemma : word.lemmas)
                    weight = std::max(weight, rarity(lemma));
                // Read as "again", the word mostly points to the stem: its own paths (the
                // many lemmas defined as doing something again) weigh less.
                if (word.again)
                    weight *= weights.againWord;
                weightOf.push_back(weight);
                paths.MoveInto(gains, weight);
            }
            totals = paths.Totals(gains);
            AddRepetitions(words, weightOf, relations, weights, totals);
        }
        // A candidate that every definition uses is a weak answer, however it is reached.
        for (std::uint32_t lemma = 0; lemma < wordCount; ++lemma)
            if (totals[lemma] > 0.0f)
                totals[lemma] *= std::pow(rarity.Specific(lemma), weights.candidateRarity);

        // The clue's own words are no answer.
        std::vector<std::uint32_t> own;
        for (const ClueWord& word : words)
            own.insert(own.end(), word.lemmas.begin(), word.lemmas.end());
        std::sort(own.begin(), own.end());
        ranking.m_scores.assign(wordCount, 0.0f);
        ScoreForms(totals, relations, InflectionOf(words, texts, relations, weights), weights, own, ranking.m_scores);
        if (weights.convention > 0.0f)
            AddConventions(texts, weights.convention, ranking.m_scores);
        for (const ClueWord& word : words) {
            for (const std::uint32_t form : word.forms)
                ranking.m_scores[form] = 0.0f;
            for (const std::uint32_t lemma : word.lemmas)
                ranking.m_scores[lemma] = 0.0f;
        }
        for (std::uint32_t position = 0; position < wordCount; ++position)
            if (ranking.m_scores[position] > 0.0f)
                ranking.m_related.push_back(position);
        if (ranking.m_related.empty()) {
            ranking.m_scores.clear();
            return ranking;
        }

        // The most related long words, for the clippings of them (anar, anarchiste), ties
        // in list order: sorted a slice at a time, as few are needed (a fold may double a
        // letter, so words of 4 letters and more may fold to 7).
        std::vector<std::uint32_t> longer;
        for (const std::uint32_t position : ranking.m_related)
            if (2 * g_wordList.Word(position).size() >= 7)
                longer.push_back(position);
        const auto byScore = [&](std::uint32_t a, std::uint32_t b) {
            return ranking.m_scores[a] != ranking.m_scores[b] ? ranking.m_scores[a] > ranking.m_scores[b] : a < b;
        };
        for (std::size_t done = 0, slice = 2 * kClippedWords; done < longer.size() && ranking.m_longForms.size() < kClippedWords;
             done += slice, slice *= 2) {
            const std::size_t end = std::min(longer.size(), done + slice);
            std::partial_sort(longer.begin() + static_cast<std::ptrdiff_t>(done), longer.begin() + static_cast<std::ptrdiff_t>(end),
                              longer.end(), byScore);
            for (std::size_t i = done; i < end && ranking.m_longForms.size() < kClippedWords; ++i) {
                std::string form = FoldForGrid(g_wordList.Word(longer[i]));
                if (form.size() >= 7)
                    ranking.m_longForms.emplace_back(std::move(form), ranking.m_scores[longer[i]]);
            }
        }
        std::sort(ranking.m_longForms.begin(), ranking.m_longForms.end());
    } catch (const std::bad_alloc&) {
        ranking = ClueRanking();
        ranking.m_status = Status::OutOfMemory;
    } catch (const std::length_error&) {
        ranking = ClueRanking();
        ranking.m_status = Status::OutOfMemory;
    }
    return ranking;
}

std::size_t ClueRanking::Order(std::vector<std::uint32_t>& positions) const
{
    if (m_scores.empty())
        return 0;
    const Relations& relations = LoadedRelations();
    const auto commonness = [&](std::uint32_t position) -> std::uint32_t {
        return m_weights.commonness ? relations.Commonness(position) : 0;
    };

    // A match is related when it has a score or clips a related long word. The first three
    // cells of those words rule out most matches before a whole word is read; with the
    // counting sort below, a keystroke in the clue with '*' listed is painted after 41 ms
    // instead of 58, and the order's keys take 4 MB less (lexigril_bench_answers_list).
    // After a grid search the words' grid forms are there to read, not to fold again ('*'
    // ordered in 16 ms instead of 26, clue_bench).
    const auto startOf = [](std::string_view form) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(form[0]) << 16
                                          | static_cast<unsigned char>(form[1]) << 8 | static_cast<unsigned char>(form[2]));
    };
    std::vector<std::uint32_t> starts;
    for (const auto& [form, score] : m_longForms)
        starts.push_back(startOf(form));
    std::sort(starts.begin(), starts.end());
    const GridWords* const gridWords = BuiltGridWords();
    std::string folded;
    const auto clipped = [&](std::uint32_t position) {
        std::string_view form;
        if (gridWords) {
            form = gridWords->Word(position);
            if (form.size() >= 3 && !std::binary_search(starts.begin(), starts.end(), startOf(form)))
                return 0.0f;
        } else {
            const std::string_view word = g_wordList.Word(position);
            folded.resize(2 * std::min<std::size_t>(word.size(), 3));
            folded.resize(FoldForGrid(word.substr(0, 3), folded.data()));
            if (folded.size() == 3 && !std::binary_search(starts.begin(), starts.end(), startOf(folded)))
                return 0.0f;
            folded.resize(2 * word.size());
            folded.resize(FoldForGrid(word, folded.data()));
            form = folded;
        }
        float score = 0.0f;
        if (form.size() < 3)
            return score;
        auto it = std::lower_bound(m_longForms.begin(), m_longForms.end(), form,
                                   [](const auto& entry, std::string_view text) { return entry.first < text; });
        for (; it != m_longForms.end() && it->first.starts_with(form); ++it)
            if (it->first.size() >= form.size() + 3)
                score = std::max(score, it->second * m_weights.clipping);
        return score;
    };

    // The related words apart, with their keys; the others marked, a bit a word of the list.
    struct Key {
        float score;
        std::uint32_t commonness;
        std::uint32_t position;
    };
    std::vector<Key> related;
    std::vector<std::uint64_t> other(m_scores.size() / 64 + 1, 0);
    std::size_t others = 0;
    for (const std::uint32_t position : positions) {
        float score = m_scores[position];
        if (score == 0.0f && m_weights.clipping > 0.0f && !m_longForms.empty())
            score = clipped(position);
        if (score > 0.0f) {
            related.push_back({score, commonness(position), position});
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

    // The others by commonness, the more common first, ties in list order: a counting sort
    // over the marks, written back into `positions` (no second array of the matches' size:
    // 1.9 MB less at the peak with '*' ordered, lexigril_bench_answers_list --memory clue).
    const auto eachOther = [&](auto take) {
        for (std::size_t block = 0; block < other.size(); ++block)
            for (std::uint64_t bits = other[block]; bits != 0; bits &= bits - 1)
                take(static_cast<std::uint32_t>(block * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
    };
    constexpr std::uint32_t kMostCommon = 0xFFFF;
    std::vector<std::uint32_t> firstOf(kMostCommon + 2, 0);
    eachOther([&](std::uint32_t position) { ++firstOf[kMostCommon - commonness(position) + 1]; });
    for (std::size_t c = 1; c < firstOf.size(); ++c)
        firstOf[c] += firstOf[c - 1];
    positions.resize(related.size() + others);
    for (std::size_t i = 0; i < related.size(); ++i)
        positions[i] = related[i].position;
    eachOther([&](std::uint32_t position) {
        positions[related.size() + firstOf[kMostCommon - commonness(position)]++] = position;
    });
    return related.size();
}

std::string RankedCountText(std::size_t count, std::size_t related)
{
    static constexpr std::string_view kTail = " \xE0 la d\xE9" "finition";
    if (related == 0)
        return count == 0 ? "Aucun mot li\xE9" + std::string(kTail) : MatchCountText(count) + ". Aucun mot li\xE9" + std::string(kTail);
    if (related == count)
        return MatchCountText(count) + (count == 1 ? " li\xE9" : " li\xE9s") + std::string(kTail);
    return MatchCountText(count) + ", dont " + MatchCountText(related).substr(0, MatchCountText(related).rfind(' '))
        + (related == 1 ? " li\xE9" : " li\xE9s") + std::string(kTail);
}
