// InflateBuffer with a capacity taken from the input, against zlib's uncompress().
//
// Input: two bytes of capacity (little endian, 0 to 65,535), then the source bytes. The
// destination is a heap block of exactly that capacity, so that a write past it is caught.
// Z_OK comes exactly when the stream ends within the source and its text fits, and then
// the length is the text's and at most the capacity; on any other result the length is
// the one given on entry. Z_STREAM_END is never handed out. The text's exact length is
// always enough, and one byte less never is.
#include "check.h"
#include "reference.h"
#include "wordlist/inflate.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <zlib.h>

namespace {

// Larger than any text a source of libFuzzer's default -max_len can give (deflate expands
// at most about 1,032 times).
constexpr std::size_t kReferenceCapacity = 8 << 20;

int Inflate(std::string_view source, std::uint32_t capacity, std::uint32_t* length, std::string* text)
{
    const std::unique_ptr<unsigned char[]> destination(new unsigned char[capacity]);
    *length = capacity;
    const int result = InflateBuffer(destination.get(), length, reinterpret_cast<const unsigned char*>(source.data()),
                                     static_cast<std::uint32_t>(source.size()));
    FUZZ_CHECK(result != Z_STREAM_END);
    if (result == Z_OK) {
        FUZZ_CHECK(*length <= capacity);
        text->assign(reinterpret_cast<const char*>(destination.get()), *length);
    } else {
        FUZZ_CHECK(*length == capacity);
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return -1;
    const std::uint32_t capacity = data[0] | (std::uint32_t(data[1]) << 8);
    const std::string_view source(reinterpret_cast<const char*>(data) + 2, size - 2);

    const auto expected = reference::Inflate(source, kReferenceCapacity);
    std::uint32_t length = 0;
    std::string text;
    const int result = Inflate(source, capacity, &length, &text);
    if (expected && expected->size() <= capacity) {
        FUZZ_CHECK(result == Z_OK);
        FUZZ_CHECK(text == *expected);
    } else if (expected) {
        FUZZ_CHECK(result == Z_BUF_ERROR); // the whole stream is there, its text does not fit
    } else {
        FUZZ_CHECK(result != Z_OK);
    }

    if (expected) {
        const auto exact = static_cast<std::uint32_t>(expected->size());
        FUZZ_CHECK(Inflate(source, exact, &length, &text) == Z_OK);
        FUZZ_CHECK(length == exact && text == *expected);
        if (exact > 0)
            FUZZ_CHECK(Inflate(source, exact - 1, &length, &text) == Z_BUF_ERROR);
    }
    return 0;
}
