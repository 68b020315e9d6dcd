#pragma once
// What crossword grids have already said, for ranking matches by a clue: clues whose
// answers someone checked, the words each clue word points to through them, how often
// published grids used each word as an answer and how many clues each short word of
// crosswordese answers. The clues and the crosswordese are La Petite Case's (CC BY 4.0),
// the counts of answers come from the grids the ranking was fitted on; res/crossword/README.
// The file (tools/build_crossword.py) is a header
//   "LXCRW\0\1\0", clue lines, prior lines, body length, CRC-32 of the body (four
//   little-endian u32)
// and the body as one zlib stream of Windows-1252 lines, each ended by '\n': the clue lines
// `clue<TAB>answer<TAB>answer...` (an answer as spelt, or in grid form), then the prior
// lines `ANSWER<TAB>grid count<TAB>crosswordese clue count`. All folding happens here, on
// loading, with the same code that folds a query.
// Every word is named by its position in the word list; an answer stands for every word
// of the list with its grid form (PERLE: perle, Perle). Loaded once, after the word list,
// from the embedded resource FICHIERS/CROSSWORD.
#include "search/relations.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class WordList;

class Crossword {
public:
    // A clue's key: each word folded for the grid (lower case, no accents), punctuation,
    // hyphens and apostrophes between words, the little words (LittleWord) left out, the
    // others joined by one space. Two clues with the same key are the same clue; a clue
    // of little words alone has an empty key.
    static std::string ClueKey(std::string_view clue);
    // Whether a word in grid form is one of the little words a key leaves out: articles,
    // de, du, au, en, et, ou, y... (`d` and `l` of the elided d' and l').
    static bool LittleWord(std::string_view folded);

    // Reads a whole crossword file for `list`. False, and nothing kept, when the file is
    // damaged or truncated. May throw std::bad_alloc.
    bool Load(std::span<const unsigned char> file, const WordList& list);
    bool Loaded() const { return m_loaded; }

    // The words that answer the known clue with the same key as `clue` (Windows-1252), in
    // list order; empty when no clue has that key.
    std::span<const std::uint32_t> KnownAnswers(std::string_view clue) const;
    // For a clue word in grid form (rongeur): the words the known clues with that word
    // answer, in list order, each with the share of those clues it answers, in (0, 1]; the
    // word's own forms are left out; nothing for a little word.
    std::span<const std::pair<std::uint32_t, float>> Associated(std::string_view foldedWord) const;
    // How many times grids used the word's grid form as an answer (0 when never), and how
    // many clues La Petite Case counts for it as crosswordese (0 when not listed).
    std::uint32_t GridCount(std::uint32_t position) const { return Prior(position).grid; }
    std::uint32_t CrosswordeseCount(std::uint32_t position) const { return Prior(position).crosswordese; }

    // The numbers of distinct keys, and of clue words with associated words.
    std::size_t KeyCount() const { return m_keys.Size(); }
    std::size_t ClueWordCount() const { return m_words.Size(); }

private:
    // Sorted distinct texts, each with a row of values.
    template <typename Value>
    struct Table {
        std::string bytes;
        std::vector<std::uint32_t> starts{0};
        std::vector<Value> values;
        std::vector<std::uint32_t> rows{0};
        std::size_t Size() const { return starts.size() - 1; }
        std::string_view Text(std::size_t i) const { return std::string_view(bytes).substr(starts[i], starts[i + 1] - starts[i]); }
        void Add(std::string_view text, std::span<const Value> row);
        std::span<const Value> Find(std::string_view text) const;
    };
    struct Counts {
        std::uint32_t grid = 0;
        std::uint32_t crosswordese = 0;
    };
    Counts Prior(std::uint32_t position) const
    {
        const std::uint32_t at = m_priorWords.Of(position);
        return at == 0 ? Counts() : m_prior[at - 1];
    }

    bool m_loaded = false;
    Table<std::uint32_t> m_keys;
    Table<std::pair<std::uint32_t, float>> m_words;
    Relations::Sparse m_priorWords;
    std::vector<Counts> m_prior;
};

// The process-wide crossword knowledge of g_wordList, loaded from the embedded resource on
// the first call (after the word list). True when it is ready; false when the list or the
// file cannot be loaded (the next call tries again). May throw std::bad_alloc. Safe from
// two threads at once: the second waits for the first's load.
bool EnsureCrosswordLoaded();
// Whether it is loaded, without loading it (any thread may ask).
bool CrosswordLoaded();
const Crossword& LoadedCrossword();
