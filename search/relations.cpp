#include "search/relations.h"

#include "platform/heap_trim.h"
#include "platform/resource.h"
#include "wordlist/word_list.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string_view>

namespace {

constexpr std::array<unsigned char, 8> kMagic = {'L', 'X', 'R', 'E', 'L', 0, 2, 0};
constexpr std::size_t kHeaderSize = kMagic.size() + 12;
// Far above what the dictionaries make (about 6 MB): a header that says more is damaged.
constexpr std::uint32_t kMostBodyBytes = 64u << 20;

std::uint32_t Le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
        | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

} // namespace

// The body as inflate gives it, checked against its length and CRC-32 once all read.
class RelationsBody {
public:
    RelationsBody(std::span<const unsigned char> packed, std::uint32_t length) : m_left(length)
    {
        m_ok = inflateInit(&m_stream) == Z_OK;
        m_stream.next_in = const_cast<Bytef*>(packed.data());
        m_stream.avail_in = static_cast<uInt>(packed.size());
    }
    ~RelationsBody()
    {
        if (m_ok)
            inflateEnd(&m_stream);
    }
    RelationsBody(const RelationsBody&) = delete;
    RelationsBody& operator=(const RelationsBody&) = delete;

    std::uint32_t Left() const { return m_left; }
    // The next `size` bytes of the body; false when there are not so many.
    bool Read(unsigned char* out, std::uint32_t size)
    {
        if (!m_ok || size > m_left)
            return false;
        m_left -= size;
        m_stream.next_out = out;
        m_stream.avail_out = size;
        while (m_stream.avail_out > 0) {
            const int status = inflate(&m_stream, Z_NO_FLUSH);
            if (status != Z_OK && !(status == Z_STREAM_END && m_stream.avail_out == 0))
                return false;
        }
        m_check = crc32(m_check, out, size);
        return true;
    }
    // Whether all of the body was read, it has this CRC and nothing follows it.
    bool Finish(std::uint32_t crc)
    {
        unsigned char extra;
        m_stream.next_out = &extra;
        m_stream.avail_out = 1;
        return m_ok && m_left == 0 && m_check == crc && inflate(&m_stream, Z_FINISH) == Z_STREAM_END && m_stream.avail_out == 1
            && m_stream.avail_in == 0;
    }

private:
    z_stream m_stream{};
    bool m_ok = false;
    std::uint32_t m_left;
    uLong m_check = crc32(0, nullptr, 0);
};

// The varints (7 bits a byte, low first) of one section of the body, inflated a buffer at
// a time as they are read: no copy of a whole section (2.4 MB). Once anything is wrong,
// Ok() stays false and every further read gives 0.
class RelationsSection {
public:
    RelationsSection(RelationsBody& body, std::uint32_t size, std::vector<unsigned char>& buffer)
        : m_body(body), m_size(size), m_left(size), m_buffer(buffer)
    {
    }

    // How many bytes the section has: each value takes one at least.
    std::uint32_t Size() const { return m_size; }

    std::uint64_t Varint()
    {
        if (m_at != m_end && *m_at < 0x80 && m_ok) // most values take one byte
            return *m_at++;
        std::uint64_t value = 0;
        for (unsigned shift = 0; m_ok; shift += 7) {
            if ((m_at == m_end && !Refill()) || shift > 35)
                return Fail();
            const unsigned char byte = *m_at++;
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
        }
        return 0;
    }
    // A varint that must be below `limit`.
    std::uint32_t Below(std::uint64_t limit)
    {
        const std::uint64_t value = Varint();
        return value < limit ? static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(Fail());
    }
    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_at == m_end && m_left == 0; }

private:
    bool Refill()
    {
        const std::uint32_t size = std::min<std::uint32_t>(m_left, static_cast<std::uint32_t>(m_buffer.size()));
        if (size == 0 || !m_body.Read(m_buffer.data(), size))
            return false;
        m_left -= size;
        m_at = m_buffer.data();
        m_end = m_at + size;
        return true;
    }
    std::uint64_t Fail()
    {
        m_ok = false;
        return 0;
    }
    RelationsBody& m_body;
    std::uint32_t m_size;
    std::uint32_t m_left; // not yet in the buffer
    std::vector<unsigned char>& m_buffer;
    const unsigned char* m_at = nullptr;
    const unsigned char* m_end = nullptr;
    bool m_ok = true;
};

