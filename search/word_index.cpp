#include "search/word_index.h"

#include "wordlist/word_list.h"

WordIndex::WordIndex(const WordList& list)
{
    const std::size_t count = list.Size();
    std::size_t longest = 0;
    for (std::size_t i = 0; i < count; ++i)
        longest = std::max(longest, list.Word(i).size());

    // Counting sorts, stable, so each group keeps list order.
    m_lengthStart.assign(longest + 2, 0);
    for (std::size_t i = 0; i < count; ++i) {
        ++m_lengthStart[list.Word(i).size() + 1];
        ++m_firstStart[static_cast<unsigned char>(list.Word(i)[0]) + 1];
    }
    for (std::size_t l = 1; l < m_lengthStart.size(); ++l)
        m_lengthStart[l] += m_lengthStart[l - 1];
    for (std::size_t b = 1; b < m_firstStart.size(); ++b)
        m_firstStart[b] += m_firstStart[b - 1];

    m_byLength = platform::HeapArray<std::uint32_t>(count);
    m_byFirst = platform::HeapArray<std::uint32_t>(count);
    std::vector<std::uint32_t> nextLength(m_lengthStart.begin(), m_lengthStart.end() - 1);
    std::array<std::uint32_t, 256> nextFirst{};
    std::copy(m_firstStart.begin(), m_firstStart.end() - 1, nextFirst.begin());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view word = list.Word(i);
        m_byLength[nextLength[word.size()]++] = static_cast<std::uint32_t>(i);
        m_byFirst[nextFirst[static_cast<unsigned char>(word[0])]++] = static_cast<std::uint32_t>(i);
    }
}

std::span<const std::uint32_t> WordIndex::OfLength(std::size_t length) const
{
    if (length + 1 >= m_lengthStart.size())
        return {};
    return m_byLength.span().subspan(m_lengthStart[length], m_lengthStart[length + 1] - m_lengthStart[length]);
}

std::span<const std::uint32_t> WordIndex::OfFirstByte(unsigned char byte) const
{
    return m_byFirst.span().subspan(m_firstStart[byte], m_firstStart[byte + 1] - m_firstStart[byte]);
}

std::size_t WordIndex::CountAtLeast(std::size_t length) const
{
    if (length + 1 >= m_lengthStart.size())
        return 0;
    return m_byLength.size() - m_lengthStart[length];
}
