// The command line's text conversions (platform::ConvertText, ToWindows1252,
// FromWindows1252, and ComposeUtf8 before a UTF-8 pattern's) with the terminal encodings
// a user may have.
//
// Input: one byte that picks the terminal's encoding, then the bytes to convert, taken
// both as text typed in that encoding and as Windows-1252 bytes to print in it. Whatever
// the input, the output holds only bytes that are valid in its target encoding, every
// character that cannot be carried over becomes exactly one '?', and text that Windows-1252
// can hold comes back unchanged from a round trip through UTF-8.
#include "check.h"
#include "platform/codepage.h"
#include "platform/compose.h"

#include <algorithm>
#include <cstdint>
#include <iconv.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kEncodings[] = {"UTF-8", "ANSI_X3.4-1968", "ISO-8859-15", "WINDOWS-1252"};

// The five byte values that Windows-1252 leaves undefined.
bool UndefinedIn1252(unsigned char c)
{
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

std::size_t Count(std::string_view s, bool (*pred)(unsigned char))
{
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [pred](char c) { return pred(static_cast<unsigned char>(c)); }));
}
bool IsQuestion(unsigned char c) { return c == '?'; }
bool IsHigh(unsigned char c) { return c >= 0x80; }
bool IsC1(unsigned char c) { return c >= 0x80 && c <= 0x9F; }

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool ValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        std::uint32_t cp;
        if (c < 0x80) { ++i; continue; }
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
        else return false;
        if (extra >= s.size() - i)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// `s` with every byte for which `pred` holds replaced by '?'.
std::string Questioned(std::string_view s, bool (*pred)(unsigned char))
{
    std::string out(s);
    for (char& c : out)
        if (pred(static_cast<unsigned char>(c)))
            c = '?';
    return out;
}

// `s` without its bytes >= 0x80 and its '?', the part of it that no conversion here touches.
std::string AsciiSkeleton(std::string_view s)
{
    std::string out;
    for (char c : s)
        if (!IsHigh(static_cast<unsigned char>(c)) && c != '?')
            out += c;
    return out;
}

} // namespace

// Each conversion opens and closes its own iconv descriptors; once the last descriptor of
// a loadable encoding is closed, glibc may unload its module and load it again on the next
// call. Descriptors held open for the whole run keep the modules loaded, so the fuzzer
// spends its time converting.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static std::vector<iconv_t>& held = *new std::vector<iconv_t>; // never destroyed: held to the end
    for (const char* encoding : kEncodings)
        for (const char* other : {"UTF-32LE", "UTF-8"}) {
            held.push_back(iconv_open(encoding, other));
            held.push_back(iconv_open(other, encoding));
        }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return -1;
    const char* local = kEncodings[data[0] % std::size(kEncodings)];
    const std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string_view encoding(local);
    const std::size_t questions = Count(in, IsQuestion);

    // A pattern typed in the terminal's encoding, as the program reads it.
    const std::string pattern = platform::ToWindows1252(in, local);
    FUZZ_CHECK(Count(pattern, UndefinedIn1252) == 0);
    FUZZ_CHECK(Count(pattern, IsQuestion) >= questions);
    FUZZ_CHECK(AsciiSkeleton(pattern) == AsciiSkeleton(in));
    if (encoding == "UTF-8") {
        // Composed to NFC: valid text stays valid and a second pass changes nothing;
        // text that is not UTF-8 stays as it is.
        const std::string composed = platform::ComposeUtf8(in);
        FUZZ_CHECK(ValidUtf8(composed) == ValidUtf8(in));
        FUZZ_CHECK(ValidUtf8(in) || composed == in);
        FUZZ_CHECK(platform::ComposeUtf8(composed) == composed);
        // One byte or one '?' per character, one '?' per byte that is not UTF-8.
        FUZZ_CHECK(pattern.size() <= in.size());
        FUZZ_CHECK(Count(pattern, IsQuestion) <= questions + Count(in, IsHigh));
        if (ValidUtf8(in) && Count(pattern, IsQuestion) == questions)
            FUZZ_CHECK(platform::FromWindows1252(pattern, "UTF-8") == in);
    } else if (encoding == "ANSI_X3.4-1968") {
        FUZZ_CHECK(pattern == Questioned(in, IsHigh));
    } else if (encoding == "ISO-8859-15") {
        // Every character of it is in Windows-1252 but the C1 controls 0x80 to 0x9F.
        FUZZ_CHECK(pattern.size() == in.size());
        FUZZ_CHECK(Count(pattern, IsQuestion) == questions + Count(in, IsC1));
    } else {
        FUZZ_CHECK(pattern == Questioned(in, UndefinedIn1252));
    }

    // Windows-1252 bytes (a word, a report) printed in the terminal's encoding.
    const std::string shown = platform::FromWindows1252(in, local);
    const std::size_t undefined = Count(in, UndefinedIn1252);
    FUZZ_CHECK(AsciiSkeleton(shown) == AsciiSkeleton(in));
    if (encoding == "UTF-8") {
        FUZZ_CHECK(ValidUtf8(shown));
        FUZZ_CHECK(Count(shown, IsQuestion) == questions + undefined);
        // Round trip: every defined byte comes back as itself.
        FUZZ_CHECK(platform::ToWindows1252(shown, "UTF-8") == Questioned(in, UndefinedIn1252));
    } else if (encoding == "ANSI_X3.4-1968") {
        FUZZ_CHECK(shown == Questioned(in, IsHigh));
    } else if (encoding == "ISO-8859-15") {
        FUZZ_CHECK(shown.size() == in.size());
        FUZZ_CHECK(Count(shown, IsQuestion) >= questions + undefined);
        FUZZ_CHECK(Count(shown, IsQuestion) <= questions + Count(in, IsHigh));
    } else {
        FUZZ_CHECK(shown == Questioned(in, UndefinedIn1252));
    }

    // The program's own UTF-8 messages in the terminal's encoding.
    const std::string message = platform::ConvertText(in, "UTF-8", local);
    if (encoding == "UTF-8") {
        FUZZ_CHECK(ValidUtf8(message));
        if (ValidUtf8(in))
            FUZZ_CHECK(message == in);
    } else if (encoding == "ANSI_X3.4-1968") {
        FUZZ_CHECK(Count(message, IsHigh) == 0);
    } else if (encoding == "WINDOWS-1252") {
        FUZZ_CHECK(Count(message, UndefinedIn1252) == 0);
    }
    return 0;
}
