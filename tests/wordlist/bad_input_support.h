#pragma once
// Helpers shared by the bad-input tests.
#include "platform/resource.h"
#include "search/search.h"
#include "wordlist/resource_pipeline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace hardening {

inline constexpr const char* kWordListName = "ROSF6BA6ONRIK";

// The word list resource compiled into this test, as the program would find it.
inline std::string BuiltinWordList()
{
    const auto view = platform::FindResource(kResourceType, kWordListName);
    if (!view)
        return {};
    return std::string(reinterpret_cast<const char*>(view->data), view->size);
}

// Makes the word list resource read `bytes` (which must outlive it) until destroyed.
class WordListStandIn {
public:
    explicit WordListStandIn(std::string_view bytes)
    {
        platform::SetResourceForTesting(
            kResourceType, kWordListName,
            platform::ResourceView{reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<std::uint32_t>(bytes.size())});
    }
    ~WordListStandIn() { platform::SetResourceForTesting(kResourceType, kWordListName, std::nullopt); }
    WordListStandIn(const WordListStandIn&) = delete;
    WordListStandIn& operator=(const WordListStandIn&) = delete;
};

// The search's answer when nothing matches.
inline void ExpectNoMatchReport(const SearchReport& report)
{
    EXPECT_EQ(report.text, report_text::kNoMatch);
    EXPECT_EQ(report.caption, report_text::kCaption);
    EXPECT_EQ(report.style, SearchReport::Style::Information);
    EXPECT_EQ(report.matchCount, 0u);
}

// The search's answer when the list cannot be loaded: it says so, with an error icon.
inline void ExpectLoadFailedReport(const SearchReport& report)
{
    EXPECT_EQ(report.text, report_text::kLoadFailed);
    EXPECT_EQ(report.caption, report_text::kCaption);
    EXPECT_EQ(report.style, SearchReport::Style::Error);
    EXPECT_EQ(report.matchCount, 0u);
}

} // namespace hardening
