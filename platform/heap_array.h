#pragma once
// A fixed-size array of trivially copyable values on the process heap (global_heap.h):
// zero-filled, and for large arrays backed by huge pages, so that filling a few megabytes
// costs a few page faults rather than hundreds.
#include "platform/global_heap.h"

#include <cstddef>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace platform {

template <typename T>
class HeapArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    HeapArray() = default;
    explicit HeapArray(std::size_t count) : m_count(count)
    {
        if (count == 0)
            return;
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        m_data = static_cast<T*>(GlobalAllocZeroed(count * sizeof(T)));
        if (m_data == nullptr)
            throw std::bad_alloc();
    }
    HeapArray(HeapArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_count(std::exchange(other.m_count, 0))
    {
    }
    HeapArray& operator=(HeapArray&& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_count, other.m_count);
        return *this;
    }
    ~HeapArray() { GlobalRelease(m_data); }

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    std::size_t size() const { return m_count; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }
    std::span<const T> span() const { return {m_data, m_count}; }

private:
    T* m_data = nullptr;
    std::size_t m_count = 0;
};

} // namespace platform
