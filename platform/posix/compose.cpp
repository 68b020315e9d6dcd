#include "platform/compose.h"

#include <cstdlib>
#include <memory>
#include <utf8proc.h>

namespace platform {
namespace {

utf8proc_int32_t Fold(utf8proc_int32_t c, void*)
{
    return static_cast<utf8proc_int32_t>(FoldPunctuation(static_cast<char32_t>(c)));
}

} // namespace

std::string ComposeUtf8(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    // utf8proc_NFC with the length given, so that a NUL inside the text is a character too;
    // each code point goes through the punctuation table first.
    utf8proc_uint8_t* composed = nullptr;
    const utf8proc_ssize_t n = utf8proc_map_custom(
        reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()), &composed,
        static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE), Fold, nullptr);
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(composed, &std::free);
    if (n < 0)
        return std::string(utf8); // not valid UTF-8, or no memory
    return std::string(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(n));
}

} // namespace platform
