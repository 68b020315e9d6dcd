#pragma once
// The search command below the dialog: from a pattern to the matching words, and from a
// pattern to the one report the user is shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// More matches than this are not listed: the user is asked to narrow the search.
inline constexpr std::size_t kListingThreshold = 30;

// Every word of the list that matches the pattern, in list order, repeats included.
// Loads the list first; empty when it cannot be loaded (the next call tries again).
std::vector<std::string> FindMatchingWords(std::string_view pattern);

// The message box a search ends with. Texts are Windows-1252 bytes.
struct SearchReport {
    enum class Style : std::uint32_t {
        Plain = 0x00,       // MB_OK: one OK button, no icon
        Information = 0x40, // MB_ICONINFORMATION
    };
    std::string text;
    std::string caption;
    Style style = Style::Plain;
    std::size_t matchCount = 0;
};

SearchReport ComposeSearchReport(std::string_view pattern);

// The three outcomes, from a match list already found.
SearchReport ComposeSearchReport(const std::vector<std::string>& matches);

// The fixed texts of the reports (Windows-1252).
namespace report_text {
inline constexpr std::string_view kNoMatch = "D\xE9sol\xE9, pas de mot correspondant";
inline constexpr std::string_view kTooMany = "D\xE9sol\xE9, il y a trop de r\xE9ponses\nPr\xE9" "cisez votre recherche.";
inline constexpr std::string_view kCaption = "Zelo - recherche de mots";
inline constexpr std::string_view kListingCaption = "Zelo - recherche";
} // namespace report_text
