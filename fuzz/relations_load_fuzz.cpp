// The relation file's reader against any body: the input is wrapped in a good header and
// zlib stream, so that the sections' parsing itself is reached. It must refuse or read, and
// what it reads must stay within the list.
//
// Input: one byte, the list's size (1 to 256 words), then the body.
#include "check.h"
#include "packed_file.h"
#include "search/relations.h"

#include <algorithm>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint32_t words = data[0] + 1u;
    const std::uint8_t* body = data + 1;
    const std::uint32_t length = static_cast<std::uint32_t>(size - 1);
    const std::vector<unsigned char> file = PackedFile({'L', 'X', 'R', 'E', 'L', 0, 2, 0}, {words}, body, length);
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
