/*
 * Finds the list positions of the words with a given grid form, folding most words only as a
 * search probes them; the trailing run of words starting with a byte of 0x80 or more is folded and
 * sorted once, up front.
 */
#include "search/forms.h"

#include "search/grid.h"
#include "wordlist/word_list.h"

#include <algorithm>

GridForms::GridForms(const WordList& list) : m_list(list)
{
    const auto size = static_cast<std::uint32_t>(list.Size());
    m_ordered = size;
    while (m_ordered > 0 && static_cast<unsigned char>(list.Word(m_ordered - 1).front()) >= 0x80)
        --m_ordered;
    for (std::uint32_t position = m_ordered; position < size; ++position)
        m_last.emplace_back(FoldForGrid(list.Word(position)), position);
    std::sort(m_last.begin(), m_last.end());
}

std::uint32_t GridForms::Find(std::string_view grid, std::vector<std::uint32_t>& out, std::uint32_t from) const
{
    std::string folded;
    const auto foldedAt = [&](std::uint32_t position) -> std::string_view {
        const std::string_view text = m_list.Word(position);
        folded.resize(2 * text.size());
        folded.resize(FoldForGrid(text, folded.data()));
        // The view lasts until the next call, which overwrites the shared buffer.
        return folded;
    };
    // From `from` by doubling steps while the words are still before `grid`, then by halves.
    std::uint32_t low = std::min(from, m_ordered), high = m_ordered;
    // From 10 the probes are 11, 13, 17; if 17 is the first not before `grid`, 13 to 16 are left
    // to halve. A `from` past the first match would miss it.
    for (std::uint32_t step = 1; low + step < m_ordered; step *= 2) {
        if (!(foldedAt(low + step) < grid)) {
            high = low + step;
            break;
        }
        low += step;
    }
    const std::uint32_t found = PartitionPoint(low, high, [&](std::uint32_t position) { return foldedAt(position) < grid; });
    for (std::uint32_t position = found; position < m_ordered && foldedAt(position) == grid; ++position)
        out.push_back(position);
    // These positions all follow the ordered ones, so each call appends in ascending order.
    auto at = std::lower_bound(m_last.begin(), m_last.end(), grid,
                               [](const auto& entry, std::string_view g) { return entry.first < g; });
    for (; at != m_last.end() && at->first == grid; ++at)
        out.push_back(at->second);
    // The first match, not the end of them: a valid `from` for the same or a later form.
    return found;
}
