#include "search/clue_reading.h"

#include "search/forms.h"
#include "search/grid.h"
#include "wordlist/word_list.h"

#include <algorithm>
#include <iterator>

namespace clue {

namespace {

using namespace word_tags;

// Enough words for any clue; the rest of a longer text is not read.
constexpr std::size_t kMostTokens = 64;

bool IsApostrophe(unsigned char c) { return c == '\'' || c == 0x92; }

// Every word of a clue in order, lower case, elided articles dropped, one letter words too.
std::vector<std::string> Tokens(std::string_view clue)
{
    static constexpr std::string_view kElided[] = {"l", "d", "qu", "n", "s", "j", "m", "t", "c", "jusqu", "lorsqu", "puisqu"};
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < clue.size() && words.size() < kMostTokens) {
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
        words.push_back(std::move(word));
    }
    return words;
}

// Determiners after which a word that may be a function word is a noun (un point, le car).
bool IsDeterminer(const std::string& word)
{
    static constexpr std::string_view kDeterminers[] = {
        "le", "la", "les", "un", "une", "du", "des", "ce", "cet", "cette", "ces", "mon", "ton", "son",
        "ma", "ta", "sa", "mes", "tes", "ses", "notre", "votre", "leur", "nos", "vos", "leurs", "au", "aux"};
    return std::find(std::begin(kDeterminers), std::end(kDeterminers), word) != std::end(kDeterminers);
}

// Whether the word at `at` says that the answer does once more what the rest of the clue
// says: encore, derechef, de nouveau, à nouveau, une nouvelle fois, or nouveau before the
// noun it qualifies (Nouvelle lecture, Nouvel examen). A nouvelle after its adjective or
// before a little word is a story (Courte nouvelle, Nouvelle de Maupassant), and a word
// that begins so is no other word (nouveauté).
bool SaysAgain(const std::vector<std::string>& tokens, std::size_t at)
{
    const std::string folded = FoldForGrid(tokens[at]);
    const std::string before = at > 0 ? FoldForGrid(tokens[at - 1]) : std::string();
    const std::string after = at + 1 < tokens.size() ? FoldForGrid(tokens[at + 1]) : std::string();
    if (folded == "encore" || folded == "derechef")
        return true;
    if (folded == "autre")
        return after == "fois";
    if (folded != "nouveau" && folded != "nouvel" && folded != "nouvelle")
        return false;
    if (folded == "nouveau" && (before == "de" || before == "a"))
        return true;
    return after.size() > 3 && (at == 0 || IsDeterminer(tokens[at - 1]));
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

// The subject pronouns a clue may name its answer by ("Elle borde le lit": a noun,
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

} // namespace

bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7)
        || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

std::vector<std::string> Words(std::string_view clue)
{
    std::vector<std::string> words;
    for (std::string& word : Tokens(clue))
        if (word.size() > 1 && std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(std::move(word));
    return words;
}

std::vector<std::uint32_t> FormsNamed(const std::string& word)
{
    if (word.find_first_of("#?.*") != std::string::npos)
        return {};
    std::vector<std::uint32_t> found = FormsOfGridForm(FoldForGrid(word)), exact;
    for (const std::uint32_t position : found)
        if (LowerText(g_wordList.Word(position)) == word)
            exact.push_back(position);
    return exact.empty() ? found : exact;
}

std::vector<std::uint32_t> FormsOfGridForm(const std::string& grid)
{
    if (grid.empty() || !EnsureWordListLoaded())
        return {};
    static const GridForms forms(g_wordList);
    std::vector<std::uint32_t> found;
    forms.Find(grid, found);
    return found;
}

std::vector<Word> Read(std::string_view clue, const Relations& relations)
{
    const std::vector<std::string> tokens = Tokens(clue);
    std::vector<Word> words;
    std::vector<std::vector<std::uint32_t>> adjectival; // by word, the lemmas it is an adjective of
    bool opened = false;                                // a word of two letters or more was read
    for (std::size_t t = 0; t < tokens.size() && words.size() < kMostWords; ++t) {
        const std::string& text = tokens[t];
        if (text.size() < 2 || std::any_of(words.begin(), words.end(), [&](const Word& w) { return w.text == text; }))
            continue;
        const bool first = !opened;
        opened = true;
        Word word;
        word.text = text;
        word.grammar = GrammarClass(text);
        word.again = SaysAgain(tokens, t);
        word.first = first;
        word.forms = FormsNamed(text);
        bool function = false;
        std::vector<std::uint32_t> adjectiveOf;
        for (const std::uint32_t form : word.forms)
            for (const Relations::Reading& r : relations.ReadingsOf(form)) {
                if (PosOf(r.tags) == kFunction) {
                    function = true;
                    continue;
                }
                word.readings.push_back(r);
                word.lemmas.push_back(r.lemma);
                if (Inflection::IsAdjectival(r.tags))
                    adjectiveOf.push_back(r.lemma);
            }
        // A word that may be a function word says something only where it stands as a
        // noun: after a determiner, or opening the clue alone or before de (Vers de douze
        // syllabes; not Entre bleu et jaune, Pour le...).
        const std::string next = t + 1 < tokens.size() ? tokens[t + 1] : std::string();
        const bool opens = t == 0 && (next.empty() || next == "de" || next == "d" || next == "du" || next == "des");
        const bool content = !function || (!IsDeterminer(text) && (opens || (t > 0 && IsDeterminer(tokens[t - 1]))));
        if (content && !(function && word.readings.empty())) {
            word.lemmas.insert(word.lemmas.end(), word.forms.begin(), word.forms.end());
        } else {
            word.readings.clear();
            word.lemmas.clear();
            adjectiveOf.clear();
        }
        if (!word.lemmas.empty() || word.grammar) {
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
    for (Word& word : words) {
        std::sort(word.lemmas.begin(), word.lemmas.end());
        word.lemmas.erase(std::unique(word.lemmas.begin(), word.lemmas.end()), word.lemmas.end());
    }
    return words;
}

bool Inflection::IsConjugated(std::uint32_t tags) { return PosOf(tags) == kVerb && (MoodsOf(tags) & ~kParticiples); }

bool Inflection::IsAdjectival(std::uint32_t tags)
{
    return PosOf(tags) == kAdjective || (PosOf(tags) == kVerb && (MoodsOf(tags) & kPastParticiple));
}

bool Inflection::AgreesWith(std::uint32_t tags) const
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

bool Inflection::OtherKind(std::uint32_t tags) const
{
    const bool noun = PosOf(tags) == kNoun || PosOf(tags) == kProper;
    return (subject && !noun) || (head == kNoun && !noun) || (head == kAdjective && !IsAdjectival(tags));
}

Inflection InflectionOf(const std::vector<Word>& words, const std::vector<std::string>& texts, const Relations& relations)
{
    Inflection wanted;
    if (!texts.empty() && SubjectOf(texts.front(), wanted))
        return wanted;
    for (const Word& word : words) {
        // A word that is also a form of a rarer verb (plume, plumer) is read as the noun
        // or adjective.
        float verbal = 0.0f, other = 0.0f;
        for (const Relations::Reading& r : word.readings) {
            float& use = Inflection::IsConjugated(r.tags) ? verbal : other;
            use = std::max(use, static_cast<float>(relations.LemmaCommonness(r.lemma)) + 1.0f);
        }
        const bool conjugated = !(other > 0.0f && verbal < other);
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

} // namespace clue
