// The conversions between the windows' UTF-16 and the program's Windows-1252, and the
// arithmetic of placement and of the minimised icon.
#include "app/win32/wide_text.h"
#include "app/win32/window_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(WideTextTest, EveryDefinedByteOfWindows1252GoesThereAndBack)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            all += static_cast<char>(b);
    const std::wstring wide = WideFromWindows1252(all);
    EXPECT_EQ(wide.size(), all.size());
    EXPECT_EQ(Windows1252FromWide(wide), all);
    EXPECT_EQ(WideFromWindows1252("\x80\x9C\xE9"), L"€œé");
}

TEST(WideTextTest, WhatWindows1252LacksBecomesTheReplacement)
{
    struct Case {
        std::wstring text;
        char replacement;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {L"", '?', ""},
        {L"ł", '?', "?"},                       // no look-alike: not "l"
        {L"ł", '\x1A', "\x1A"},
        {L"\U0001F600", '?', "?"},              // a surrogate pair counts once
        {std::wstring(1, wchar_t(0xD800)) + L"a", '?', "?a"}, // a lone surrogate
        {std::wstring(1, wchar_t(0xDC00)), '?', "?"},
        {std::wstring(1, wchar_t(0x81)), '?', "?"}, // undefined in Windows-1252
        {L"日本", '\x1A', "\x1A\x1A"},
        {L"ab", '\xE9', "ab"},                   // a replacement that is not ASCII...
        {L"ł", '\xE9', "?"},                     // ...is taken as '?'
        {std::wstring(L"ab\0cd", 5), '?', "ab"}, // the text ends at its NUL
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Windows1252FromWide(cases[i].text, cases[i].replacement), cases[i].bytes) << "case " << i;
}

TEST(WideTextTest, PatternFromFieldComposesDecomposedAccents)
{
    struct Case {
        std::wstring text;
        MatchMode mode;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {L"e\u0301cole", MatchMode::Exact, "\xE9" "cole"},  // é as e + U+0301, from a PDF
        {L"E\u0301cole", MatchMode::Grid, "\xC9" "cole"},
        {L"c\u0327a", MatchMode::Exact, "\xE7" "a"},         // ç as c + U+0327
        {L"e\u0301cole", MatchMode::Grid, "\xE9" "cole"},
        {L"porte\u2011monnaie", MatchMode::Grid, "porte-monnaie"}, // non-breaking hyphen
        {L"aujourd\u02BChui\u202F", MatchMode::Exact, "aujourd'hui "}, // modifier apostrophe, narrow space
        {L"q\u0301", MatchMode::Exact, "q?"},                // no precomposed letter
        {L"q\u0301", MatchMode::Grid, "q\x1A"},
        {L"ma\u015Don", MatchMode::Grid, "ma\x1A" "on"},     // ŝ: no Windows-1252 form
        {std::wstring(L"e\u0301\0e\u0301", 5), MatchMode::Exact, "\xE9"}, // ends at its NUL
        {L"", MatchMode::Exact, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(PatternFromField(cases[i].text, cases[i].mode), cases[i].bytes) << "case " << i;
}

TEST(WindowPlacementTest, MinimisedIconIsCentredWithTruncatingDivision)
{
    struct Case {
        LONG width, height;
        int cxIcon, cyIcon;
        LONG x, y;
    };
    const std::vector<Case> cases = {
        {37, 37, 32, 32, 3, 3},
        {36, 36, 32, 32, 2, 2},
        {32, 40, 32, 32, 0, 4},
        {20, 21, 32, 32, -5, -5}, // (20 - 32 + 1) / 2 = -11 / 2, toward zero
        {0, 0, 16, 16, -7, -7},
    };
    for (const Case& c : cases) {
        const POINT p = IconOrigin(RECT{0, 0, c.width, c.height}, c.cxIcon, c.cyIcon);
        EXPECT_EQ(p.x, c.x) << c.width;
        EXPECT_EQ(p.y, c.y) << c.height;
    }
}

TEST(WindowPlacementTest, CentredOverTheOwnerAndKeptInsideTheWorkArea)
{
    const RECT work{0, 0, 1000, 700};
    struct Case {
        RECT window, over;
        LONG left, top;
    };
    const std::vector<Case> cases = {
        {{0, 0, 200, 100}, {100, 100, 500, 300}, 200, 150},  // centred
        {{0, 0, 200, 100}, {0, 0, 1000, 700}, 400, 300},     // in the work area
        {{0, 0, 200, 100}, {900, 650, 1000, 700}, 800, 600}, // pushed back from the bottom right
        {{0, 0, 200, 100}, {-50, -40, 50, 40}, 0, 0},        // and from the top left
        {{0, 0, 1200, 800}, {0, 0, 1000, 700}, 0, 0},        // too large: its corner stays inside
    };
    for (const Case& c : cases) {
        const RECT r = CentredRect(c.window, c.over, work);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right - r.left, c.window.right - c.window.left);
        EXPECT_EQ(r.bottom - r.top, c.window.bottom - c.window.top);
    }
}
