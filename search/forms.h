#pragma once
// The words of a list that share a grid form (grid.h), found by halves. The list is in
// dictionary order, which keeps the grid forms in order (perle, Perle, perlé, perles), but
// for a last run of words that begin with a byte above ASCII (signs, letters sorting after
// z: µA, Øresund); those are folded once and kept sorted aside.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class WordList;

// The first index of [low, high) at which `before` stops holding, as std::partition_point
// finds it in a range: `before` holds for a first run of indices and for none after it.
template <typename Index, typename Before>
Index PartitionPoint(Index low, Index high, Before before)
{
    while (low < high) {
        const Index middle = low + (high - low) / 2;
        if (before(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

class GridForms {
public:
    // Keeps a reference to the list, which must outlive this.
    explicit GridForms(const WordList& list);

    // Appends to `out` the positions of the words whose grid form is `grid`, in list order.
    // Returns where the search ended: given as `from` to the search of a later grid form
    // (in byte order), it looks only from there on, by steps that double, then by halves.
    std::uint32_t Find(std::string_view grid, std::vector<std::uint32_t>& out, std::uint32_t from = 0) const;

private:
    const WordList& m_list;
    std::uint32_t m_ordered; // the words before the last run
    std::vector<std::pair<std::string, std::uint32_t>> m_last; // grid form, position; sorted
};
