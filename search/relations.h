#pragma once
// What the words of the list mean to each other, for ranking matches by a clue: each
// form's lemmas with the tags of that reading, each lemma's synonyms, and the lemmas that
// each headword's definitions use, weighted by where they stand. Every word is named by
// its position in the word list. The file (tools/build_relations.py) is a header
//   "LXREL\0\2\0", word count, body length, CRC-32 of the body (three little-endian u32)
// and the body as one zlib stream: the sections FORM, SYNS and DEFS of varints (SYNS and
// DEFS have a row for some of the words; the readings use at most 256 sets of tags, for a
// list of fewer than 2^24 words).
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

class RelationsSection;

class Relations {
public:
    struct Reading {
        std::uint32_t lemma;
        std::uint32_t tags; // word_tags
    };
    // A form's readings. Each is kept in four bytes, its lemma and the number of its tags
    // among the few hundred sets the list uses: 2 MB less than the readings whole.
    class Readings {
    public:
        class Iterator {
        public:
            using value_type = Reading;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            Iterator(const std::uint32_t* at, const std::uint32_t* tags) : m_at(at), m_tags(tags) {}
            Reading operator*() const { return {*m_at & kLemmaMask, m_tags[*m_at >> kLemmaBits]}; }
            Iterator& operator++()
            {
                ++m_at;
                return *this;
            }
            Iterator operator++(int)
            {
                Iterator was = *this;
                ++m_at;
                return was;
            }
            bool operator==(const Iterator& other) const { return m_at == other.m_at; }

        private:
            const std::uint32_t* m_at = nullptr;
            const std::uint32_t* m_tags = nullptr;
        };
        Readings() = default;
        Readings(std::span<const std::uint32_t> packed, const std::uint32_t* tags) : m_packed(packed), m_tags(tags) {}
        Iterator begin() const { return {m_packed.data(), m_tags}; }
        Iterator end() const { return {m_packed.data() + m_packed.size(), m_tags}; }
        std::size_t size() const { return m_packed.size(); }
        bool empty() const { return m_packed.empty(); }
        Reading operator[](std::size_t i) const { return *Iterator(m_packed.data() + i, m_tags); }
        Reading front() const { return (*this)[0]; }

    private:
        std::span<const std::uint32_t> m_packed;
        const std::uint32_t* m_tags = nullptr;
    };
    // A packed reading: its lemma in the low bits, the number of its tag set above them.
    static constexpr unsigned kLemmaBits = 24;
    static constexpr std::uint32_t kLemmaMask = (1u << kLemmaBits) - 1;
    static constexpr std::size_t kMostTagSets = 256;
    // A definition's word: its lemma's position and its weight class (0 the genus of the
    // first sense, weighs most; 4 the least).
    static std::uint32_t WordOf(std::uint32_t packed) { return packed >> 3; }
    static unsigned ClassOf(std::uint32_t packed) { return packed & 7u; }
    static constexpr unsigned kClasses = 5;

    // The set bits of a 64-bit word. std::popcount is a call into libgcc on the x86-64
    // baseline (no POPCNT instruction); inline, the relations load about 5 ms sooner
    // (CLUE_BENCH_LOADS=1 clue_bench: 96 against 100 ms, 122 against 131 on a busier machine).
    static constexpr unsigned Ones(std::uint64_t x)
    {
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return static_cast<unsigned>((x * 0x0101010101010101u) >> 56);
    }
    // Which of the words have something, numbered in list order: a bit a word, and how
    // many bits are set before each 64 of them. A tenth of the memory of a number a word
    // (two 16-bit numbers a word were 1.9 MB of the relations' 16 MB).
    struct Sparse {
        std::vector<std::uint64_t> bits;
        std::vector<std::uint32_t> before;
        // 1 + the number of `word` among the words that have something; 0 when it has nothing.
        std::uint32_t Of(std::uint32_t word) const
        {
            if (word / 64 >= bits.size())
                return 0;
            const std::uint64_t block = bits[word / 64];
            const std::uint64_t below = block & ((std::uint64_t{1} << (word % 64)) - 1);
            return (block >> (word % 64) & 1u) ? before[word / 64] + Ones(below) + 1 : 0;
        }
        void Reset(std::size_t wordCount) { bits.assign(wordCount / 64 + 1, 0); }
        void Set(std::uint32_t word) { bits[word / 64] |= std::uint64_t{1} << (word % 64); }
        // Counts the bits once all are set; returns how many words have something.
        std::uint32_t Count()
        {
            before.resize(bits.size());
            std::uint32_t count = 0;
            for (std::size_t i = 0; i < bits.size(); ++i) {
                before[i] = count;
                count += Ones(bits[i]);
            }
            return count;
        }
    };
    // Rows of values for a few of the words: which words have one, each row's start.
    struct Rows {
        std::vector<std::uint32_t> values;
        std::vector<std::uint32_t> start;
        Sparse heads;
        std::span<const std::uint32_t> Of(std::uint32_t word) const
        {
            const std::uint32_t row = heads.Of(word);
            if (row == 0)
                return {};
            return std::span<const std::uint32_t>(values).subspan(start[row - 1u], start[row] - start[row - 1u]);
        }
    };

