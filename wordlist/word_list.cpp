#include "wordlist/word_list.h"

#include "platform/global_heap.h"
#include "wordlist/build_settings.h"
#include "wordlist/memory.h"
#include "wordlist/resource_pipeline.h"

#include <cstring>
#include <new>

WordList g_wordList;
bool g_wordListLoaded = false;

namespace {

constexpr const char* kWordListResource = "ROSF6BA6ONRIK";

unsigned char* LoadWordListResource(std::uint32_t* length)
{
    return LoadEmbeddedFile(length, kWordListResource, true, true, lexigril::settings::kKeyString,
                            lexigril::settings::kIVString);
}

WordTextLoader g_loadWordText = LoadWordListResource;

} // namespace

void SetWordTextLoaderForTesting(WordTextLoader loader)
{
    g_loadWordText = loader != nullptr ? loader : LoadWordListResource;
}

WordBlob::~WordBlob()
{
    MemFree(m_data);
}

WordList::~WordList()
{
    Clear();
}

void WordList::Clear()
{
    platform::GlobalRelease(m_bytes);
    platform::GlobalRelease(m_starts);
    m_bytes = nullptr;
    m_starts = nullptr;
    m_count = 0;
    ++m_generation;
}

void WordList::Assign(const unsigned char* text, std::size_t length)
{
    Clear();
    if (text == nullptr)
        return;
    // First pass: where the list ends and how many words it holds.
    std::size_t end = 0;
    std::size_t count = 0;
    while (end < length && text[end] != 0) {
        const void* nul = std::memchr(text + end, 0, length - end);
        end = nul != nullptr ? static_cast<const unsigned char*>(nul) - text + 1 : length;
        ++count;
    }
    if (count == 0)
        return;
    // Words are addressed by 32-bit offsets; a text this long would not be a word list.
    if (end >= UINT32_MAX - 1)
        throw std::bad_alloc();
    // Second pass: one copy of the words (a NUL is added after a last word without one)
    // and the start of every word.
    auto* bytes = static_cast<char*>(platform::GlobalAllocZeroed(end + 1));
    auto* starts = static_cast<std::uint32_t*>(platform::GlobalAllocZeroed((count + 1) * sizeof(std::uint32_t)));
    if (bytes == nullptr || starts == nullptr) {
        platform::GlobalRelease(bytes);
        platform::GlobalRelease(starts);
        throw std::bad_alloc();
    }
    std::memcpy(bytes, text, end);
    std::size_t position = 0;
    for (std::size_t i = 0; i < count; ++i) {
        starts[i] = static_cast<std::uint32_t>(position);
        position += std::strlen(bytes + position) + 1;
    }
    starts[count] = static_cast<std::uint32_t>(position);
    m_bytes = bytes;
    m_starts = starts;
    m_count = count;
    ++m_generation;
}

void SplitWordBlob(const WordBlob& blob, WordList& list)
{
    list.Clear();
    if (blob.Data() == nullptr)
        return;
    list.Assign(blob.Data(), blob.Length());
}

bool EnsureWordListLoaded()
{
    if (g_wordListLoaded)
        return true;
    std::uint32_t length = 0;
    unsigned char* text = g_loadWordText(&length);
    if (text == nullptr)
        return false;
    const WordBlob blob(text, length); // released on every path, an exception included
    SplitWordBlob(blob, g_wordList);
    g_wordListLoaded = true;
    return true;
}
