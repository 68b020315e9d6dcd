#include "search/matcher.h"
#include "tests/case_names.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

struct MatchCase {
    std::string pattern;
    std::string word;
    bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << "pattern " << case_names::Quoted(c.pattern) << ", word " << case_names::Quoted(c.word)
        << (c.matches ? ": matches" : ": no match");
}

class Matcher : public ::testing::TestWithParam<MatchCase> {};

} // namespace

TEST_P(Matcher, DecidesAsTheRulesSay)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(MatchesPattern(c.pattern, c.word), c.matches) << "pattern \"" << c.pattern << "\", word \"" << c.word << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Matcher,
    ::testing::Values(
        // exact words, holes, prefixes
        MatchCase{"maison", "maison", true}, MatchCase{"maison", "maisons", false},
        MatchCase{"maisons", "maison", false}, MatchCase{"ma#s#n", "maison", true},
        MatchCase{"ma#s#n", "maisons", false}, MatchCase{"mais*", "mais", false},
        MatchCase{"mais*", "maison", true}, MatchCase{"mais*", "maisonnette", true},
        // after the first '*' nothing is compared, everything counts towards the length
        MatchCase{"ab*cd", "abxyz", true}, MatchCase{"ab*cd", "abcd", false}, MatchCase{"a**", "abc", true},
        MatchCase{"a**", "ab", false}, MatchCase{"m*#", "me", false}, MatchCase{"m*#", "mer", true},
        MatchCase{"ma*zz", "maison", true}, MatchCase{"*abc", "xyzw", true}, MatchCase{"*abc", "xyz", false},
        // lone wildcards
        MatchCase{"#*", "a", false}, MatchCase{"#*", "ab", true}, MatchCase{"*", "a", true},
        MatchCase{"#", "a", true}, MatchCase{"#", "ab", false}, MatchCase{"####", "abcd", true},
        MatchCase{"####", "abc", false},
        // the empty pattern matches no word
        MatchCase{"", "a", false},
        // bytes compared by value: case, accents, spaces
        MatchCase{"Maison", "maison", false}, MatchCase{"maison ", "maison", false},
        MatchCase{" maison", " maison", true}, MatchCase{"\xE9t\xE9", "\xE9t\xE9", true},
        MatchCase{"et\xE9", "\xE9t\xE9", false}, MatchCase{"\xE9t#", "\xE9t\xE9", true},
        // '#' and '*' are ordinary bytes in a word
        MatchCase{"a#c", "a*c", true}, MatchCase{"a*c", "a#c", true}, MatchCase{"#", "#", true},
        MatchCase{"x", "#", false},
        // a NUL-free high byte and a '#' in first place
        MatchCase{"\xFF#", "\xFFz", true}, MatchCase{"#a", "\xFF" "a", true}),
    [](const auto& info) {
        return std::to_string(info.index) + "_" + case_names::Identifier(info.param.pattern) + "_vs_"
            + case_names::Identifier(info.param.word);
    });
