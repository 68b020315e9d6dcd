#pragma once
// What the words of the list mean to each other, for ranking matches by a clue: each
// form's lemmas with the tags of that reading, each lemma's synonyms, and the lemmas that
// each headword's definitions use, weighted by where they stand. Every word is named by
// its position in the word list. The file (tools/build_relations.py) is a header
//   "LXREL\0\2\0", word count, body length, CRC-32 of the body (three little-endian u32)
// and the body as one zlib stream: the sections FORM, SYNS and DEFS of varints (SYNS and
// DEFS have at most 65,535 rows each).
// Loaded once, after the word list, from the embedded resource FICHIERS/RELATIONS.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The tags of a reading, as the file packs them in 28 bits.
namespace word_tags {
enum Pos : unsigned { kNoPos = 0, kNoun = 1, kAdjective = 2, kVerb = 3, kAdverb = 4, kFunction = 5, kProper = 6, kInterjection = 7 };
enum Gender : unsigned { kNoGender = 0, kMasculine = 1, kFeminine = 2, kEpicene = 3 };
enum Number : unsigned { kNoNumber = 0, kSingular = 1, kPlural = 2, kInvariable = 3 };
// The moods and tenses of a verb form, a bit each (one form may be several: il aime is
// present indicative and subjunctive); the other bits are the finite and infinitive forms.
enum Mood : unsigned {
    kInfinitive = 1u << 0, kPresentParticiple = 1u << 1, kPastParticiple = 1u << 2, kPresent = 1u << 3,
    kImperfect = 1u << 4, kSimplePast = 1u << 5, kFuture = 1u << 6, kConditional = 1u << 7,
    kPresentSubjunctive = 1u << 8, kImperfectSubjunctive = 1u << 9, kImperative = 1u << 10,
};
inline constexpr unsigned kParticiples = kPresentParticiple | kPastParticiple;
// Its persons, a bit each from the first singular (1) to the third plural (32).
// Class of a function word: 1 possessive determiner, 2 demonstrative, 3 relative pronoun,
// 4 personal pronoun, 5 demonstrative pronoun, 6 interrogative, 7 preposition,
// 8 other determiner or indefinite, 9 conjunction.
enum Function : unsigned { kPossessive = 1, kDemonstrative = 2, kRelative = 3, kPersonal = 4 };

inline unsigned PosOf(std::uint32_t tags) { return tags & 7u; }
inline unsigned GenderOf(std::uint32_t tags) { return (tags >> 3) & 3u; }
inline unsigned NumberOf(std::uint32_t tags) { return (tags >> 5) & 3u; }
inline unsigned MoodsOf(std::uint32_t tags) { return (tags >> 7) & 0x7FFu; }
inline unsigned PersonsOf(std::uint32_t tags) { return (tags >> 18) & 0x3Fu; }
inline unsigned FunctionOf(std::uint32_t tags) { return (tags >> 24) & 15u; }
} // namespace word_tags

class Relations {
public:
    struct Reading {
        std::uint32_t lemma;
        std::uint32_t tags; // word_tags
    };
    // A definition's word: its lemma's position and its weight class (0 the genus of the
    // first sense, weighs most; 4 the least).
    static std::uint32_t WordOf(std::uint32_t packed) { return packed >> 3; }
    static unsigned ClassOf(std::uint32_t packed) { return packed & 7u; }
    static constexpr unsigned kClasses = 5;

    // Rows of values for a few of the words: each word's row number (0 for none), each
    // row's start.
    struct Rows {
        static constexpr std::size_t kMost = 0xFFFF;
        std::vector<std::uint32_t> values;
        std::vector<std::uint32_t> start;
        std::vector<std::uint16_t> row;
        std::span<const std::uint32_t> Of(std::uint32_t word) const
        {
            if (word >= row.size() || row[word] == 0)
                return {};
            return std::span<const std::uint32_t>(values).subspan(start[row[word] - 1u], start[row[word]] - start[row[word] - 1u]);
        }
    };

    // Reads a whole relation file for a list of `wordCount` words. False, and nothing
    // kept, when the file is damaged, truncated or made for another list. May throw
    // std::bad_alloc.
    bool Load(std::span<const unsigned char> file, std::size_t wordCount);
    bool Loaded() const { return m_wordCount != 0; }
    std::size_t WordCount() const { return m_wordCount; }

    // The readings of a form; empty when the list knows no lemma for it (it is then its own).
    std::span<const Reading> ReadingsOf(std::uint32_t form) const { return Row(m_readings, m_readingStart, form); }
    // The forms whose readings name this lemma, in list order. The ranking does without
    // them; they are gathered on the first call (not to be made from two threads at once).
    std::span<const std::uint32_t> FormsOf(std::uint32_t lemma) const;
    // Whether some form's reading names this word as its lemma.
    bool IsLemma(std::uint32_t word) const { return word < m_wordCount && (m_lemmaBits[word / 64] >> (word % 64) & 1u); }
    std::span<const std::uint32_t> SynonymsOf(std::uint32_t lemma) const { return m_synonyms.Of(lemma); }
    // The packed words of a headword's definitions, by position.
    std::span<const std::uint32_t> DefinitionOf(std::uint32_t lemma) const { return m_definitions.Of(lemma); }
    // Every headword that has a definition, in list order.
    std::span<const std::uint32_t> Headwords() const { return m_headwords; }
    // How many headwords' definitions use this lemma.
    std::uint32_t UseCount(std::uint32_t lemma) const { return m_useCount[lemma]; }

private:
    template <typename T>
    static std::span<const T> Row(const std::vector<T>& items, const std::vector<std::uint32_t>& start, std::uint32_t at)
    {
        if (at + 1 >= start.size())
            return {};
        return std::span<const T>(items).subspan(start[at], start[at + 1] - start[at]);
    }
    bool ParseForms(std::span<const unsigned char> bytes, std::size_t wordCount);
    bool ParseSynonyms(std::span<const unsigned char> bytes, std::size_t wordCount);
    bool ParseDefinitions(std::span<const unsigned char> bytes, std::size_t wordCount);

    std::size_t m_wordCount = 0;
    std::vector<Reading> m_readings;
    std::vector<std::uint32_t> m_readingStart;
    std::vector<std::uint64_t> m_lemmaBits;
    mutable std::vector<std::uint32_t> m_forms;
    mutable std::vector<std::uint32_t> m_formStart;
    Rows m_synonyms;
    Rows m_definitions;
    std::vector<std::uint32_t> m_headwords;
    std::vector<std::uint16_t> m_useCount;
};

// The process-wide relations of g_wordList, loaded from the embedded resource on the
// first call (after the word list). True when they are ready; false when the list or the
// relations cannot be loaded (the next call tries again). May throw std::bad_alloc.
bool EnsureRelationsLoaded();
const Relations& LoadedRelations();
