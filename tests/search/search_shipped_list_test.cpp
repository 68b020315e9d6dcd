// The search looks only at the words that can match; over the shipped list it must
// return exactly what a plain scan of every word returns, in the same order.
#include "platform/address_sanitizer.h"
#include "search/grid.h"
#include "search/matcher.h"
#include "search/search.h"
#include "wordlist/word_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <random>
// GCC 12 sees a std::function in <regex> as maybe uninitialized when it builds with the
// sanitizers (a false alarm in the library's own code).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <string>
#include <vector>

namespace {

std::vector<std::string> PlainScan(const std::string& pattern)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < g_wordList.Size(); ++i)
        if (MatchesPattern(pattern, g_wordList.Word(i)))
            out.emplace_back(g_wordList.Word(i));
    return out;
}

// The grid search stated apart from the grid matcher and the index: each word in grid
// form, then a regular expression made of the pattern in grid form, '#' any one cell, '*'
// one or more, every other byte itself (written \xNN unless it is a letter or a digit).
std::vector<std::string> RegexGridScan(const std::string& typed)
{
    static const std::vector<std::string> folded = [] {
        std::vector<std::string> all;
        for (std::size_t i = 0; i < g_wordList.Size(); ++i)
            all.push_back(FoldForGrid(g_wordList.Word(i)));
        return all;
    }();
    const std::string pattern = FoldGridPattern(typed);
    if (pattern.empty())
        return {};
    std::string expression;
    std::size_t fewestCells = 0;
    bool star = false;
    for (const char c : pattern) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '#') {
            expression += "[\\s\\S]";
        } else if (c == '*') {
            expression += "[\\s\\S]+";
            star = true;
        } else if (byte < 0x80 && std::isalnum(byte)) {
            expression += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            expression += hex;
        }
        ++fewestCells;
    }
    const std::regex regex(expression, std::regex::ECMAScript | std::regex::nosubs | std::regex::optimize);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        // A word of another length cannot match: not worth asking the expression.
        const std::size_t cells = folded[i].size();
        if (cells < fewestCells || (!star && cells != fewestCells))
            continue;
        if (std::regex_match(folded[i], regex))
            out.emplace_back(g_wordList.Word(i));
    }
    return out;
}

// Patterns made from real words, so that many of them match something.
std::vector<std::string> RandomPatterns(std::size_t count)
{
    std::mt19937 random(20261216);
    std::vector<std::string> patterns;
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    while (patterns.size() < count) {
        std::string p(g_wordList.Word(pick(g_wordList.Size())));
        switch (pick(6)) {
        case 0: // holes
            for (char& c : p)
                if (pick(3) == 0)
                    c = '#';
            break;
        case 1: // a beginning and a star, sometimes with more after it
            p = p.substr(0, pick(p.size()) + 0) + "*" + std::string(pick(3), pick(2) ? '#' : 'x');
            break;
        case 2: // a star anywhere, holes before it
            p[pick(p.size())] = '*';
            if (pick(2) != 0)
                p[0] = '#';
            break;
        case 3: // random bytes, wildcards among them
            p.clear();
            for (std::size_t n = pick(8); n > 0; --n) {
                const char alphabet[] = "ae\xE9s#*# ";
                p += alphabet[pick(sizeof alphabet - 1)];
            }
            break;
        case 4: // one byte changed
            p[pick(p.size())] = static_cast<char>(pick(256) | 1);
            break;
        default: // the word itself
            break;
        }
        patterns.push_back(p);
    }
    return patterns;
}

} // namespace

TEST(SearchOverTheShippedList, AgreesWithAPlainScan)
{
    ASSERT_TRUE(EnsureWordListLoaded());
    std::vector<std::string> patterns = {"maison", "ma#s#n", "mais*", "#####", "a*", "*", "#*", "e#e#e", "",
                                         std::string(40, 'a'), "\xE9t\xE9", "#t\xE9", "*x", "##*", "z*#",
                                         "\xFF*", "Paris", "zzz*"};
    for (std::string& p : RandomPatterns(1500))
        patterns.push_back(std::move(p));
    std::size_t withMatches = 0;
    for (const std::string& pattern : patterns) {
        const std::vector<std::string> expected = PlainScan(pattern);
        ASSERT_EQ(FindMatchingWords(pattern), expected) << "pattern \"" << pattern << '"';
        const SearchReport report = ComposeSearchReport(pattern);
        const SearchReport fromScan = ReportOnMatches(expected);
        ASSERT_EQ(report.text, fromScan.text) << "pattern \"" << pattern << '"';
        ASSERT_EQ(report.caption, fromScan.caption);
        ASSERT_EQ(report.style, fromScan.style);
        ASSERT_EQ(report.matchCount, expected.size());
        withMatches += !expected.empty();
    }
    EXPECT_GT(withMatches, patterns.size() / 3) << "the random patterns should exercise real matches";
}

TEST(SearchOverTheShippedList, GridModeAgreesWithARegularExpression)
{
    ASSERT_TRUE(EnsureWordListLoaded());
    std::vector<std::string> patterns = {"ecole", "E#E", "*son", "ma*n", "*", "#*", "*e", "**", "aujourdhui",
                                         "portemonnaie", "coeur", "?????", "a*b*c", "*\xE9", " ", "", "cad", "qqch",
                                         "e.c.", "porte\xADmonnaie", "aujourd\x91hui", "*a*b*c*d", "*ion*"};
    std::mt19937 random(16122026);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    // std::regex is slow under AddressSanitizer: fewer random patterns there, where the
    // run looks for memory faults rather than for wrong answers.
    for (std::string& p : RandomPatterns(LEXIGRIL_ADDRESS_SANITIZER ? 60 : 400)) {
        if (pick(2) == 0 && p.size() > 2) { // a star placed anywhere, as grid mode allows
            const std::size_t at = pick(p.size());
            p = p.substr(0, at) + (pick(2) ? '*' : '?') + p.substr(at);
        }
        patterns.push_back(std::move(p));
    }
    std::size_t withMatches = 0;
    for (const std::string& pattern : patterns) {
        const std::vector<std::string> expected = RegexGridScan(pattern);
        ASSERT_EQ(FindMatchingWords(pattern, MatchMode::Grid), expected) << "pattern \"" << pattern << '"';
        const SearchReport report = ComposeSearchReport(pattern, MatchMode::Grid);
        ASSERT_EQ(report.text, ReportOnMatches(expected).text) << "pattern \"" << pattern << '"';
        ASSERT_EQ(report.matchCount, expected.size());
        withMatches += !expected.empty();
    }
    EXPECT_GT(withMatches, patterns.size() / 3);
}

TEST(SearchOverTheShippedList, KnownAnswers)
{
    EXPECT_EQ(FindMatchingWords("ma#s#n"), std::vector<std::string>{"maison"});
    EXPECT_EQ(FindMatchingWords("*").size(), 485'057u);
    EXPECT_EQ(ComposeSearchReport("mais*").text,
              "maison\nmaisonn\xE9" "e\nmaisonn\xE9" "es\nmaisonnerie\nmaisonneries\nmaisonnette\n"
              "maisonnettes\nmaisons\nmaistrance\nmaistrances\n");
}
