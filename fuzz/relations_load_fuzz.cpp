// The relation file's reader against any body: the input is wrapped in a good header and
// zlib stream, so that the sections' parsing itself is reached. It must refuse or read, and
// what it reads must stay within the list.
//
// Input: one byte, the list's size (1 to 256 words), then the body.
#include "check.h"
#include "search/relations.h"

#include <algorithm>
#include <zlib.h>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint32_t words = data[0] + 1u;
    const std::uint8_t* body = data + 1;
    const std::uint32_t length = static_cast<std::uint32_t>(size - 1);
    std::vector<unsigned char> file = {'L', 'X', 'R', 'E', 'L', 0, 2, 0};
    const auto le32 = [&file](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    le32(words);
    le32(length);
    le32(static_cast<std::uint32_t>(crc32(0, body, length)));
    uLongf packedSize = compressBound(length);
    std::vector<unsigned char> packed(packedSize);
    FUZZ_CHECK(compress2(packed.data(), &packedSize, body, length, 1) == Z_OK);
    file.insert(file.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));

    Relations relations;
    if (!relations.Load(file, words)) {
        FUZZ_CHECK(!relations.Loaded() && relations.SynonymsOf(0).empty());
        return 0;
    }
    for (std::uint32_t w = 0; w < words; ++w) {
        for (const Relations::Reading& r : relations.ReadingsOf(w))
            FUZZ_CHECK(r.lemma < words);
        for (const std::uint32_t f : relations.FormsOf(w))
            FUZZ_CHECK(f < words);
        for (const std::uint32_t s : relations.SynonymsOf(w))
            FUZZ_CHECK(s < words);
        for (const std::uint32_t d : relations.DefinitionOf(w)) {
            FUZZ_CHECK(Relations::WordOf(d) < words && Relations::ClassOf(d) < Relations::kClasses);
            // Each definition's word names the headword among its users, with the same class.
            const auto users = relations.UsersOf(Relations::WordOf(d));
            FUZZ_CHECK(std::find(users.begin(), users.end(), w << 3 | Relations::ClassOf(d)) != users.end());
        }
        for (const std::uint32_t u : relations.UsersOf(w))
            FUZZ_CHECK(Relations::WordOf(u) < words);
        FUZZ_CHECK(relations.UseCount(w) <= relations.Headwords().size() * Relations::kClasses + 1);
    }
    return 0;
}
