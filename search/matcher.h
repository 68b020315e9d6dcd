#pragma once
// Whether one word answers a pattern. '#' stands for any one byte of the word; the first
// '*' ends the comparison, the bytes after it only count towards the minimum length;
// every other byte is literal and compared by value. A pattern longer than the word never
// matches, so a trailing '*' stands for one or more further bytes, never for none.
#include <cstddef>
#include <string_view>

inline bool MatchesPattern(std::string_view pattern, std::string_view word)
{
    const std::size_t n = pattern.size();
    if (n > word.size())
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char p = pattern[i];
        if (p == '*')
            return true;
        if (p != '#' && p != word[i])
            return false;
    }
    return word.size() == n;
}
