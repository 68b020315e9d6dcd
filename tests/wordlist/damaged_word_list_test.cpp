// The word list resource damaged in each part of its zlib stream, cut short or empty: the
// load fails cleanly (null, length 0, nothing held), the store stays unloaded, the search
// answers "no match", and the next search loads again once the resource is sound.
//
// The damage is done to the enciphered resource. AES-128-OFB enciphers by XOR with a key
// stream, so flipping bit k of the resource flips bit k of the zlib stream inside it.
#include "bad_input_support.h"

#include "wordlist/build_settings.h"
#include "wordlist/inflate.h"
#include "wordlist/memory.h"
#include "wordlist/word_list.h"

#include <zlib.h>

#include <functional>
#include <set>
#include <vector>

namespace {

using hardening::WordListStandIn;
using lexigril::settings::kIVString;
using lexigril::settings::kKeyString;

std::string FlipBit(std::string bytes, std::size_t bit)
{
    bytes.at(bit / 8) = static_cast<char>(bytes.at(bit / 8) ^ (1 << (bit % 8)));
    return bytes;
}

struct Damage {
    const char* what;
    std::function<std::string(const std::string&)> apply;
    std::set<int> inflateResults; // what InflateBuffer says of the damaged stream; empty: not reached
};

const std::vector<Damage>& Damages()
{
    static const std::vector<Damage> damages = {
        {"zlib header, compression method (CMF bit 3)", [](const std::string& s) { return FlipBit(s, 3); },
         {Z_DATA_ERROR}},
        {"zlib header, preset-dictionary flag (FLG bit 5)", [](const std::string& s) { return FlipBit(s, 13); },
         {Z_DATA_ERROR}},
        {"deflate body, middle byte", [](const std::string& s) { return FlipBit(s, s.size() / 2 * 8 + 2); },
         {Z_DATA_ERROR, Z_BUF_ERROR}},
        {"Adler-32 check value, second-last byte",
         [](const std::string& s) { return FlipBit(s, (s.size() - 2) * 8 + 4); }, {Z_DATA_ERROR}},
        {"Adler-32 check value, last byte", [](const std::string& s) { return FlipBit(s, s.size() * 8 - 1); },
         {Z_DATA_ERROR}},
        {"truncated by one byte", [](const std::string& s) { return s.substr(0, s.size() - 1); }, {Z_BUF_ERROR}},
        {"empty", [](const std::string&) { return std::string(); }, {}},
    };
    return damages;
}

unsigned char* LoadWordList(std::uint32_t* length, bool inflate, bool decipher)
{
    return LoadEmbeddedFile(length, hardening::kWordListName, inflate, decipher, kKeyString, kIVString);
}

TEST(DamagedWordList, TheIntactFixtureLoads)
{
    const std::string intact = hardening::BuiltinWordList();
    ASSERT_GT(intact.size(), 64u) << "the fixture must be long enough for a body between header and check value";
    std::uint32_t length = 0;
    unsigned char* text = LoadWordList(&length, true, true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(text), 6), std::string_view("abaca\0", 6));
    MemFree(text);
}

TEST(DamagedWordList, EachDamageFailsTheLoadCleanlyAndTheSearchSaysSo)
{
    const std::string intact = hardening::BuiltinWordList();
    ASSERT_FALSE(intact.empty());
    // Unloaded, whatever the tests that ran before (in an order of the platform's
    // choosing) left behind.
    g_wordListLoaded = false;
    g_wordList.Clear();
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.what);
        const std::string damaged = damage.apply(intact);
        ASSERT_NE(damaged, intact);
        const WordListStandIn standIn(damaged);

        std::uint32_t length = 12345;
        EXPECT_EQ(LoadWordList(&length, true, true), nullptr);
        EXPECT_EQ(length, 0u);

        // The stage that refuses it: the decipherment for an empty resource, otherwise the
        // inflation, with zlib's own verdict on the damaged stream.
        length = 12345;
        unsigned char* stream = LoadWordList(&length, false, true);
        if (damage.inflateResults.empty()) {
            EXPECT_EQ(stream, nullptr);
            EXPECT_EQ(length, 0u);
        } else {
            ASSERT_NE(stream, nullptr);
            ASSERT_EQ(length, damaged.size());
            std::vector<unsigned char> out(std::size_t(length) * kInflateFactor);
            std::uint32_t capacity = static_cast<std::uint32_t>(out.size());
            const int result = InflateBuffer(out.data(), &capacity, stream, length);
            EXPECT_TRUE(damage.inflateResults.count(result)) << "InflateBuffer returned " << result;
            EXPECT_EQ(capacity, out.size()) << "a failed inflation must leave the length alone";
            MemFree(stream);
        }

        // Every search fails the load again, and says "no match".
        for (int search = 0; search < 2; ++search) {
            hardening::ExpectLoadFailedReport(ComposeSearchReport("*"));
            EXPECT_FALSE(g_wordListLoaded);
            EXPECT_EQ(g_wordList.Size(), 0u);
        }
    }

    // Once the resource is sound again, the next search loads it.
    EXPECT_TRUE(EnsureWordListLoaded());
    EXPECT_TRUE(g_wordListLoaded);
    EXPECT_EQ(g_wordList.Size(), 43u);
    EXPECT_EQ(ComposeSearchReport("mais*").text, "maison\nmaisonnette\nmaisons\n");
}

TEST(DamagedWordList, AWrongKeyOrIVFailsTheLoad)
{
    std::uint32_t length = 12345;
    EXPECT_EQ(LoadEmbeddedFile(&length, hardening::kWordListName, true, true, "abcdefghijklmnop", kIVString), nullptr);
    EXPECT_EQ(length, 0u);
    length = 12345;
    EXPECT_EQ(LoadEmbeddedFile(&length, hardening::kWordListName, true, true, kKeyString, "abcdefghijklmnopqr"), nullptr);
    EXPECT_EQ(length, 0u);
}

} // namespace
