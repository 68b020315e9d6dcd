#pragma once
// Positions of the words of a list grouped by length and by first byte, each group in
// list order, so that a search looks only at the words that can match. Built once for a
// list that no longer changes.
#include "platform/heap_array.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class WordList;

class WordIndex {
public:
    explicit WordIndex(const WordList& list);

    // Positions of the words of exactly this length, in list order.
    std::span<const std::uint32_t> OfLength(std::size_t length) const;
    // Positions of the words that begin with this byte, in list order.
    std::span<const std::uint32_t> OfFirstByte(unsigned char byte) const;
    // Number of words of at least this length.
    std::size_t CountAtLeast(std::size_t length) const;

private:
    platform::HeapArray<std::uint32_t> m_byLength;
    std::vector<std::uint32_t> m_lengthStart; // m_lengthStart[L]..[L+1] within m_byLength
    platform::HeapArray<std::uint32_t> m_byFirst;
    std::array<std::uint32_t, 257> m_firstStart{};
};
