/*
 * Checks the byte buffer CleData and the cipher CleDico, which deciphers one such buffer into
 * another. Expected results come from Ofb, a separate AES-128-OFB computation made directly with
 * OpenSSL, so the class is not compared with itself. OFB combines the data with a key stream by
 * XOR, hence enciphering and deciphering are the same operation and Ofb serves for both. The key
 * comes from a string completed by a padding, and the IV from SetIV or a default. The last tests
 * look at the bounds of the shared output area g_decryptOutput.
 */
#include "platform/address_sanitizer.h"
#include "tests/case_names.h"
#include "wordlist/build_settings.h"
#include "wordlist/cle.h"
#include "wordlist/memory.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

#if LEXIGRIL_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Copies a buffer into a string so that contents can be compared and printed. An empty buffer has
// a null pointer, so it is answered without touching the data.
std::string Bytes(const CleData& data)
{
    return data.IsEmpty() ? std::string() : std::string(reinterpret_cast<const char*>(data.GetData()), data.GetSize());
}

// AES-128-OFB straight from the library, independent of CleDico.
std::string Ofb(const std::string& in, const std::string& key16, const std::string& iv16)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // One spare block of 16 bytes is left for the library to write into. The final length is the
    // sum of what the update and final calls report, and the resize cuts the rest. Key and IV must
    // each supply at least 16 bytes, since the library reads that many through the pointers.
    std::string out(in.size() + 16, '\0');
    int n = 0, m = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ofb(), nullptr, reinterpret_cast<const unsigned char*>(key16.data()),
                       reinterpret_cast<const unsigned char*>(iv16.data()));
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                      reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &m);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(n + m);
    return out;
}

// Fills a short IV with zero bytes: "0123456789" gets six of them. A longer string would be cut to
// 16.
std::string Pad16(std::string s)
{
    s.resize(16, '\0');
    return s;
}

} // namespace

TEST(CleData, EmptyForms)
{
    const CleData none;
    const CleData zeroLength("abc", 0);
    // A null pointer makes the buffer empty whatever length comes with it, just as a zero length
    // does with a valid pointer.
    const CleData nullPointer(nullptr, 5);
    for (const CleData* d : {&none, &zeroLength, &nullPointer}) {
        EXPECT_EQ(d->GetSize(), 0u);
        EXPECT_EQ(d->GetData(), nullptr);
        EXPECT_TRUE(d->IsEmpty());
    }
}

TEST(CleData, FromStringHoldsItsBytesWithoutTerminator)
{
    const CleData d(std::string_view("abc"));
    ASSERT_EQ(d.GetSize(), 3u);
    EXPECT_EQ(Bytes(d), "abc");
    // The allocated block itself is three bytes long, so no room is taken for a terminator.
    EXPECT_EQ(MemSize(d.GetData()), 3u);
    // The explicit length carries the NUL inside the view; built from the bare literal, the view
    // would end after "a".
    const CleData withNul(std::string_view("a\0b", 3));
    EXPECT_EQ(Bytes(withNul), std::string("a\0b", 3));
}

TEST(CleData, CopiesAreDeepAndSetDataReplaces)
{
    CleData a(std::string_view("first"));
    CleData b(std::string_view("second block"));
    b = a;
    EXPECT_EQ(Bytes(b), "first");
    EXPECT_NE(b.GetData(), a.GetData());
    // A null pointer would also differ from a's block, so the check above needs this one beside
    // it.
    EXPECT_NE(b.GetData(), nullptr);
    const CleData c(a);
    EXPECT_EQ(Bytes(c), "first");
    EXPECT_NE(c.GetData(), a.GetData());
    a.SetData("xy", 2);
    EXPECT_EQ(Bytes(a), "xy");
    EXPECT_EQ(Bytes(c), "first");
    a.SetData(nullptr, 0);
    EXPECT_TRUE(a.IsEmpty());
    const CleData& sameAsB = b;
    // An assignment that released the old block before copying would lose the bytes here, as
    // source and target are the same object.
    b = sameAsB; // self-assignment keeps the content
    EXPECT_EQ(Bytes(b), "first");
}

TEST(CleData, SetDataFromItsOwnBlock)
{
    // The source lies inside the buffer's own block, which SetData replaces: the bytes
    // must be taken before that block goes. A small block and a large (mapped) one.
    for (std::uint32_t n : {20u, 300'000u}) {
        std::string bytes(n, '\0');
        // The letters repeat after 26, so a copy that is off by a few bytes does not compare
        // equal.
        for (std::uint32_t i = 0; i < n; ++i)
            bytes[i] = static_cast<char>('a' + i % 26);
        CleData a(bytes.data(), n);
        a.SetData(a.GetData() + 2, n - 2);
        ASSERT_EQ(a.GetSize(), n - 2) << n;
        EXPECT_TRUE(Bytes(a) == bytes.substr(2)) << n;
        a.SetData(a.GetData(), a.GetSize());
        EXPECT_TRUE(Bytes(a) == bytes.substr(2)) << "the whole block onto itself, " << n;
    }
}

struct KeyCase {
    std::string keyString;
    // The size of the key as held, which can exceed the 16 bytes the cipher uses. "abcde" holds 5
    // + 22 = 27 bytes and the empty string 22, because the whole padding is appended; strings of
    // 16 and 20 bytes are held as they are.
    std::size_t heldBytes;
    std::string cipherKey; // the first 16 bytes the cipher uses
};

// GoogleTest finds this function by the type of its argument and uses it to print the parameter,
// so it must stay in the namespace of KeyCase.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << "key string " << case_names::Quoted(c.keyString) << " (" << c.keyString.size() << " bytes)";
}

class CleDicoKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CleDicoKey, HoldsTheKeyStringCompletedByThePadding)
{
    const KeyCase& c = GetParam();
    CleDico dico(c.keyString);
    EXPECT_EQ(dico.Key().GetSize(), c.heldBytes);
    EXPECT_EQ(Bytes(dico.Key()).substr(0, 16), c.cipherKey);
    // And the cipher really uses those 16 bytes.
    dico.SetIV("0123456789abcdef");
    // Seventeen bytes, one more than a cipher block, so the key stream has to go on into a second
    // block.
    const std::string plain = "le texte en clair";
    // Decrypt is given plain text on purpose: under OFB the result equals the enciphered text that
    // Ofb computes.
    EXPECT_EQ(Bytes(dico.Decrypt(CleData(plain))), Ofb(plain, c.cipherKey, "0123456789abcdef"));
}

const std::string kPadding(lexigril::settings::kKeyPadding);

// The test names are built from the key lengths, so two cases of the same length would clash.
INSTANTIATE_TEST_SUITE_P(
    Lengths, CleDicoKey,
    ::testing::Values(KeyCase{"abcdefghijklmnop", 16, "abcdefghijklmnop"},
                      KeyCase{"abcde", 27, "abcde" + kPadding.substr(0, 11)},
                      KeyCase{"abcdefghijklmnopqrst", 20, "abcdefghijklmnop"},
                      KeyCase{"", 22, kPadding.substr(0, 16)}),
    [](const auto& info) { return "key_of_" + std::to_string(info.param.keyString.size()) + "_bytes"; });

TEST(CleDico, IVComesFromTheStringOrTheDefault)
{
    CleDico dico("abcdefghijklmnop");
    const std::string defaultIV(lexigril::settings::kDefaultIV);
    // The buffer holds 32 bytes, though the cipher takes the first 16 as its IV.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dico.IVBuffer()), 32), defaultIV.substr(0, 32));
    const std::string plain(100, 'x');
    EXPECT_EQ(Bytes(dico.Decrypt(CleData(plain))), Ofb(plain, "abcdefghijklmnop", defaultIV.substr(0, 16)));

    dico.SetIV("abcdefghijklmnopqr");
    EXPECT_EQ(Bytes(dico.Decrypt(CleData(plain))), Ofb(plain, "abcdefghijklmnop", "abcdefghijklmnop"));
    dico.SetIV("0123456789");
    EXPECT_EQ(Bytes(dico.Decrypt(CleData(plain))), Ofb(plain, "abcdefghijklmnop", Pad16("0123456789")));
    // The previous IV was 18 characters long. Without clearing the rest of the buffer, its last
    // bytes would still stand at positions 10 to 17.
    for (int i = 10; i < 32; ++i)
        EXPECT_EQ(dico.IVBuffer()[i], 0);
    dico.SetIV(std::string_view("ab\0cd", 5)); // stops at the first NUL
    EXPECT_EQ(Bytes(dico.Decrypt(CleData(plain))), Ofb(plain, "abcdefghijklmnop", Pad16("ab")));
}

TEST(CleDico, DecryptOfEmptyInputIsEmpty)
{
    CleDico dico("abcdefghijklmnop");
    EXPECT_TRUE(dico.Decrypt(CleData()).IsEmpty());
}

TEST(CleDico, DecryptGivesBackWhatWasEncipheredForEverySize)
{
    // The fixed seed gives the same bytes on each run, so a failure can be reproduced.
    std::mt19937 random(42);
    CleDico dico(lexigril::settings::kKeyString);
    dico.SetIV(lexigril::settings::kIVString);
    const std::string key(lexigril::settings::kKeyString);
    const std::string iv(lexigril::settings::kIVString.substr(0, 16));
    // The sizes lie on both sides of the 16-byte block, and the last one fills the output area
    // exactly, which must still be accepted.
    for (std::size_t n : {std::size_t(1), std::size_t(15), std::size_t(16), std::size_t(17), std::size_t(4099),
                          std::size_t(807'260), std::size_t(kDecryptOutputSize)}) {
        std::string plain(n, '\0');
        for (char& c : plain)
            c = static_cast<char>(random());
        const std::string ciphered = Ofb(plain, key, iv);
        const CleData once = dico.Decrypt(CleData(ciphered));
        ASSERT_EQ(once.GetSize(), n);
        EXPECT_TRUE(Bytes(once) == plain) << n;
        const CleData twice = dico.Decrypt(CleData(ciphered));
        EXPECT_TRUE(Bytes(twice) == plain) << "the key stream restarts from the IV, size " << n;
    }
}

TEST(CleDico, InputLargerThanTheOutputAreaIsRefused)
{
    CleDico dico("abcdefghijklmnop");
    // One byte more than the area holds, the smallest input that must be refused.
    std::vector<unsigned char> big(kDecryptOutputSize + 1, 0x42);
    // The last byte of the area is noted beforehand, since a refusal must come before anything is
    // written there.
    const unsigned char guard = g_decryptOutput[kDecryptOutputSize - 1];
    EXPECT_TRUE(dico.Decrypt(CleData(big.data(), static_cast<std::uint32_t>(big.size()))).IsEmpty());
    EXPECT_EQ(g_decryptOutput[kDecryptOutputSize - 1], guard);
}

#if LEXIGRIL_ADDRESS_SANITIZER
TEST(CleDico, OutputAreaIsGuardedByTheSanitizer)
{
    // A write past the area must be reported: the bytes after it are poisoned.
    EXPECT_FALSE(__asan_address_is_poisoned(g_decryptOutput + kDecryptOutputSize - 1));
    // Together the two checks fix the edge: the last byte of the area can be used and the one
    // after it cannot.
    EXPECT_TRUE(__asan_address_is_poisoned(g_decryptOutput + kDecryptOutputSize));
}
#endif