namespace {

// Turns per-row counts (start[r + 1] = count of row r) into starts.
void Accumulate(std::vector<std::uint32_t>& start)
{
    for (std::size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
}

// A section of rows: heads in increasing order, each with its values (delta-coded, sorted).
// `decode(delta, previous value)` gives the value to keep and the new previous value.
template <typename Decode>
bool ReadRows(RelationsSection& in, std::size_t wordCount, Relations::Rows& rows,
              std::vector<std::uint32_t>* heads, Decode decode)
{
    const std::uint32_t count = in.Below(wordCount + 1ull);
    // Each value takes a byte at least: a count beyond the bytes is a lie.
    const std::uint32_t total = in.Below(in.Size() + 1ull);
    rows.values.reserve(total);
    rows.start.reserve(count + 1ull);
    rows.start.push_back(0);
    rows.heads.Reset(wordCount);
    std::uint64_t head = static_cast<std::uint64_t>(-1);
    for (std::uint32_t r = 0; r < count && in.Ok(); ++r) {
        const std::uint64_t gap = in.Varint();
        head += gap;
        if (gap == 0 || head >= wordCount || !in.Ok())
            return false;
        const std::uint32_t length = in.Below(wordCount + 1ull);
        const std::size_t first = rows.values.size();
        std::uint64_t previous = 0;
        for (std::uint32_t i = 0; i < length && in.Ok(); ++i) {
            std::uint64_t value = 0;
            if (!decode(in.Varint(), previous, value) || value >= (std::uint64_t{wordCount} << 3))
                return false;
            rows.values.push_back(static_cast<std::uint32_t>(value));
        }
        if (rows.values.size() - first != length)
            return false;
        rows.start.push_back(static_cast<std::uint32_t>(rows.values.size()));
        rows.heads.Set(static_cast<std::uint32_t>(head));
        if (heads)
            heads->push_back(static_cast<std::uint32_t>(head));
    }
    rows.heads.Count();
    return in.Ok() && in.AtEnd() && rows.values.size() == total;
}

// The distinct tag sets of the readings, numbered as they come; Number() says
// Relations::kMostTagSets once there are more.
class TagSets {
public:
    TagSets() { m_slots.fill(kEmpty); }
    std::uint32_t Number(std::uint32_t tags)
    {
        for (std::size_t slot = (tags * 2654435761u) % m_slots.size();; slot = (slot + 1) % m_slots.size()) {
            if (m_slots[slot] == kEmpty) {
                if (m_sets.size() == Relations::kMostTagSets)
                    return Relations::kMostTagSets;
                m_slots[slot] = static_cast<std::uint32_t>(m_sets.size());
                m_sets.push_back(tags);
                return m_slots[slot];
            }
            if (m_sets[m_slots[slot]] == tags)
                return m_slots[slot];
        }
    }
    std::vector<std::uint32_t> Sets() { return std::move(m_sets); }

private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    std::array<std::uint32_t, 2 * Relations::kMostTagSets> m_slots;
    std::vector<std::uint32_t> m_sets;
};

} // namespace

bool Relations::Load(std::span<const unsigned char> file, std::size_t wordCount)
{
    *this = Relations();
    if (wordCount == 0 || wordCount > kLemmaMask || file.size() < kHeaderSize
        || !std::equal(kMagic.begin(), kMagic.end(), file.begin()))
        return false;
    const unsigned char* header = file.data() + kMagic.size();
    const std::uint32_t words = Le32(header), length = Le32(header + 4), crc = Le32(header + 8);
    // Inflate counts what it is given in 32 bits: a larger file would have its end unseen.
    if (words != wordCount || length > kMostBodyBytes || file.size() - kHeaderSize > UINT32_MAX)
        return false;
    // Each section parsed as it is inflated.
    RelationsBody body(file.subspan(kHeaderSize), length);
    std::vector<unsigned char> buffer(64 * 1024);
    const auto section = [&](std::string_view name, auto parse) {
        unsigned char head[8];
        if (!body.Read(head, sizeof head) || std::memcmp(head, name.data(), 4) != 0)
            return false;
        const std::uint32_t size = Le32(head + 4);
        if (size == 0 || size > body.Left())
            return false;
        RelationsSection in(body, size, buffer);
        // What the section holds, read whole.
        return (this->*parse)(in, wordCount) && in.Ok() && in.AtEnd();
    };
    const bool ok = section("FORM", &Relations::ParseForms) && section("SYNS", &Relations::ParseSynonyms)
        && section("DEFS", &Relations::ParseDefinitions) && body.Finish(crc); // all of the body, nothing after
    if (!ok) {
        *this = Relations();
        return false;
    }
    m_wordCount = wordCount;
    // Read for every match a clue orders: one number a word rather than three lookups
    // ('*' ordered in 11 ms instead of 17, 16 instead of 25 on a busier machine; the load
    // takes 6 ms more; clue_bench).
    m_commonness.resize(wordCount);
    for (std::uint32_t word = 0; word < wordCount; ++word) {
        const Readings readings = ReadingsOf(word);
        const std::uint32_t lemma = readings.empty() ? word : readings.front().lemma;
        m_commonness[word] = static_cast<std::uint16_t>(std::min<std::uint32_t>(LemmaCommonness(lemma), UINT16_MAX));
    }
    return true;
}

bool Relations::ParseForms(RelationsSection& in, std::size_t wordCount)
{
    // Each reading takes two bytes at least: a count beyond the bytes is a lie.
    const std::uint32_t readings = in.Below(in.Size() / 2 + 1ull);
    m_readings.reserve(readings);
    TagSets tagSets;
    m_blockStart.resize(wordCount / 64 + 1);
    m_readingOffset.resize(wordCount + 1);
    const auto start = [&](std::size_t form) {
        if (form % 64 == 0)
            m_blockStart[form / 64] = static_cast<std::uint32_t>(m_readings.size());
        m_readingOffset[form] = static_cast<std::uint16_t>(m_readings.size() - m_blockStart[form / 64]);
    };
    for (std::size_t form = 0; form < wordCount && in.Ok(); ++form) {
        start(form);
        const std::uint32_t count = in.Below(256);
        for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
            const std::uint64_t zigzag = in.Varint();
            const std::int64_t delta = (zigzag & 1) ? -static_cast<std::int64_t>(zigzag >> 1) - 1 : static_cast<std::int64_t>(zigzag >> 1);
            const std::int64_t lemma = static_cast<std::int64_t>(form) + delta;
            const std::uint32_t tags = in.Below(1u << 28);
            if (lemma < 0 || lemma >= static_cast<std::int64_t>(wordCount))
                return false;
            const std::uint32_t set = tagSets.Number(tags);
            if (set == kMostTagSets)
                return false;
            m_readings.push_back(static_cast<std::uint32_t>(lemma) | set << kLemmaBits);
        }
    }
    if (!in.Ok() || !in.AtEnd() || m_readings.size() != readings)
        return false;
    start(wordCount);
    m_lemmaBits.assign(wordCount / 64 + 1, 0);
    for (const std::uint32_t packed : m_readings) {
        const std::uint32_t lemma = packed & kLemmaMask;
        m_lemmaBits[lemma / 64] |= std::uint64_t{1} << (lemma % 64);
    }
    m_tagSets = tagSets.Sets();

