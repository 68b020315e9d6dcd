#include "wordlist/word_list.h"

#include "platform/global_heap.h"
#include "wordlist/build_settings.h"
#include "wordlist/memory.h"
#include "wordlist/resource_pipeline.h"

#include <algorithm>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Calls found(p) for each NUL at p in text[from, length), in order, until it returns false.
// Sixteen bytes at a time where the processor allows: the list has some 350,000 words of
// about ten bytes, and a call per word to memchr would cost more than the scan itself.
template <typename Found>
void ForEachNul(const unsigned char* text, std::size_t length, Found found)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= length; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, zero)));
        while (mask != 0) {
            if (!found(i + static_cast<std::size_t>(__builtin_ctz(mask))))
                return;
            mask &= mask - 1;
        }
    }
#endif
    for (; i < length; ++i)
        if (text[i] == 0 && !found(i))
            return;
}

} // namespace

void WordList::Assign(const unsigned char* text, std::size_t length)
{
    Clear();
    if (text == nullptr || length == 0 || text[0] == 0)
        return;
    // Words are addressed by 32-bit offsets; a text this long would not be a word list.
    if (length >= UINT32_MAX - 1)
        throw std::bad_alloc();
    // At most one word per two bytes. The starts are sized for that and only the part
    // that is written is ever touched; the words are copied in one piece afterwards.
    const std::size_t most = length / 2 + 1;
    auto* starts = static_cast<std::uint32_t*>(platform::GlobalAllocZeroed((most + 1) * sizeof(std::uint32_t)));
    if (starts == nullptr)
        throw std::bad_alloc();
    std::size_t count = 0;
    std::size_t start = 0; // where the next word begins
    bool ended = false;    // an empty word ended the list
    ForEachNul(text, length, [&](std::size_t nul) {
        if (nul == start) {
            ended = true;
            return false;
        }
        starts[count++] = static_cast<std::uint32_t>(start);
        start = nul + 1;
        return true;
    });
    if (!ended && start < length) { // a last word without its NUL
        starts[count++] = static_cast<std::uint32_t>(start);
        start = length + 1;
    }
    starts[count] = static_cast<std::uint32_t>(start);
    const std::size_t end = std::min(start, length);

    auto* bytes = static_cast<char*>(platform::GlobalAllocZeroed(end + 1));
    if (bytes == nullptr) {
        platform::GlobalRelease(starts);
        throw std::bad_alloc();
    }
    std::memcpy(bytes, text, end); // the byte after a last word without NUL stays 0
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
