// The relation file's reader: a small file of our own read back, then every kind of damage
// (truncation, flipped bits, bodies that lie) refused whole, never a crash.
#include "search/relations.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Writes seven bits at a time, lowest first, with the top bit of a byte set when more follow. 300
// (0x12C) becomes 0xAC 0x02: the cast keeps the low eight bits of 0x1AC, and 300 >> 7 leaves 2. A
// value below 0x80 skips the loop and takes one byte, so zero is still written.
void Varint(Bytes& out, std::uint64_t value)
{
    while (value >= 0x80) {
        out.push_back(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<unsigned char>(value));
}

Bytes Varints(std::initializer_list<std::uint64_t> values)
{
    Bytes out;
    for (const std::uint64_t v : values)
        Varint(out, v);
    return out;
}

void Le32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Lays out a section as four name bytes, a little-endian 32-bit length and the content. The name
// must have at least four characters; its terminating NUL is not copied.
void Section(Bytes& body, const char* name, const Bytes& content)
{
    body.insert(body.end(), name, name + 4);
    Le32(body, static_cast<std::uint32_t>(content.size()));
    body.insert(body.end(), content.begin(), content.end());
}

// A list of four words: 0 "perle", 1 "perles", 2 "joyau", 3 "bijou".
// Readings: perles -> perle (plural noun); the others have none.
// Synonyms: joyau <-> bijou. Definitions: perle uses joyau (class 0) and bijou (class 3).
const Bytes kForms = Varints({/*readings*/ 1, 0, 1, /*zigzag(-1)*/ 1, /*tags*/ 1 | 2u << 3 | 2u << 5 | 1u << 24, 0, 0});
// Heads are written as gaps counted from -1: head 2 is 2 - (-1) = 3, and head 3 then is 3 - 2 = 1.
// A gap of 0 would therefore repeat a head, which the reader must refuse.
const Bytes kSynonyms = Varints({/*heads*/ 2, /*values*/ 2, /*head 2*/ 3, 1, /*3*/ 3, /*head 3*/ 1, 1, /*2*/ 2});
// The low three bits of a value hold the class, the bits above them the gap from the previous
// word, counted from 0. Here 2 << 3 | 0 = 16 is word 2 with class 0, then 1 << 3 | 3 = 11 is word
// 2 + 1 = 3 with class 3.
const Bytes kDefinitions = Varints({1, 2, /*head 0*/ 1, 2, /*2, class 0*/ 2 << 3 | 0, /*3, class 3*/ 1 << 3 | 3});

// The default arguments let a test replace one section and keep the other two valid, so a refusal
// can be put down to the section it changed.
Bytes Body(const Bytes& forms = kForms, const Bytes& synonyms = kSynonyms, const Bytes& definitions = kDefinitions)
{
    Bytes body;
    Section(body, "FORM", forms);
    Section(body, "SYNS", synonyms);
    Section(body, "DEFS", definitions);
    return body;
}

// A whole file around a body: its header says `words` words and the body's own length and
// CRC unless told otherwise.
Bytes File(const Bytes& body, std::uint32_t words = 4)
{
    // These eight bytes and the three 32-bit numbers below make a header of 20 bytes. The
    // compressed stream starts at offset 20, where the test that doubles the stream cuts the file.
    Bytes file = {'L', 'X', 'R', 'E', 'L', 0, 2, 0};
    Le32(file, words);
    Le32(file, static_cast<std::uint32_t>(body.size()));
    // The checksum and the length just above describe the body before compression, so the reader
    // can check them once it has inflated the stream.
    Le32(file, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    // compress2 reads size as the room available and writes back the length it really used. The
    // buffer therefore starts at the worst case, and the insert below copies the first size bytes
    // and leaves the unused tail out.
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, body.data(), static_cast<uLong>(body.size()), 9);
    file.insert(file.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(size));
    return file;
}

// Folds a packed entry into one readable decimal number, the word times ten plus the class: word 3
// with class 3 gives 33. The two parts stay distinct as long as the class is a single digit.
std::vector<std::uint32_t> Words(std::span<const std::uint32_t> packed)
{
    std::vector<std::uint32_t> words;
    for (const std::uint32_t p : packed)
        words.push_back(Relations::WordOf(p) * 10 + Relations::ClassOf(p));
    return words;
}

} // namespace

