#pragma once
// Readable cases for parameterised suites: bytes written so that a reader sees them (a
// failure prints its case instead of a dump of the struct), and names for the cases that
// ctest lists and reports.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace case_names {

// The bytes as a C string literal would write them: printable ASCII as it is, '"' and
// '\' escaped, every other byte as \xNN.
inline std::string Quoted(std::string_view bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        }
    }
    return out + '"';
}

// A test name (letters, digits and '_') made of a text: letters and digits stay, the
// wildcards are spelt out, a run of anything else becomes one '_', and other bytes above
// ASCII are written xNN.
inline std::string Identifier(std::string_view text)
{
    std::string out;
    auto gap = [&out] {
        if (!out.empty() && out.back() != '_')
            out += '_';
    };
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80 && std::isalnum(u)) {
            out += c;
        } else if (c == '#') {
            gap();
            out += "hash_";
        } else if (c == '*') {
            gap();
            out += "star_";
        } else if (u >= 0x80) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", u);
            out += hex;
        } else {
            gap();
        }
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out.empty() ? "empty" : out;
}

} // namespace case_names
