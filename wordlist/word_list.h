#pragma once
// The word list: every word the search looks in, loaded once per process from the
// embedded resource and unchanged afterwards.
#include <cstddef>
#include <cstdint>
#include <string_view>

// The decoded text while it is split: a block of the memory functions and its length.
// Owns the block from the moment it is made and releases it with MemFree.
class WordBlob {
public:
    WordBlob(unsigned char* data, std::uint32_t length) : m_data(data), m_length(length) {}
    WordBlob(const WordBlob&) = delete;
    WordBlob& operator=(const WordBlob&) = delete;
    ~WordBlob();

    const unsigned char* Data() const { return m_data; }
    std::uint32_t Length() const { return m_length; }

private:
    unsigned char* m_data;
    std::uint32_t m_length;
};

// An ordered sequence of non-empty byte strings without NUL, repeats kept, that owns its
// bytes. The words are stored one after the other in one block, each followed by a NUL,
// with the start of each word in a second block: two allocations for the whole list.
class WordList {
public:
    WordList() = default;
    WordList(const WordList&) = delete;
    WordList& operator=(const WordList&) = delete;
    ~WordList();

    std::size_t Size() const { return m_count; }
    std::string_view Word(std::size_t position) const
    {
        const std::uint32_t start = m_starts[position];
        return {m_bytes + start, m_starts[position + 1] - start - 1};
    }

    // Changes whenever the content does, so that derived structures know to rebuild.
    std::uint64_t Generation() const { return m_generation; }

    void Clear();
    // Replaces the content with the words of `text` (see SplitWordBlob). Throws
    // std::bad_alloc when memory runs out, leaving the list empty.
    void Assign(const unsigned char* text, std::size_t length);

private:
    char* m_bytes = nullptr;
    std::uint32_t* m_starts = nullptr; // m_count + 1 entries; the last is one past the end
    std::size_t m_count = 0;
    std::uint64_t m_generation = 0;
};

extern WordList g_wordList;
extern bool g_wordListLoaded;

// Empties the list, then fills it with the blob's words: runs of bytes each ended by a
// NUL, up to the first empty word or the end of the blob (a last word may lack its NUL).
void SplitWordBlob(const WordBlob& blob, WordList& list);

// True when the list is ready (loaded now or earlier); false when this attempt failed,
// in which case the next call tries again.
bool EnsureWordListLoaded();

// Tests only: replaces the resource pipeline as the source of the decoded text (a block
// of the memory functions, or null for a failed load); null restores the pipeline.
using WordTextLoader = unsigned char* (*)(std::uint32_t* length);
void SetWordTextLoaderForTesting(WordTextLoader loader);
