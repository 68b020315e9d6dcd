#include "wordlist/resource_pipeline.h"

#include "platform/resource.h"
#include "wordlist/cle.h"
#include "wordlist/inflate.h"
#include "wordlist/memory.h"

#include <cstring>

unsigned char* CopyResourceData(std::string_view name, std::uint32_t* size)
{
    const auto resource = platform::FindResource(kResourceType, name);
    if (!resource || resource->size == UINT32_MAX)
        return nullptr;
    auto* block = static_cast<unsigned char*>(MemAlloc(std::size_t(resource->size) + 1));
    if (block == nullptr)
        return nullptr;
    if (resource->size > 0)
        std::memcpy(block, resource->data, resource->size);
    block[resource->size] = 0;
    if (size != nullptr)
        *size = resource->size;
    return block;
}

namespace {

// Deciphers `current` (length bytes) into a new block with one 0 byte after the plain
// text; null when the decipherment yields nothing or memory is short.
unsigned char* Decipher(const unsigned char* current, std::uint32_t length, std::string_view keyString,
                        std::string_view ivString, std::uint32_t* plainLength)
{
    const CleData cipherText(current, length);
    CleDico key(keyString);
    key.SetIV(ivString);
    const CleData plain = key.Decrypt(cipherText);
    if (plain.IsEmpty())
        return nullptr;
    auto* block = static_cast<unsigned char*>(MemAlloc(std::size_t(plain.GetSize()) + 1));
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, plain.GetData(), plain.GetSize());
    block[plain.GetSize()] = 0;
    *plainLength = plain.GetSize();
    return block;
}

} // namespace

unsigned char* LoadEmbeddedFile(std::uint32_t* length, std::string_view name, bool inflate, bool decipher,
                                std::string_view keyString, std::string_view ivString)
{
    std::uint32_t currentLength = 0;
    unsigned char* current = CopyResourceData(name, &currentLength);
    auto fail = [&](unsigned char* heldBlock) -> unsigned char* {
        MemFree(heldBlock);
        *length = 0;
        return nullptr;
    };
    if (current == nullptr)
        return fail(nullptr);

    if (decipher) {
        std::uint32_t plainLength = 0;
        unsigned char* plain = nullptr;
        try {
            plain = Decipher(current, currentLength, keyString, ivString, &plainLength);
        } catch (...) {
            fail(current);
            throw;
        }
        if (plain == nullptr)
            return fail(current);
        MemFree(current);
        current = plain;
        currentLength = plainLength;
    }

    if (inflate) {
        // The text may be at most 30 times its stream; a capacity that does not fit in
        // 32 bits cannot be handed to the inflation and fails the load.
        const std::uint64_t capacity = std::uint64_t(currentLength) * kInflateFactor;
        if (capacity > UINT32_MAX)
            return fail(current);
        auto* output = static_cast<unsigned char*>(MemAlloc(static_cast<std::size_t>(capacity)));
        if (output == nullptr)
            return fail(current);
        std::uint32_t produced = static_cast<std::uint32_t>(capacity);
        const int result = InflateBuffer(output, &produced, current, currentLength);
        MemFree(current);
        if (result != 0)
            return fail(output);
        current = output;
        currentLength = produced;
    }

    *length = currentLength;
    return current;
}
