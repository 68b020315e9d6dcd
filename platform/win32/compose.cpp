#include "platform/compose.h"

#include <climits>
#include <windows.h>

namespace platform {

std::wstring ComposeWide(std::wstring_view utf16)
{
    if (utf16.empty() || utf16.size() > INT_MAX)
        return std::wstring(utf16);
    const int length = static_cast<int>(utf16.size());
    // The first answer is an estimate; a buffer too small says so, with a better one.
    int room = NormalizeString(NormalizationC, utf16.data(), length, nullptr, 0);
    while (room > 0) {
        std::wstring composed(static_cast<std::size_t>(room), L'\0');
        const int n = NormalizeString(NormalizationC, utf16.data(), length, composed.data(), room);
        if (n > 0) {
            composed.resize(static_cast<std::size_t>(n));
            for (wchar_t& c : composed)
                c = static_cast<wchar_t>(FoldPunctuation(static_cast<char32_t>(c)));
            return composed;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            break;
        room = -n;
    }
    return std::wstring(utf16); // not valid UTF-16
}

std::string ComposeUtf8(std::string_view utf8)
{
    if (utf8.empty() || utf8.size() > INT_MAX)
        return std::string(utf8);
    const int length = static_cast<int>(utf8.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
    if (wideLength <= 0)
        return std::string(utf8); // not valid UTF-8
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, wide.data(), wideLength);
    wide = ComposeWide(wide);
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::string(utf8);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace platform