    return true;
}

bool Relations::ParseSynonyms(RelationsSection& in, std::size_t wordCount)
{
    return ReadRows(in, wordCount, m_synonyms, nullptr,
                    [&](std::uint64_t delta, std::uint64_t& previous, std::uint64_t& value) {
                        value = previous + delta;
                        previous = value;
                        return value < wordCount;
                    });
}

bool Relations::ParseDefinitions(RelationsSection& in, std::size_t wordCount)
{
    if (!ReadRows(in, wordCount, m_definitions, &m_headwords,
                  [&](std::uint64_t packed, std::uint64_t& previous, std::uint64_t& value) {
                      const std::uint64_t word = previous + (packed >> 3);
                      previous = word;
                      value = word << 3 | (packed & 7);
                      return (packed & 7) < kClasses && word < wordCount;
                  }))
        return false;
    // The other way round: the headwords whose definitions use each word, counted, then
    // placed in headword order.
    m_users.heads.Reset(wordCount);
    for (const std::uint32_t packed : m_definitions.values)
        m_users.heads.Set(WordOf(packed));
    m_users.start.assign(m_users.heads.Count() + 1ull, 0);
    for (const std::uint32_t packed : m_definitions.values)
        ++m_users.start[m_users.heads.Of(WordOf(packed))];
    Accumulate(m_users.start);
    m_users.values.resize(m_definitions.values.size());
    std::vector<std::uint32_t> next(m_users.start.begin(), m_users.start.end() - 1);
    for (std::size_t row = 0; row < m_headwords.size(); ++row)
        for (std::uint32_t i = m_definitions.start[row]; i < m_definitions.start[row + 1]; ++i) {
            const std::uint32_t packed = m_definitions.values[i];
            m_users.values[next[m_users.heads.Of(WordOf(packed)) - 1]++] = m_headwords[row] << 3 | ClassOf(packed);
        }
    return true;
}