TEST(Relations, ReadsWhatTheFileSays)
{
    Relations relations;
    ASSERT_TRUE(relations.Load(File(Body()), 4));
    // This stops the test if the count is wrong, because the checks below index the first reading.
    ASSERT_EQ(relations.ReadingsOf(1).size(), 1u);
    EXPECT_EQ(relations.ReadingsOf(1)[0].lemma, 0u);
    // kForms packed four fields into one number: 1 from bit 0, 2 from bit 3, 2 from bit 5 and 1
    // from bit 24. The accessors must separate them again without a neighbour's bits leaking in.
    EXPECT_EQ(word_tags::PosOf(relations.ReadingsOf(1)[0].tags), word_tags::kNoun);
    EXPECT_EQ(word_tags::GenderOf(relations.ReadingsOf(1)[0].tags), word_tags::kFeminine);
    EXPECT_EQ(word_tags::NumberOf(relations.ReadingsOf(1)[0].tags), word_tags::kPlural);
    EXPECT_EQ(word_tags::FunctionOf(relations.ReadingsOf(1)[0].tags), 1u);
    EXPECT_TRUE(relations.ReadingsOf(0).empty());
    // The file stores the link from form to lemma; this is the same link followed backwards, from
    // lemma 0 to its form 1.
    EXPECT_EQ(std::vector<std::uint32_t>(relations.FormsOf(0).begin(), relations.FormsOf(0).end()), std::vector<std::uint32_t>{1});
    // A word counts as a lemma because a reading points to it. Word 1 has a reading but nothing
    // points to it, and word 2 takes part in no reading at all.
    EXPECT_TRUE(relations.IsLemma(0));
    EXPECT_FALSE(relations.IsLemma(1));
    EXPECT_FALSE(relations.IsLemma(2));
    EXPECT_TRUE(relations.FormsOf(2).empty());
    EXPECT_EQ(std::vector<std::uint32_t>(relations.SynonymsOf(2).begin(), relations.SynonymsOf(2).end()), std::vector<std::uint32_t>{3});
    EXPECT_EQ(std::vector<std::uint32_t>(relations.SynonymsOf(3).begin(), relations.SynonymsOf(3).end()), std::vector<std::uint32_t>{2});
    EXPECT_EQ(Words(relations.DefinitionOf(0)), (std::vector<std::uint32_t>{20, 33}));
    EXPECT_TRUE(relations.DefinitionOf(1).empty());
    EXPECT_EQ(relations.Headwords().size(), 1u);
    EXPECT_EQ(relations.UseCount(2), 1u);
    EXPECT_EQ(relations.UseCount(0), 0u);
    // The user is packed with the class of its use: word 0 with class 0 gives 0 here, and word 0
    // with class 3 gives 3 on the next line.
    EXPECT_EQ(Words(relations.UsersOf(2)), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(Words(relations.UsersOf(3)), (std::vector<std::uint32_t>{3}));
    EXPECT_TRUE(relations.UsersOf(0).empty());
}

// Past the list, up to the last position a word could have: nothing, not a fault; the same
// before any load.
TEST(Relations, PositionsPastTheListHaveNothing)
{
    // Position 4 is the first one past the list. For 0xFFFFFFFF, adding one in 32 bits wraps to 0,
    // so a bounds check written as at + 1 would let it through. The object that was not loaded has
    // to give the same answers.
    Relations loaded, empty;
    ASSERT_TRUE(loaded.Load(File(Body()), 4));
    for (const Relations* relations : {&loaded, &empty})
        for (const std::uint32_t at : {4u, 5u, 63u, 64u, 1000u, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
            EXPECT_TRUE(relations->ReadingsOf(at).empty()) << at;
            EXPECT_TRUE(relations->FormsOf(at).empty()) << at;
            EXPECT_FALSE(relations->IsLemma(at)) << at;
            EXPECT_TRUE(relations->SynonymsOf(at).empty()) << at;
            EXPECT_TRUE(relations->DefinitionOf(at).empty()) << at;
            EXPECT_TRUE(relations->UsersOf(at).empty()) << at;
            EXPECT_EQ(relations->UseCount(at), 0u) << at;
            EXPECT_EQ(relations->LemmaCommonness(at), 0u) << at;
            EXPECT_EQ(relations->Commonness(at), 0u) << at;
        }
}

// What the small file says, as one text, to compare two loads.
std::string Dump(const Relations& relations)
{
    std::ostringstream text;
    for (std::uint32_t w = 0; w < relations.WordCount(); ++w) {
        // The bar marks where a word starts, so an entry that moved to a neighbouring word changes
        // the text. The s and d prefixes likewise keep synonyms apart from definitions.
        text << '|';
        for (const auto& r : relations.ReadingsOf(w))
            text << r.lemma << '/' << r.tags << ' ';
        for (const std::uint32_t s : relations.SynonymsOf(w))
            text << 's' << s << ' ';
        for (const std::uint32_t d : relations.DefinitionOf(w))
            text << 'd' << d << ' ';
    }
    return text.str();
}

// Every cut is refused; every flipped bit too, but for the padding bits of the stream's last
// byte of code, which the inflation never reads: then the file reads as it was.
TEST(Relations, EveryTruncationAndFlippedBitIsRefused)
{
    const Bytes good = File(Body());
    Relations original;
    ASSERT_TRUE(original.Load(good, 4));
    const std::string expected = Dump(original);
    std::size_t refused = 0;
    for (std::size_t length = 0; length < good.size(); ++length) {
        Relations relations;
        EXPECT_FALSE(relations.Load(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)), 4)) << length;
        EXPECT_FALSE(relations.Loaded());
    }
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        Bytes bad = good;
        // The quotient picks the byte and the remainder the bit within it: bit 13 flips mask 0x20
        // of byte 1.
        bad[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
        Relations relations;
        if (relations.Load(bad, 4))
            EXPECT_EQ(Dump(relations), expected) << "bit " << bit;
        else
            ++refused;
    }
    // A last byte of code holds at least one bit that is read, so at most seven of its bits can be
    // padding. Allowing eight accepted flips covers that.
    EXPECT_GE(refused, good.size() * 8 - 8);
}

