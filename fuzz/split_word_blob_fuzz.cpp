// SplitWordBlob over any decoded text. Its words are non-empty and hold no NUL; written
// back one after the other, each with its NUL, they give the text's beginning up to the
// point where the list ends: the end of the text (a last word may lack its NUL) or an
// empty word. The text itself is left untouched and the list keeps nothing of before.
#include "check.h"
#include "wordlist/memory.h"
#include "wordlist/word_list.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One list for the whole run, so that a split that failed to empty it first shows.
    static WordList list;

    // size + 1 bytes, so that even an empty text comes in a real block.
    auto* block = static_cast<unsigned char*>(MemAlloc(size + 1));
    FUZZ_CHECK(block != nullptr);
    if (size > 0)
        std::memcpy(block, data, size);
    const WordBlob blob(block, static_cast<std::uint32_t>(size));
    SplitWordBlob(blob, list);

    std::string rebuilt;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const std::string_view word = list.Word(i);
        FUZZ_CHECK(!word.empty());
        FUZZ_CHECK(word.find('\0') == std::string_view::npos);
        rebuilt += word;
        rebuilt += '\0';
    }
    const std::size_t length = rebuilt.size();
    if (length <= size) {
        FUZZ_CHECK(std::memcmp(rebuilt.data(), data, length) == 0);
        FUZZ_CHECK(length == size || data[length] == 0); // ended at the end or at an empty word
    } else {
        // Only a last word without its NUL reaches past the text, by that one NUL.
        FUZZ_CHECK(length == size + 1);
        FUZZ_CHECK(data[size - 1] != 0);
        FUZZ_CHECK(std::memcmp(rebuilt.data(), data, size) == 0);
    }
    FUZZ_CHECK(size == 0 || std::memcmp(blob.Data(), data, size) == 0);

    // No block at all: a list that held words is emptied and stays empty.
    WordList other;
    SplitWordBlob(blob, other);
    const WordBlob none(nullptr, static_cast<std::uint32_t>(size));
    SplitWordBlob(none, other);
    FUZZ_CHECK(other.Size() == 0);
    return 0;
}