std::span<const std::uint32_t> Relations::FormsOf(std::uint32_t lemma) const
{
    if (m_formStart.empty() && m_wordCount != 0) {
        // Counted, then placed: a form's readings are sorted, so two of one lemma are neighbours
        // and the form is kept once.
        m_formStart.assign(m_wordCount + 1, 0);
        const auto each = [&](auto take) {
            for (std::uint32_t form = 0; form < m_wordCount; ++form) {
                const auto readings = ReadingsOf(form);
                for (std::size_t i = 0; i < readings.size(); ++i)
                    if (i == 0 || readings[i].lemma != readings[i - 1].lemma)
                        take(form, readings[i].lemma);
            }
        };
        each([&](std::uint32_t, std::uint32_t of) { ++m_formStart[of + 1]; });
        Accumulate(m_formStart);
        m_forms.resize(m_formStart.back());
        each([&](std::uint32_t form, std::uint32_t of) { m_forms[m_formStart[of]++] = form; });
        // Each start has moved to the next row's: move them back.
        std::copy_backward(m_formStart.begin(), m_formStart.end() - 1, m_formStart.end());
        m_formStart[0] = 0;
    }
    return Row(m_forms, m_formStart, lemma);
}

namespace {
Relations g_relations;
// Set once the relations are loaded: a ranking reads them on the dialog's thread while
// ClueRanking::LoadAhead may be loading them on another one.
std::atomic<bool> g_relationsReady{false};
std::mutex g_relationsLoading;
} // namespace

bool EnsureRelationsLoaded()
{
    if (g_relationsReady.load(std::memory_order_acquire))
        return true;
    const std::lock_guard<std::mutex> hold(g_relationsLoading);
    if (g_relations.Loaded())
        return true;
    if (!EnsureWordListLoaded())
        return false;
    const auto resource = platform::FindResource("FICHIERS", "RELATIONS");
    if (!resource)
        return false;
    const bool loaded = g_relations.Load({resource->data, resource->size}, g_wordList.Size());
    // Read once: the file's pages and the load's scratch memory go back to the system
    // (the dialog's peak with '*' ordered 6 MB lower, lexigril_bench_answers_list --memory clue).
    platform::ReleaseResourcePages("FICHIERS", "RELATIONS");
    platform::ReturnFreeHeapMemory();
    g_relationsReady.store(loaded, std::memory_order_release);
    return loaded;
}

const Relations& LoadedRelations()
{
    return g_relations;
}
