#include "search/clue_why.h"

#include "search/crossword.h"
#include "search/grid.h"
#include "search/search.h"
#include "wordlist/word_list.h"

#include <algorithm>
#include <limits>
#include <new>
#include <span>
#include <stdexcept>

namespace clue {

namespace {

using namespace word_tags;

constexpr std::string_view kOpen = "\xAB ", kClose = " \xBB";
constexpr char kEllipsis = '\x85';

// The lemmas a form stands for in the relations: its readings', and itself when it is no
// lemma (a participle the thesaurus lists), as the ranking gathers a form's features.
std::vector<std::uint32_t> KeysOf(std::uint32_t form, const Relations& relations)
{
    std::vector<std::uint32_t> keys;
    if (!relations.IsLemma(form))
        keys.push_back(form);
    for (const Relations::Reading& r : relations.ReadingsOf(form))
        keys.push_back(r.lemma);
    return keys;
}

bool Holds(const std::vector<std::uint32_t>& keys, std::uint32_t word)
{
    return std::find(keys.begin(), keys.end(), word) != keys.end();
}

// The class a definition gives a key, the lowest (the genus is 0), or kClasses when none
// of the definition's words is `used`.
unsigned ClassOfUse(std::span<const std::uint32_t> definition, std::uint32_t used)
{
    unsigned cls = Relations::kClasses;
    for (const std::uint32_t packed : definition)
        if (Relations::WordOf(packed) == used)
            cls = std::min(cls, Relations::ClassOf(packed));
    return cls;
}

std::string ListWord(std::uint32_t position) { return std::string(g_wordList.Word(position)); }

// "de joyau", "d'arbre".
std::string Of(std::string_view word)
{
    const std::string grid = FoldForGrid(word);
    const bool vowel = !grid.empty() && std::string_view("aeiouy").find(grid.front()) != std::string_view::npos;
    return (vowel ? "d'" : "de ") + std::string(word);
}

// `head`, the text in French quotes, then `tail`: the text cut after a word, with an
// ellipsis, when the whole would be longer than kLongestReason.
std::string Quoting(std::string_view head, std::string_view text, std::string_view tail = {})
{
    const std::size_t frame = head.size() + kOpen.size() + kClose.size() + tail.size();
    std::string quoted(text);
    if (frame + quoted.size() > kLongestReason) {
        const std::size_t room = kLongestReason > frame + 1 ? kLongestReason - frame - 1 : 0;
        std::size_t cut = quoted.rfind(' ', room);
        if (cut == std::string::npos || cut == 0)
            cut = room;
        quoted.resize(cut);
        quoted += kEllipsis;
    }
    return std::string(head) + std::string(kOpen) + quoted + std::string(kClose) + std::string(tail);
}

// What a function word of the class a grammar term names is.
std::string_view FunctionName(unsigned function)
{
    switch (function) {
    case kPossessive: return "d\xE9terminant possessif";
    case kDemonstrative: return "d\xE9terminant d\xE9monstratif";
    case kRelative: return "pronom relatif";
    case kPersonal: return "pronom personnel";
    default: return "mot grammatical";
    }
}

} // namespace

Reasons::Reasons(std::string_view clue)
{
    try {
        // The clue as the line quotes it: its blanks squeezed.
        for (const char c : clue) {
            const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\xA0';
            if (!blank)
                m_clue += c;
            else if (!m_clue.empty() && m_clue.back() != ' ')
                m_clue += ' ';
        }
        while (!m_clue.empty() && m_clue.back() == ' ')
            m_clue.pop_back();
        m_texts = Words(m_clue);
        if (m_texts.empty() || !EnsureRelationsLoaded())
            return;
        for (Word& word : Read(m_clue, LoadedRelations())) {
            std::string typed = Typed(word.text);
            m_words.push_back({std::move(word), std::move(typed)});
        }
    } catch (const std::bad_alloc&) {
        m_words.clear();
    } catch (const std::length_error&) {
        m_words.clear();
    }
}

// A clue word, lower case as clue::Words gives it, as the clue writes it: the first run
// of the clue equal to it but for case, between two non-letters.
std::string Reasons::Typed(std::string_view lower) const
{
    const auto isLetter = [](char c) { return IsLetter(static_cast<unsigned char>(c)); };
    const auto same = [](char a, char b) { return a == b || (a == '\'' && b == '\x92'); };
    for (std::size_t at = 0; at + lower.size() <= m_clue.size(); ++at) {
        if (at > 0 && isLetter(m_clue[at - 1]))
            continue;
        const std::size_t end = at + lower.size();
        if (end < m_clue.size() && isLetter(m_clue[end]))
            continue;
        bool equal = true;
        for (std::size_t i = 0; equal && i < lower.size(); ++i)
            equal = same(lower[i], LowerLetter(m_clue[at + i]));
        if (equal)
            return m_clue.substr(at, lower.size());
    }
    return std::string(lower);
}

std::string Reasons::Line(const ClueRanking& ranking, std::uint32_t position) const
{
    if (!ranking.IsRelated(position))
        return {};
    try {
        return LineOf(ranking, ranking.StrongestFeature(position), position);
    } catch (const std::bad_alloc&) {
        return {};
    } catch (const std::length_error&) {
        return {};
    }
}

std::string Reasons::LineOf(const ClueRanking& ranking, unsigned feature, std::uint32_t position) const
{
    // A ranking that relates words had the relations loaded.
    if (!EnsureRelationsLoaded())
        return Quoting("li\xE9 \xE0 ", m_clue);
    const Relations* relations = &LoadedRelations();
    const Crossword* crossword = EnsureCrosswordLoaded() ? &LoadedCrossword() : nullptr;
    const std::vector<std::uint32_t> keys = KeysOf(position, *relations);
    const std::string word = ListWord(position);
    // `head`, then a synonym of a clue word for which `uses(synonym, key)` holds for a key
    // of the word, and which clue word's; empty when there is none.
    const auto throughSynonym = [&](std::string_view head, auto uses) -> std::string {
        for (const Said& said : m_words)
            for (const std::uint32_t lemma : said.word.lemmas)
                for (const std::uint32_t synonym : relations->SynonymsOf(lemma))
                    if (std::any_of(keys.begin(), keys.end(), [&](std::uint32_t key) { return uses(synonym, key); }))
                        return Quoting(head, ListWord(synonym), ", synonyme " + Of(said.typed));
        return {};
    };

    switch (feature) {
    case kSynonym:
        for (const Said& said : m_words)
            for (const std::uint32_t lemma : said.word.lemmas)
                for (const std::uint32_t synonym : relations->SynonymsOf(lemma))
                    if (Holds(keys, synonym))
                        return "synonyme " + Of(said.typed);
        break;
    case kSecondSynonym: {
        // Of the synonyms in between, the most common names the path best.
        const Said* through = nullptr;
        std::uint32_t between = 0, most = 0;
        for (const Said& said : m_words)
            for (const std::uint32_t lemma : said.word.lemmas)
                for (const std::uint32_t synonym : relations->SynonymsOf(lemma)) {
                    const auto further = relations->SynonymsOf(synonym);
                    if (std::any_of(further.begin(), further.end(), [&](std::uint32_t w) { return Holds(keys, w); })
                        && (!through || relations->LemmaCommonness(synonym) > most)) {
                        through = &said;
                        between = synonym;
                        most = relations->LemmaCommonness(synonym);
                    }
                }
        if (!through)
            break;
        const std::string line = "synonyme d'un synonyme " + Of(through->typed);
        const std::string named = line + " (" + ListWord(between) + ")";
        return named.size() <= kLongestReason ? named : line;
    }
    case kDefinedBy:
        // The clue word's definition uses the word, or a synonym's does.
        for (const Said& said : m_words)
            for (const std::uint32_t lemma : said.word.lemmas)
                for (const std::uint32_t key : keys)
                    if (ClassOfUse(relations->DefinitionOf(lemma), key) < Relations::kClasses)
                        return Quoting("dans la d\xE9" "finition de ", said.typed, " (Littr\xE9)");
        if (std::string line = throughSynonym("dans la d\xE9" "finition de ", [&](std::uint32_t synonym, std::uint32_t key) {
                return ClassOfUse(relations->DefinitionOf(synonym), key) < Relations::kClasses;
            });
            !line.empty())
            return line;
        break;
    case kDefiningUse: {
        // The word's definition uses clue words (its genus one of them: defined by them),
        // or a synonym of one.
        std::string used;
        unsigned best = Relations::kClasses;
        for (const Said& said : m_words) {
            unsigned cls = Relations::kClasses;
            for (const std::uint32_t lemma : said.word.lemmas)
                for (const std::uint32_t key : keys)
                    cls = std::min(cls, ClassOfUse(relations->DefinitionOf(key), lemma));
            if (cls < Relations::kClasses) {
                used += (used.empty() ? "" : " ") + said.typed;
                best = std::min(best, cls);
            }
        }
        if (best == 0)
            return Quoting("d\xE9" "fini par ", used, " (Littr\xE9)");
        if (!used.empty())
            return Quoting("sa d\xE9" "finition emploie ", used);
        if (std::string line = throughSynonym("sa d\xE9" "finition emploie ", [&](std::uint32_t synonym, std::uint32_t key) {
                return ClassOfUse(relations->DefinitionOf(key), synonym) < Relations::kClasses;
            });
            !line.empty())
            return line;
        break;
    }
    case kKin: {
        // A kind of a kind of the clue word: the word's genus is defined by it.
        for (const Said& said : m_words)
            for (const std::uint32_t key : keys)
                for (const std::uint32_t packed : relations->DefinitionOf(key)) {
                    const std::uint32_t genus = Relations::WordOf(packed);
                    if (Relations::ClassOf(packed) != 0)
                        continue;
                    for (const std::uint32_t lemma : said.word.lemmas)
                        if (ClassOfUse(relations->DefinitionOf(genus), lemma) <= 1)
                            return Quoting("sorte " + Of(ListWord(genus)) + ", d\xE9" "fini par ", said.typed);
                }
        // Defined like the clue word: the rarest word both definitions use.
        const Said* like = nullptr;
        std::uint32_t shared = 0, fewest = std::numeric_limits<std::uint32_t>::max();
        for (const Said& said : m_words)
            for (const std::uint32_t lemma : said.word.lemmas)
                for (const std::uint32_t packed : relations->DefinitionOf(lemma)) {
                    const std::uint32_t used = Relations::WordOf(packed);
                    if (relations->UseCount(used) >= fewest)
                        continue;
                    for (const std::uint32_t key : keys)
                        if (ClassOfUse(relations->DefinitionOf(key), used) < Relations::kClasses) {
                            like = &said;
                            shared = used;
                            fewest = relations->UseCount(used);
                        }
                }
        if (like)
            return Quoting("d\xE9" "fini comme ", like->typed, " (" + ListWord(shared) + ")");
        break;
    }
    case kAgain: {
        // re- (r- before a vowel, res- before an s) and a stem, in the word or another
        // form of its lemma (renouvelé: renouvelle): the stem a clue word, or else a word
        // the clue points to.
        std::vector<std::string> stems;
        const auto addStems = [&](std::string_view spelling) {
            const std::string grid = FoldForGrid(spelling);
            for (const std::size_t prefix : {std::size_t{2}, std::size_t{1}, std::size_t{3}})
                if (grid.size() >= prefix + 3 && grid.starts_with(std::string_view("res").substr(0, prefix)))
                    stems.push_back(grid.substr(prefix));
        };
        addStems(word);
        for (const std::uint32_t key : keys)
            for (const std::uint32_t form : relations->FormsOf(key))
                addStems(g_wordList.Word(form));
        for (const std::string& stem : stems)
            for (const std::string& text : m_texts)
                if (FoldForGrid(text) == stem)
                    return Quoting("re- devant ", Typed(text));
        for (const std::string& stem : stems)
            for (const std::uint32_t form : FormsOfGridForm(stem))
                if (ranking.Score(form) > 0.0f)
                    return Quoting("re- devant ", ListWord(form));
        break;
    }
    case kConvention:
        if (const std::string_view name = SeriesName(word); !name.empty())
            return std::string(name);
        break;
    case kGrammar:
        // A function word of the class the clue names, or a form of its lemma (tons: ton).
        for (const Said& said : m_words)
            if (said.word.grammar)
                return std::string(FunctionName(said.word.grammar));
        break;
    case kClipping: {
        // The beginning of a clue word, or else of the most related long word.
        const std::string grid = FoldForGrid(word);
        for (const std::string& text : m_texts)
            if (const std::string folded = FoldForGrid(text); folded.size() >= grid.size() + 3 && folded.starts_with(grid))
                return Quoting("abr\xE8ge ", Typed(text));
        std::vector<std::uint32_t> longer;
        FindMatchPositions(grid + "##*", MatchMode::Grid, longer);
        const auto strongest = std::max_element(longer.begin(), longer.end(), [&](std::uint32_t a, std::uint32_t b) {
            return ranking.Score(a) < ranking.Score(b);
        });
        if (strongest != longer.end() && ranking.Score(*strongest) > 0.0f)
            return Quoting("abr\xE8ge ", ListWord(*strongest));
        break;
    }
    case kKnownAnswer:
        return Quoting("r\xE9ponse connue de ", m_clue);
    case kAssociated: {
        // The clue word whose known clues give the word most often.
        const std::string* best = nullptr;
        float most = 0.0f;
        if (crossword)
            for (const std::string& text : m_texts)
                for (const auto& [answer, share] : crossword->Associated(FoldForGrid(text)))
                    if (answer == position && share > most) {
                        best = &text;
                        most = share;
                    }
        if (best)
            return Quoting("r\xE9ponse des grilles \xE0 ", Typed(*best));
        break;
    }
    default:
        // No feature of the clue's stands out: the word's priors carried it.
        if (crossword && (crossword->GridCount(position) > 0 || crossword->CrosswordeseCount(position) > 0))
            return "mot fr\xE9quent des grilles";
        break;
    }
    // The link cannot be followed again (the clue was read otherwise): the clue itself.
    return Quoting("li\xE9 \xE0 ", m_clue);
}

std::string WhyRelated(const ClueRanking& ranking, std::string_view clue, std::uint32_t position)
{
    return Reasons(clue).Line(ranking, position);
}

} // namespace clue