TEST(Relations, ReadingsKeepUpTo256TagSets)
{
    // Each of `forms` forms is its own lemma, with tags of its own.
    const auto file = [](std::uint32_t forms) {
        // The readings open with their total, then give for a form its count 1, the zigzag
        // distance 0 to its lemma, which is itself, and its tags. The form number goes in from bit
        // 7, so form 255 gets 1 | 255 << 7 = 32641 and no two forms share a tag set.
        Bytes readings;
        Varint(readings, forms);
        for (std::uint32_t form = 0; form < forms; ++form) {
            Varint(readings, 1);
            Varint(readings, 0);
            Varint(readings, 1 | form << 7);
        }
        return File(Body(readings, Varints({0, 0}), Varints({0, 0})), forms);
    };
    Relations relations;
    ASSERT_TRUE(relations.Load(file(256), 256));
    for (std::uint32_t form : {0u, 1u, 255u}) {
        ASSERT_EQ(relations.ReadingsOf(form).size(), 1u);
        EXPECT_EQ(relations.ReadingsOf(form).front().lemma, form);
        EXPECT_EQ(word_tags::MoodsOf(relations.ReadingsOf(form).front().tags), form);
    }
    // With 257 forms the list needs one more distinct tag set than the limit, though the counts
    // agree and the file is otherwise well formed.
    EXPECT_FALSE(relations.Load(file(257), 257));
}