    // Reads a whole relation file for a list of `wordCount` words. False, and nothing
    // kept, when the file is damaged, truncated or made for another list. May throw
    // std::bad_alloc.
    bool Load(std::span<const unsigned char> file, std::size_t wordCount);
    bool Loaded() const { return m_wordCount != 0; }
    std::size_t WordCount() const { return m_wordCount; }

    // The readings of a form; empty when the list knows no lemma for it (it is then its own).
    Readings ReadingsOf(std::uint32_t form) const
    {
        if (form >= m_wordCount)
            return {};
        const std::uint32_t start = ReadingStart(form), end = ReadingStart(form + 1);
        return {std::span<const std::uint32_t>(m_readings).subspan(start, end - start), m_tagSets.data()};
    }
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
    // How common a lemma is: how many definitions use it and how many synonyms it has.
    std::uint32_t LemmaCommonness(std::uint32_t lemma) const
    {
        return UseCount(lemma) + static_cast<std::uint32_t>(SynonymsOf(lemma).size());
    }
    // The same for a word's lemma (its first one), at most 65,535.
    std::uint32_t Commonness(std::uint32_t word) const { return word < m_commonness.size() ? m_commonness[word] : 0; }
    // How many headwords' definitions use this lemma.
    std::uint32_t UseCount(std::uint32_t lemma) const { return static_cast<std::uint32_t>(UsersOf(lemma).size()); }
    // The headwords whose definitions use this lemma, packed as DefinitionOf's words are
    // (the headword and the weight class the lemma has in its definition), in list order.
    // Kept for the ranking, which otherwise scans every definition for each clue word: a
    // clue ranked in a median 10 ms instead of 16 (clue_bench); 3.5 MB.
    std::span<const std::uint32_t> UsersOf(std::uint32_t lemma) const { return m_users.Of(lemma); }

private:
    template <typename T>
    static std::span<const T> Row(const std::vector<T>& items, const std::vector<std::uint32_t>& start, std::uint32_t at)
    {
        // Compared as a size: at + 1 in 32 bits would wrap to 0 for the last position.
        if (std::size_t{at} + 1 >= start.size())
            return {};
        return std::span<const T>(items).subspan(start[at], start[at + 1] - start[at]);
    }
    bool ParseForms(RelationsSection& in, std::size_t wordCount);
    bool ParseSynonyms(RelationsSection& in, std::size_t wordCount);
    bool ParseDefinitions(RelationsSection& in, std::size_t wordCount);

    std::size_t m_wordCount = 0;
    std::vector<std::uint32_t> m_readings; // packed: lemma, tag set
    std::vector<std::uint32_t> m_tagSets;
    // Where each form's readings start: the start of its block of 64 forms, plus its
    // own offset in the block (two bytes a form instead of four).
    std::uint32_t ReadingStart(std::uint32_t form) const { return m_blockStart[form / 64] + m_readingOffset[form]; }
    std::vector<std::uint32_t> m_blockStart;
    std::vector<std::uint16_t> m_readingOffset;
    std::vector<std::uint64_t> m_lemmaBits;
    mutable std::vector<std::uint32_t> m_forms;
    mutable std::vector<std::uint32_t> m_formStart;
    Rows m_synonyms;
    Rows m_definitions;
    std::vector<std::uint32_t> m_headwords;
    Rows m_users;
    std::vector<std::uint16_t> m_commonness;
};

// The process-wide relations of g_wordList, loaded from the embedded resource on the
// first call (after the word list). True when they are ready; false when the list or the
// relations cannot be loaded (the next call tries again). May throw std::bad_alloc. Safe
// from two threads at once: the second waits for the first's load.
bool EnsureRelationsLoaded();
const Relations& LoadedRelations();
