/*
 * Checks the platform layer's contracts: resource lookup, zero-filled memory blocks that resize in
 * place, text conversion between encodings, composing of combining marks, and a mutex that its
 * owner may take repeatedly. Each test works through the public functions alone and compares exact
 * bytes, sizes or return values. Conversion cases are rows of a table, each run as a test of its
 * own, while the composing cases share one loop. The resource tests rely on data built into the
 * program under FICHIERS, and one of them swaps in a replacement that it must take out again,
 * since that setting outlives the call.
 */
#include "platform/codepage.h"
#include "platform/compose.h"
#include "platform/global_heap.h"
#include "platform/mutex.h"
#include "platform/resource.h"
#include "tests/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

TEST(Resource, FindsEmbeddedBytesByTypeAndName)
{
    const auto known = platform::FindResource("FICHIERS", "OCTETS");
    ASSERT_TRUE(known.has_value());
    // Eight letters, a NUL, then 01, E9 and FF make 12 bytes. The size is asserted before the
    // comparison reads that many, and memcmp is used because a string comparison would stop at the
    // NUL.
    ASSERT_EQ(known->size, 12u);
    EXPECT_EQ(0, std::memcmp(known->data, "Lexigril\0\x01\xE9\xFF", 12));

    // A resource of no bytes is still found: the optional holds a view of size 0, which callers
    // can tell apart from the empty optional of an unknown name.
    const auto empty = platform::FindResource("FICHIERS", "VIDE");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->size, 0u);
}

TEST(Resource, UnknownTypeOrNameIsNotFound)
{
    EXPECT_FALSE(platform::FindResource("FICHIERS", "ABSENT"));
    EXPECT_FALSE(platform::FindResource("ICONES", "OCTETS"));
    EXPECT_FALSE(platform::FindResource("FICHIERS", ""));
    EXPECT_FALSE(platform::FindResource("", "OCTETS"));
}

TEST(Resource, NamesCompareAsTheSystemCompares)
{
#if defined(_WIN32)
    // FindResourceA compares names and types without regard to case.
    const auto lower = platform::FindResource("fichiers", "octets");
    ASSERT_TRUE(lower.has_value());
    // Equal pointers, not just equal bytes, show that both spellings reach the same resource.
    EXPECT_EQ(lower->data, platform::FindResource("FICHIERS", "OCTETS")->data);
#else
    EXPECT_FALSE(platform::FindResource("FICHIERS", "octets")); // names compare exactly
    EXPECT_FALSE(platform::FindResource("fichiers", "OCTETS"));
#endif
}

TEST(Resource, BytesReadTheSameOnceTheirPagesAreReleased)
{
    // Released before the lookup, so the comparison below has to read the bytes back correctly
    // after their pages were given up.
    platform::ReleaseResourcePages("FICHIERS", "OCTETS");
    const auto known = platform::FindResource("FICHIERS", "OCTETS");
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(0, std::memcmp(known->data, "Lexigril\0\x01\xE9\xFF", 12));
    platform::ReleaseResourcePages("FICHIERS", "ABSENT"); // nothing to release

    // A stand-in lives in the heap, where released pages would read as zeros: it is left
    // as it is. Several whole pages, so that there would be some to release.
    std::vector<unsigned char> bytes(64 * 1024, 0xA5);
    platform::SetResourceForTesting("FICHIERS", "OCTETS", platform::ResourceView{bytes.data(), static_cast<std::uint32_t>(bytes.size())});
    platform::ReleaseResourcePages("FICHIERS", "OCTETS");
    // The replacement view points into the local vector, so it is removed before the vector is
    // destroyed; left in place, later lookups would follow a dangling pointer.
    platform::SetResourceForTesting("FICHIERS", "OCTETS", std::nullopt);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0xA5), static_cast<std::ptrdiff_t>(bytes.size()));
}