TEST(Relations, BodiesThatLieAreRefused)
{
    // File computes the length and the checksum from the body it is given, so a body altered
    // before that call passes both checks and must be refused for what it says. In "a lemma past
    // the list", for example, zigzag 8 means +4, which takes word 0 to position 4 of a four-word
    // list.
    const struct {
        const char* what;
        Bytes file;
        // The count handed to Load, which must equal the one in the header. The default matches
        // what File writes unless told otherwise.
        std::size_t words = 4;
    } cases[] = {
        {"made for another list", File(Body()), 5},
        {"a header of another count", File(Body(), 3)},
        {"no list at all", File(Body()), 0},
        {"a section missing", [] { Bytes b; Section(b, "FORM", kForms); Section(b, "SYNS", kSynonyms); return File(b); }()},
        {"sections out of order", [] { Bytes b; Section(b, "SYNS", kSynonyms); Section(b, "FORM", kForms); Section(b, "DEFS", kDefinitions); return File(b); }()},
        {"bytes after the sections", [] { Bytes b = Body(); b.push_back(0); return File(b); }()},
        {"a byte after the stream", [] { Bytes f = File(Body()); f.push_back(0); return f; }()},
        {"a megabyte after the stream", [] { Bytes f = File(Body()); f.resize(f.size() + (1 << 20), 0xA5); return f; }()},
        {"the stream twice", [] { Bytes f = File(Body()); const Bytes packed(f.begin() + 20, f.end()); f.insert(f.end(), packed.begin(), packed.end()); return f; }()},
        {"a section longer than the body", [] { Bytes b = Body(); b[4] = 0xFF; return File(b); }()},
        {"a lemma before the list", File(Body(Varints({1, 1, 1, 0, 0, 0, 0})))},
        {"a lemma past the list", File(Body(Varints({1, 0, 1, 8, 0, 0, 0})))},
        {"readings of fewer forms than the list", File(Body(Varints({1, 0, 1, 1, 0, 0})))},
        {"more readings than said", File(Body(Varints({0, 0, 1, 1, 0, 0, 0})))},
        {"a reading count beyond the bytes", File(Body(Varints({1000, 0, 1, 1, 0, 0, 0})))},
        {"a varint that never ends", File(Body(Bytes{1, 0, 1, 1, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}))},
        {"tags wider than 28 bits", File(Body(Varints({1, 0, 1, 1, 1u << 28, 0, 0})))},
        {"a synonym past the list", File(Body(kForms, Varints({1, 1, 3, 1, 4})))},
        {"a head repeated", File(Body(kForms, Varints({2, 2, 3, 1, 3, 0, 1, 2})))},
        {"more heads than words", File(Body(kForms, Varints({5, 0})))},
        {"fewer values than said", File(Body(kForms, Varints({1, 2, 3, 1, 2})))},
        {"a count past the values", File(Body(kForms, kSynonyms, Varints({1, 3, 1, 3, 2 << 3})))},
        {"a weight class past the last", File(Body(kForms, kSynonyms, Varints({1, 1, 1, 1, 2 << 3 | 5})))},
        {"a defined word past the list", File(Body(kForms, kSynonyms, Varints({1, 1, 1, 1, 9 << 3})))},
    };
    for (const auto& c : cases) {
        Relations relations;
        EXPECT_FALSE(relations.Load(c.file, c.words)) << c.what;
        EXPECT_FALSE(relations.Loaded()) << c.what;
        // Word 2 has a synonym in kSynonyms. A reader that kept the sections it had already taken
        // in before a later one failed would show it here.
        EXPECT_TRUE(relations.SynonymsOf(2).empty()) << c.what;
    }
}
