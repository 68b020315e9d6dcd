#include "tests/case_names.h"
#include "wordlist/inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

std::string Deflate(const std::string& text, int level = Z_BEST_COMPRESSION)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), level);
    out.resize(size);
    return out;
}

std::string Gzip(const std::string& text)
{
    z_stream s{};
    deflateInit2(&s, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(text.size() + 64, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    s.avail_in = static_cast<uInt>(text.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

const std::string kText = [] {
    std::string t;
    for (int i = 0; i < 500; ++i)
        t += "mot" + std::to_string(i * 7919 % 1000) + '\0';
    return t;
}();

struct InflateCase {
    const char* what;
    std::string source;
    std::uint32_t capacity;
    int expectedResult;
    std::uint32_t expectedLength; // written on success, unchanged (= capacity) on failure
};

void PrintTo(const InflateCase& c, std::ostream* os)
{
    *os << c.what << " (" << c.source.size() << " bytes into " << c.capacity << ")";
}

class Inflate : public ::testing::TestWithParam<InflateCase> {};

std::string Flip(std::string s, std::size_t byte, int bit)
{
    s[byte] = static_cast<char>(s[byte] ^ (1 << bit));
    return s;
}

} // namespace

TEST_P(Inflate, ResultAndLength)
{
    const InflateCase& c = GetParam();
    std::vector<unsigned char> out(c.capacity + 1, 0xEE);
    std::uint32_t length = c.capacity;
    const int result = InflateBuffer(out.data(), &length, reinterpret_cast<const unsigned char*>(c.source.data()),
                                     static_cast<std::uint32_t>(c.source.size()));
    EXPECT_EQ(result, c.expectedResult) << c.what;
    EXPECT_EQ(length, c.expectedLength) << c.what;
    if (result == Z_OK) {
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data()), length), kText) << c.what;
    }
    EXPECT_EQ(out[c.capacity], 0xEE) << c.what << ": nothing written past the capacity";
}

const std::uint32_t kSize = static_cast<std::uint32_t>(kText.size());
const std::string kStream = Deflate(kText);

INSTANTIATE_TEST_SUITE_P(
    Streams, Inflate,
    ::testing::Values(
        InflateCase{"capacity exactly the text", kStream, kSize, Z_OK, kSize},
        InflateCase{"ample capacity", kStream, kSize * 3, Z_OK, kSize},
        InflateCase{"one byte too small", kStream, kSize - 1, Z_BUF_ERROR, kSize - 1},
        InflateCase{"stored (level 0) stream", Deflate(kText, 0), kSize, Z_OK, kSize},
        InflateCase{"extra bytes after the stream are ignored", kStream + "trailing junk", kSize, Z_OK, kSize},
        InflateCase{"empty source", "", kSize, Z_BUF_ERROR, kSize},
        InflateCase{"gzip is not accepted", Gzip(kText), kSize, Z_DATA_ERROR, kSize},
        InflateCase{"raw text is not a stream", kText, kSize, Z_DATA_ERROR, kSize},
        InflateCase{"flipped bit in the check value", Flip(kStream, kStream.size() - 1, 0), kSize, Z_DATA_ERROR,
                    kSize},
        InflateCase{"flipped bit in the header", Flip(kStream, 0, 3), kSize, Z_DATA_ERROR, kSize}),
    [](const auto& info) { return case_names::Identifier(info.param.what); });

TEST(Inflate, StreamCutShortNeverSucceeds)
{
    for (std::size_t cut : {std::size_t(1), std::size_t(4), kStream.size() / 2, kStream.size() - 2}) {
        const std::string shortStream = kStream.substr(0, kStream.size() - cut);
        std::vector<unsigned char> out(kSize);
        std::uint32_t length = kSize;
        const int result = InflateBuffer(out.data(), &length, reinterpret_cast<const unsigned char*>(shortStream.data()),
                                         static_cast<std::uint32_t>(shortStream.size()));
        EXPECT_TRUE(result == Z_BUF_ERROR || result == Z_DATA_ERROR) << "cut " << cut << ": " << result;
        EXPECT_EQ(length, kSize);
    }
}