TEST(GlobalHeap, BlocksAreZeroFilledAndSized)
{
    // A request for zero bytes yields null rather than an empty block.
    EXPECT_EQ(platform::GlobalAllocZeroed(0), nullptr);
    for (std::size_t n : {std::size_t(1), std::size_t(100), std::size_t(300'000), std::size_t(5'000'000)}) {
        auto* p = static_cast<unsigned char*>(platform::GlobalAllocZeroed(n));
        ASSERT_NE(p, nullptr) << n;
        EXPECT_EQ(platform::GlobalBlockSize(p), n);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        // A step of 4093 is just under 4096, so at least one byte is sampled in each 4 KiB stretch
        // without reading all five million. The last byte is checked apart, as the steps may jump
        // over it.
        for (std::size_t i = 0; i < n; i += 4093)
            ASSERT_EQ(p[i], 0) << n << " at " << i;
        EXPECT_EQ(p[n - 1], 0);
        platform::GlobalRelease(p);
    }
    platform::GlobalRelease(nullptr);
}

TEST(GlobalHeap, ResizeStaysInPlaceAndZeroesWhatItAdds)
{
    for (std::size_t n : {std::size_t(40), std::size_t(400'000)}) {
        auto* p = static_cast<unsigned char*>(platform::GlobalAllocZeroed(n));
        ASSERT_NE(p, nullptr);
        std::memset(p, 0xAB, n);
        // Shrink, then grow back: the bytes that come back must read 0, not the old 0xAB.
        ASSERT_TRUE(platform::GlobalResizeInPlace(p, n / 2));
        EXPECT_EQ(platform::GlobalBlockSize(p), n / 2);
        ASSERT_TRUE(platform::GlobalResizeInPlace(p, n));
        // The last byte kept by the shrink. With n = 40 the block goes to 20 and back to 40: byte
        // 19 still holds 0xAB, and bytes 20 to 39 must read 0.
        EXPECT_EQ(p[n / 2 - 1], 0xAB);
        for (std::size_t i = n / 2; i < n; ++i)
            ASSERT_EQ(p[i], 0) << i;
        // Resizing to 0 is refused and is no way to free a block: the size stays n and the block
        // still has to be released.
        EXPECT_FALSE(platform::GlobalResizeInPlace(p, 0));
        EXPECT_EQ(platform::GlobalBlockSize(p), n);
        platform::GlobalRelease(p);
    }
}

TEST(GlobalHeap, BlockThatCannotGrowInPlaceIsLeftIntact)
{
    // Past its room a block does not grow, small or large (a mapping of its own).
    for (std::size_t n : {std::size_t(16), std::size_t(5'000'000)}) {
        auto* p = static_cast<unsigned char*>(platform::GlobalAllocZeroed(n));
        ASSERT_NE(p, nullptr);
        // Since 7 is odd, the pattern runs through all 256 byte values before repeating, so moved
        // or overwritten contents would show.
        for (std::size_t i = 0; i < n; ++i)
            p[i] = static_cast<unsigned char>(i * 7 + 1);
        // Asks for 1,000,320 bytes from the block of 16, and 101,000,000 from the block of
        // 5,000,000.
        EXPECT_FALSE(platform::GlobalResizeInPlace(p, n * 20 + 1'000'000)) << n;
        EXPECT_EQ(platform::GlobalBlockSize(p), n);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(p[i], static_cast<unsigned char>(i * 7 + 1)) << n << " at " << i;
        platform::GlobalRelease(p);
    }
}

struct ConversionCase {
    const char* what;
    std::string input;
    const char* from;
    const char* to;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing parameter.
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.what << ": " << case_names::Quoted(c.input) << " from " << c.from << " to " << c.to << " is "
        << case_names::Quoted(c.expected);
}

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, GivesTheExpectedBytes)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(platform::ConvertText(c.input, c.from, c.to), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Windows1252, Conversion,
    ::testing::Values(
        ConversionCase{"ASCII unchanged", "ma#s#n*", "UTF-8", "WINDOWS-1252", "ma#s#n*"},
        ConversionCase{"accents to single bytes", "\xC3\xA9t\xC3\xA9", "UTF-8", "WINDOWS-1252", "\xE9t\xE9"},
        ConversionCase{"ligature and euro", "c\xC5\x93ur \xE2\x82\xAC", "UTF-8", "WINDOWS-1252", "c\x9Cur \x80"},
        ConversionCase{"emoji becomes one ?", "a\xF0\x9F\x98\x80" "b", "UTF-8", "WINDOWS-1252", "a?b"},
        ConversionCase{"CJK becomes ?", "\xE6\xBC\xA2\xE5\xAD\x97", "UTF-8", "WINDOWS-1252", "??"},
        ConversionCase{"invalid UTF-8 bytes become ?", "a\xFF\xC3z", "UTF-8", "WINDOWS-1252", "a??z"},
        ConversionCase{"cut-short sequence at the end", "ab\xE2\x82", "UTF-8", "WINDOWS-1252", "ab??"},
        ConversionCase{"back to UTF-8", "D\xE9sol\xE9\n", "WINDOWS-1252", "UTF-8", "D\xC3\xA9sol\xC3\xA9\n"},
        ConversionCase{"undefined 1252 byte becomes ?", "a\x81" "b", "WINDOWS-1252", "UTF-8", "a?b"},
        ConversionCase{"to ASCII locale", "\xE9t\xE9", "WINDOWS-1252", "ANSI_X3.4-1968", "?t?"},
        ConversionCase{"from ASCII locale", "\xE9t\xC3\xA9", "ANSI_X3.4-1968", "UTF-8", "?t??"},
        ConversionCase{"no look-alike for a missing letter", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "UTF-8", "WINDOWS-1252",
                       "?\xF3" "d?"},
        ConversionCase{"C1 control has no 1252 byte", "a\xC2\x81" "b", "UTF-8", "WINDOWS-1252", "a?b"},
        ConversionCase{"code page by number", "\xE9\x9C", "CP1252", "UTF-8", "\xC3\xA9\xC5\x93"},
        ConversionCase{"empty", "", "UTF-8", "WINDOWS-1252", ""}),
    [](const auto& info) { return case_names::Identifier(info.param.what); });

TEST(Compose, WritesCombiningMarksIntoPrecomposedLetters)
{
    // The NUL row gives its lengths, 5 bytes in and 4 out, because building a string from the bare
    // literal would stop at the NUL. In the invalid row one bad byte leaves the whole text alone,
    // even the e and accent before it that would otherwise compose.
    const struct {
        const char* what;
        std::string utf8;
        std::string composed;
    } cases[] = {
        {"e + acute accent", "e\xCC\x81" "cole", "\xC3\xA9" "cole"},
        {"capital, and c + cedilla", "E\xCC\x81" "c\xCC\xA7", "\xC3\x89\xC3\xA7"},
        {"two marks on one letter", "o\xCC\x82\xCC\x81", "\xE1\xBB\x91"},                  // ố
        {"already composed", "\xC3\xA9l\xC3\xA8ve", "\xC3\xA9l\xC3\xA8ve"},
        {"mark with no precomposed letter", "q\xCC\x81", "q\xCC\x81"},
        {"Kelvin sign is K", "\xE2\x84\xAA", "K"},
        // Punctuation that Windows-1252 lacks becomes its own.
        {"non-breaking hyphen", "porte\xE2\x80\x91monnaie", "porte-monnaie"},
        {"hyphen and minus sign", "a\xE2\x80\x90" "b\xE2\x88\x92" "c", "a-b-c"},
        {"modifier apostrophe", "aujourd\xCA\xBChui", "aujourd'hui"},
        {"thin and narrow no-break spaces", "a\xE2\x80\x89" "b\xE2\x80\xAF", "a b "},
        {"a NUL is a character", std::string("e\0e\xCC\x81", 5), std::string("e\0\xC3\xA9", 4)},
        {"invalid UTF-8 stays as it is", "e\xCC\x81\xFF", "e\xCC\x81\xFF"},
        {"empty", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ComposeUtf8(c.utf8), c.composed) << c.what;
}

TEST(Conversion, UnknownEncodingIsAnError)
{
    EXPECT_THROW(platform::ConvertText("abc", "NO-SUCH-CODESET", "UTF-8"), std::invalid_argument);
}

TEST(Mutex, OwnerMayTakeItAgainAndMustReleaseAsOften)
{
    platform::Mutex mutex;
    mutex.Wait();
    mutex.Wait();
    std::atomic<bool> taken{false};
    std::thread other([&] {
        mutex.Wait();
        taken = true;
        EXPECT_TRUE(mutex.Release());
    });
    // EXPECT, not ASSERT: returning here would destroy a thread still joinable, which terminates
    // the program.
    EXPECT_TRUE(mutex.Release());
    // Gives the other thread time to get in wrongly after one release of two. If it starts late,
    // the check below still passes, so a slow machine causes no false failure.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(taken) << "still owned once by this thread";
    EXPECT_TRUE(mutex.Release());
    other.join();
    EXPECT_TRUE(taken);
}

TEST(Mutex, ReleaseByANonOwnerFailsHarmlessly)
{
    platform::Mutex mutex;
    EXPECT_FALSE(mutex.Release()) << "nobody owns it";
    mutex.Wait();
    // Starts as true so that only a refused release in the other thread can make it false. A plain
    // bool is enough, because join orders that write before the read.
    bool releasedByOther = true;
    std::thread([&] { releasedByOther = mutex.Release(); }).join();
    EXPECT_FALSE(releasedByOther);
    EXPECT_TRUE(mutex.Release()) << "still ours after the other thread's attempt";
    EXPECT_FALSE(mutex.Release());
}
