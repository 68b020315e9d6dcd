// A program whose compiled-in word list lost its last byte: no stand-in, the real lookup.
// Every search fails the load, says "no match", and tries again the next time.
#include "bad_input_support.h"

#include "wordlist/build_settings.h"
#include "wordlist/memory.h"
#include "wordlist/word_list.h"

namespace {

TEST(TruncatedBuiltinWordList, EverySearchSaysTheListCannotBeLoadedAndTriesAgain)
{
    const std::string resource = hardening::BuiltinWordList();
    ASSERT_FALSE(resource.empty());

    for (int search = 0; search < 3; ++search) {
        EXPECT_FALSE(EnsureWordListLoaded());
        hardening::ExpectLoadFailedReport(ComposeSearchReport("*"));
        EXPECT_FALSE(g_wordListLoaded);
        EXPECT_EQ(g_wordList.Size(), 0u);
    }

    // The resource is there and deciphers; only its stream is short.
    std::uint32_t length = 0;
    unsigned char* stream = LoadEmbeddedFile(&length, hardening::kWordListName, false, true,
                                             lexigril::settings::kKeyString, lexigril::settings::kIVString);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(length, resource.size());
    MemFree(stream);
}

} // namespace
