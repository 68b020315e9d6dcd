#include "app/win32/wide_text.h"

#include "platform/codepage.h"
#include "platform/compose.h"

#include <windows.h>

namespace {

constexpr UINT kCodePage = 1252;

bool UndefinedIn1252(wchar_t c)
{
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

bool IsHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::wstring WideFromWindows1252(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const int length = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(kCodePage, 0, bytes.data(), length, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(kCodePage, 0, bytes.data(), length, wide.data(), n);
    return wide;
}

std::string Windows1252FromWide(std::wstring_view text, char replacement)
{
    text = text.substr(0, text.find(L'\0'));
    // An ASCII byte, which is the same character in UTF-16 and in the code page.
    const char defaultChar[2] = {static_cast<unsigned char>(replacement) < 0x80 ? replacement : '?', '\0'};
    const wchar_t stand_in = static_cast<unsigned char>(defaultChar[0]);

    // Characters that WideCharToMultiByte would take for two, or map to bytes that the
    // code page leaves undefined, become the stand-in first.
    std::wstring single;
    single.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            single += stand_in;
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c) || UndefinedIn1252(c)) {
            single += stand_in;
        } else {
            single += c;
        }
    }
    if (single.empty())
        return {};

    const int length = static_cast<int>(single.size());
    const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, single.data(), length, nullptr, 0,
                                      defaultChar, nullptr);
    if (n <= 0)
        return {};
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, single.data(), length, bytes.data(), n, defaultChar,
                        nullptr);
    return bytes;
}

std::string PatternFromField(std::wstring_view text, MatchMode mode)
{
    // Composed first (NormalizeString): é written as e + U+0301, as text copied from a PDF
    // has it, becomes the one character that Windows-1252 has.
    const std::wstring composed = platform::ComposeWide(text.substr(0, text.find(L'\0')));
    return Windows1252FromWide(composed, mode == MatchMode::Grid ? platform::kNoSuchCharacter : '?');
}

std::string ClueFromField(std::wstring_view text)
{
    return PatternFromField(text, MatchMode::Exact);
}
