#pragma once
// A file as the relation and crossword readers take it: a magic, numbers of its own, the
// body's length and CRC-32 (little-endian u32 each), then the body as one zlib stream.
#include "check.h"

#include <zlib.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

inline std::vector<unsigned char> PackedFile(std::vector<unsigned char> magic, std::initializer_list<std::uint32_t> numbers,
                                             const std::uint8_t* body, std::uint32_t length)
{
    std::vector<unsigned char> file = std::move(magic);
    const auto le32 = [&file](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    for (const std::uint32_t number : numbers)
        le32(number);
    le32(length);
    le32(static_cast<std::uint32_t>(crc32(0, body, length)));
    uLongf packedSize = compressBound(length);
    std::vector<unsigned char> packed(packedSize);
    FUZZ_CHECK(compress2(packed.data(), &packedSize, body, length, 1) == Z_OK);
    file.insert(file.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
    return file;
}
