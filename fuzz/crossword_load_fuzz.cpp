// The crossword file's reader against any body: the input is wrapped in a good header and
// zlib stream, so that the lines' parsing itself is reached. It must refuse or read, and
// what it reads must stay within the list, with shares in (0, 1]. A clue's key is its own
// key.
//
// Input: two bytes, the numbers of clue lines and of prior lines, then the body.
#include "check.h"
#include "packed_file.h"
#include "search/crossword.h"
#include "wordlist/word_list.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static const WordList& list = []() -> const WordList& {
        static WordList words;
        static constexpr char kWords[] = "bijou\0joyau\0perle\0Perle\0rat\0rongeur\0souris\0\xB5s";
        words.Assign(reinterpret_cast<const unsigned char*>(kWords), sizeof kWords);
        return words;
    }();
    const std::uint8_t* body = data + 2;
    const auto length = static_cast<std::uint32_t>(size - 2);
    const std::vector<unsigned char> file = PackedFile({'L', 'X', 'C', 'R', 'W', 0, 1, 0}, {data[0], data[1]}, body, length);

    const std::string text(reinterpret_cast<const char*>(body), length);
    const std::string key = Crossword::ClueKey(text);
    FUZZ_CHECK(Crossword::ClueKey(key) == key);

    Crossword crossword;
    if (!crossword.Load(file, list)) {
        FUZZ_CHECK(!crossword.Loaded() && crossword.KnownAnswers(text).empty() && crossword.GridCount(0) == 0);
        return 0;
    }
    const auto known = crossword.KnownAnswers(text);
    FUZZ_CHECK(std::is_sorted(known.begin(), known.end()));
    FUZZ_CHECK(std::all_of(known.begin(), known.end(), [](std::uint32_t p) { return p < list.Size(); }));
    for (std::size_t at = 0; at <= key.size();) {
        const std::size_t space = std::min(key.find(' ', at), key.size());
        const auto associated = crossword.Associated(std::string_view(key).substr(at, space - at));
        for (std::size_t i = 0; i < associated.size(); ++i) {
            FUZZ_CHECK(associated[i].first < list.Size() && associated[i].second > 0.0f && associated[i].second <= 1.0f);
            FUZZ_CHECK(i == 0 || associated[i - 1].first < associated[i].first);
        }
        at = space + 1;
    }
    // Every word's counts are read within their arrays (the sanitizer watches); past the
    // list, none.
    static volatile std::uint64_t counts;
    for (std::uint32_t p = 0; p < list.Size(); ++p)
        counts = counts + crossword.GridCount(p) + crossword.CrosswordeseCount(p);
    const auto past = static_cast<std::uint32_t>(list.Size());
    FUZZ_CHECK(crossword.GridCount(past) == 0 && crossword.CrosswordeseCount(past) == 0);
    return 0;
}
