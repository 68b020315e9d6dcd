#include "tests/case_names.h"
#include "wordlist/memory.h"
#include "wordlist/word_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Words(const WordList& list)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.Size(); ++i)
        out.emplace_back(list.Word(i));
    return out;
}

unsigned char* Block(const std::string& text)
{
    auto* block = static_cast<unsigned char*>(MemAlloc(text.size() + 1));
    std::memcpy(block, text.data(), text.size());
    return block;
}

struct SplitCase {
    std::string text;
    std::vector<std::string> words;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << "text " << case_names::Quoted(c.text) << ", " << c.words.size() << " words";
}

class Split : public ::testing::TestWithParam<SplitCase> {};

using namespace std::string_literals;

} // namespace

TEST_P(Split, GivesTheWordsInOrder)
{
    const SplitCase& c = GetParam();
    WordList list;
    // The list is emptied first, whatever it held.
    {
        const WordBlob old(Block("stale\0words\0"s), 12);
        SplitWordBlob(old, list);
        ASSERT_EQ(list.Size(), 2u);
    }
    const WordBlob blob(c.text.empty() ? nullptr : Block(c.text), static_cast<std::uint32_t>(c.text.size()));
    SplitWordBlob(blob, list);
    EXPECT_EQ(Words(list), c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Split,
    ::testing::Values(SplitCase{"abc\0def\0"s, {"abc", "def"}},
                      SplitCase{"abc\0def\0\0ghi\0"s, {"abc", "def"}},
                      SplitCase{"abc\0def"s, {"abc", "def"}},
                      SplitCase{"\0abc\0"s, {}},
                      SplitCase{""s, {}},
                      SplitCase{"le\0le\0"s, {"le", "le"}},
                      SplitCase{"\xE9t\xE9\0#*\0 a \0"s, {"\xE9t\xE9", "#*", " a "}}),
    [](const auto& info) { return std::to_string(info.index) + "_" + case_names::Identifier(info.param.text); });

TEST(Split, NullBlobLeavesTheListEmpty)
{
    WordList list;
    const WordBlob filled(Block("a\0b\0"s), 4);
    SplitWordBlob(filled, list);
    const WordBlob none(nullptr, 10);
    SplitWordBlob(none, list);
    EXPECT_EQ(list.Size(), 0u);
}

namespace {

int g_loaderCalls = 0;
std::string g_nextText;
bool g_nextFails = false;

unsigned char* FakeLoader(std::uint32_t* length)
{
    ++g_loaderCalls;
    if (g_nextFails) {
        *length = 0;
        return nullptr;
    }
    *length = static_cast<std::uint32_t>(g_nextText.size());
    return g_nextText.empty() ? static_cast<unsigned char*>(MemAlloc(1)) : Block(g_nextText);
}

class Store : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_loaderCalls = 0;
        g_wordListLoaded = false;
        g_wordList.Clear();
        SetWordTextLoaderForTesting(FakeLoader);
    }
    void TearDown() override { SetWordTextLoaderForTesting(nullptr); }
};

} // namespace

TEST_F(Store, FailedLoadStaysUnloadedAndTheNextCallTriesAgain)
{
    g_nextFails = true;
    EXPECT_FALSE(EnsureWordListLoaded());
    EXPECT_FALSE(g_wordListLoaded);
    EXPECT_EQ(g_wordList.Size(), 0u);
    EXPECT_FALSE(EnsureWordListLoaded());
    EXPECT_EQ(g_loaderCalls, 2);

    g_nextFails = false;
    g_nextText = "un\0deux\0"s;
    EXPECT_TRUE(EnsureWordListLoaded());
    EXPECT_EQ(g_loaderCalls, 3);
    EXPECT_EQ(Words(g_wordList), (std::vector<std::string>{"un", "deux"}));
}

TEST_F(Store, OnceLoadedNothingIsLoadedAgainEvenWhenTheListIsEmpty)
{
    g_nextFails = false;
    g_nextText = "\0ignored\0"s;
    EXPECT_TRUE(EnsureWordListLoaded());
    EXPECT_TRUE(g_wordListLoaded);
    EXPECT_EQ(g_wordList.Size(), 0u);
    EXPECT_TRUE(EnsureWordListLoaded());
    EXPECT_TRUE(EnsureWordListLoaded());
    EXPECT_EQ(g_loaderCalls, 1);
}
