#pragma once
// Unicode text composed to Normalization Form C: a letter written as its base letter and
// combining marks (e + U+0301, as text copied from a PDF or a Mac often has it) becomes the
// one precomposed character (é), which the 8-bit code pages hold, while the marks alone
// have no form there. Text already composed comes back unchanged.
#include <string>
#include <string_view>

namespace platform {

// UTF-8 text in NFC. Text that is not valid UTF-8 comes back as it is.
std::string ComposeUtf8(std::string_view utf8);

#if defined(_WIN32)
// The same for UTF-16, the windows' text. Text that is not valid UTF-16 (a lone
// surrogate) comes back as it is.
std::wstring ComposeWide(std::wstring_view utf16);
#endif

} // namespace platform
