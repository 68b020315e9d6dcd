// The crossword file's reader: clue keys, a small file of our own read back over a small
// list, every kind of damage refused whole (never a crash), then the shipped file over the
// shipped list.
#include "search/crossword.h"

#include "tests/case_names.h"
#include "platform/resource.h"
#include "search/forms.h"
#include "search/grid.h"
#include "wordlist/word_list.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Positions = std::vector<std::uint32_t>;

void Le32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A whole file around a body of Windows-1252 lines: its header says the body's own length
// and CRC unless told otherwise.
Bytes File(const std::string& body, std::uint32_t clueLines, std::uint32_t priorLines)
{
    Bytes file = {'L', 'X', 'C', 'R', 'W', 0, 1, 0};
    Le32(file, clueLines);
    Le32(file, priorLines);
    Le32(file, static_cast<std::uint32_t>(body.size()));
    Le32(file, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(body.data()), static_cast<uLong>(body.size()), 9);
    file.insert(file.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(size));
    return file;
}

// A list of our own in dictionary order, grid forms in order but for the last run.
class SmallList {
public:
    SmallList()
    {
        static constexpr char kWords[] = "bijou\0caillou\0citrine\0joyau\0perle\0Perle\0perles\0rat\0rongeur\0souris\0\xB5s";
        m_list.Assign(reinterpret_cast<const unsigned char*>(kWords), sizeof kWords);
    }
    const WordList& operator*() const { return m_list; }

private:
    WordList m_list;
};
enum : std::uint32_t { kBijou, kCaillou, kCitrine, kJoyau, kPerle, kPerleCapital, kPerles, kRat, kRongeur, kSouris, kMicroS, kWords };

// The clues: two spellings of one key share their answers; a clue of little words alone
// is found by nothing; an answer that is the clue's own word is none of its associations.
const std::string kClues = "Pierre pr\xE9" "cieuse\tPERLE\tjoyau\n"
                           "pierre-pr\xE9" "cieuse\tcaillou\n"
                           "Petit rongeur\tRAT\tsouris\n"
                           "Le rongeur\tRAT\n"
                           "Rongeur des champs\tsouris\tRongeur\n"
                           "\xC0 la\tPERLE\n";
const std::string kPrior = "PERLE\t12\t30\n"
                           "RAT\t5\t0\n"
                           "ZZZ\t9\t9\n"
                           "\xB5S\t3\t1\n";
Bytes Good()
{
    return File(kClues + kPrior, 6, 4);
}

Positions Known(const Crossword& crossword, std::string_view clue)
{
    const auto found = crossword.KnownAnswers(clue);
    return Positions(found.begin(), found.end());
}

std::vector<std::pair<std::uint32_t, float>> Associated(const Crossword& crossword, std::string_view word)
{
    const auto found = crossword.Associated(word);
    return {found.begin(), found.end()};
}

// What the small file says, as one text, to compare two loads.
std::string Dump(const Crossword& crossword)
{
    std::ostringstream text;
    for (const char* clue : {"pierre precieuse", "petit rongeur", "rongeur", "rongeur champs"})
        for (const std::uint32_t p : crossword.KnownAnswers(clue))
            text << clue << '>' << p << ' ';
    for (const char* word : {"pierre", "precieuse", "petit", "rongeur", "champs"})
        for (const auto& [p, share] : crossword.Associated(word))
            text << word << '>' << p << ':' << share << ' ';
    for (std::uint32_t p = 0; p < kWords; ++p)
        text << crossword.GridCount(p) << '/' << crossword.CrosswordeseCount(p) << ' ';
    return text.str();
}

} // namespace

TEST(Crossword, ClueKeysFoldCaseAccentsPunctuationAndLittleWords)
{
    const struct {
        const char* clue;
        const char* key;
    } cases[] = {
        {"Pierre pr\xE9" "cieuse", "pierre precieuse"},
        {"PIERRE PR\xC9" "CIEUSE", "pierre precieuse"},
        {"  Pierre,  pr\xE9" "cieuse !  ", "pierre precieuse"},
        {"Le chat de la voisine", "chat voisine"},
        {"Un, une, des ; du au aux \xE0 a en et ou y", ""},
        {"L'arc-en-ciel", "arc ciel"},
        {"D\x92" "accord", "accord"},              // a typographic apostrophe
        {"\x8Cuvre d'art, \xE0 voir...", "oeuvre art voir"},
        {"P\xE8re-No\xEBl", "pere noel"},
        {"\xABOuf\xBB (familier)", "ouf familier"}, // guillemets and brackets part words
        {"S.N.C.F.", "sncf"},                        // an abbreviation's points take no cell
        {"11 en chiffre romain", "11 chiffre romain"},
        {"Il y a", "il"},
        {"\xC0 la", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Crossword::ClueKey(c.clue), c.key) << case_names::Quoted(c.clue);
    EXPECT_TRUE(Crossword::LittleWord("les"));
    EXPECT_TRUE(Crossword::LittleWord("d"));
    EXPECT_FALSE(Crossword::LittleWord("pierre"));
    EXPECT_FALSE(Crossword::LittleWord(""));
}

TEST(Crossword, ReadsWhatTheFileSays)
{
    const SmallList list;
    Crossword crossword;
    EXPECT_FALSE(crossword.Loaded());
    ASSERT_TRUE(crossword.Load(Good(), *list));
    EXPECT_TRUE(crossword.Loaded());
    EXPECT_EQ(crossword.KeyCount(), 4u);

    // Every spelling of an answer's grid form; two clues of one key together.
    EXPECT_EQ(Known(crossword, "Pierre pr\xE9" "cieuse"), (Positions{kCaillou, kJoyau, kPerle, kPerleCapital}));
    EXPECT_EQ(Known(crossword, "PIERRE  PRECIEUSE ?"), Known(crossword, "Pierre pr\xE9" "cieuse"));
    EXPECT_EQ(Known(crossword, "les rongeurs"), Positions{});
    EXPECT_EQ(Known(crossword, "Le rongeur"), Positions{kRat});
    EXPECT_EQ(Known(crossword, "Rongeur"), Positions{kRat});
    EXPECT_EQ(Known(crossword, "Rongeur des champs"), (Positions{kRongeur, kSouris}));
    EXPECT_EQ(Known(crossword, "Pierre"), Positions{});
    EXPECT_EQ(Known(crossword, "\xC0 la"), Positions{}); // an empty key names no clue
    EXPECT_EQ(Known(crossword, ""), Positions{});

    // rongeur is in three clues: two answered by rat, two by souris; itself left out.
    using Shares = std::vector<std::pair<std::uint32_t, float>>;
    EXPECT_EQ(Associated(crossword, "rongeur"), (Shares{{kRat, 2.0f / 3}, {kSouris, 2.0f / 3}}));
    EXPECT_EQ(Associated(crossword, "champs"), (Shares{{kRongeur, 1.0f}, {kSouris, 1.0f}}));
    // Two spellings of one key are one clue.
    EXPECT_EQ(Associated(crossword, "pierre"), (Shares{{kCaillou, 1.0f}, {kJoyau, 1.0f}, {kPerle, 1.0f}, {kPerleCapital, 1.0f}}));
    EXPECT_EQ(Associated(crossword, "precieuse"), Associated(crossword, "pierre"));
    for (const char* none : {"le", "la", "a", "rongeurs", "Rongeur", ""})
        EXPECT_EQ(Associated(crossword, none), Shares{}) << none;

    // The counts go to every spelling; a form the list lacks goes nowhere; the last run
    // (words that begin above ASCII) is found too.
    const struct {
        std::uint32_t position, grid, crosswordese;
    } counts[] = {{kPerle, 12, 30}, {kPerleCapital, 12, 30}, {kPerles, 0, 0}, {kRat, 5, 0},
                  {kMicroS, 3, 1},  {kBijou, 0, 0},          {kWords, 0, 0},  {1000000, 0, 0},
                  {0xFFFFFFFF, 0, 0}};
    for (const auto& c : counts) {
        EXPECT_EQ(crossword.GridCount(c.position), c.grid) << c.position;
        EXPECT_EQ(crossword.CrosswordeseCount(c.position), c.crosswordese) << c.position;
    }
}

// Every cut is refused; every flipped bit too, but for the padding bits of the stream's last
// byte of code, which the inflation never reads: then the file reads as it was.
TEST(Crossword, EveryTruncationAndFlippedBitIsRefused)
{
    const SmallList list;
    const Bytes good = Good();
    Crossword original;
    ASSERT_TRUE(original.Load(good, *list));
    const std::string expected = Dump(original);
    for (std::size_t length = 0; length < good.size(); ++length) {
        Crossword crossword;
        EXPECT_FALSE(crossword.Load(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)), *list)) << length;
        EXPECT_FALSE(crossword.Loaded());
    }
    std::size_t refused = 0;
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        Bytes bad = good;
        bad[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
        Crossword crossword;
        if (crossword.Load(bad, *list))
            EXPECT_EQ(Dump(crossword), expected) << "bit " << bit;
        else
            ++refused;
    }
    EXPECT_GE(refused, good.size() * 8 - 8);
}

TEST(Crossword, FilesThatLieAreRefused)
{
    const auto withHeader = [](std::size_t at, std::uint32_t value) {
        Bytes file = Good();
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<unsigned char>(value >> (8 * i));
        return file;
    };
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"another magic", [] { Bytes b = Good(); b[0] = 'M'; return b; }()},
        {"another version", [] { Bytes b = Good(); b[6] = 2; return b; }()},
        {"a bad CRC", withHeader(20, 12345)},
        {"a body longer than said", withHeader(16, static_cast<std::uint32_t>((kClues + kPrior).size() - 1))},
        {"a body shorter than said", withHeader(16, static_cast<std::uint32_t>((kClues + kPrior).size() + 1))},
        {"a body past the largest", withHeader(16, 1u << 30)},
        {"bytes after the stream", [] { Bytes b = Good(); b.push_back(0); return b; }()},
        {"a megabyte after the stream", [] { Bytes b = Good(); b.resize(b.size() + (1 << 20), 0xA5); return b; }()},
        {"the stream twice", [] { Bytes b = Good(); const Bytes packed(b.begin() + 24, b.end()); b.insert(b.end(), packed.begin(), packed.end()); return b; }()},
        {"more clue lines than said", File(kClues + kPrior, 5, 4)},
        {"fewer lines than said", File(kClues + kPrior, 6, 5)},
        {"lines past those said", File(kClues + kPrior, 6, 3)},
        {"clue lines counted beyond the bytes", withHeader(8, 0xFFFFFFFFu)},
        {"a last line without its end", File(kClues + "PERLE\t12\t30", 6, 1)},
        {"a clue without an answer", File("Pierre\n", 1, 0)},
        {"an empty answer", File("Pierre\t\tPERLE\n", 1, 0)},
        {"an answer of no cell", File("Pierre\t--\n", 1, 0)},
        {"a prior line of two fields", File("PERLE\t12\n", 0, 1)},
        {"a prior line of four fields", File("PERLE\t12\t3\t4\n", 0, 1)},
        {"a count that is no number", File("PERLE\t1x\t3\n", 0, 1)},
        {"a negative count", File("PERLE\t-1\t3\n", 0, 1)},
        {"a count past 32 bits", File("PERLE\t12\t4294967296\n", 0, 1)},
        {"an empty count", File("PERLE\t\t3\n", 0, 1)},
    };
    const SmallList list;
    for (const auto& c : cases) {
        Crossword crossword;
        EXPECT_FALSE(crossword.Load(c.file, *list)) << c.what;
        EXPECT_FALSE(crossword.Loaded()) << c.what;
        EXPECT_TRUE(crossword.KnownAnswers("Pierre pr\xE9" "cieuse").empty()) << c.what;
        EXPECT_EQ(crossword.GridCount(kPerle), 0u) << c.what;
    }
    // Nothing at all is a file too; over an empty list, nothing is found.
    Crossword crossword;
    EXPECT_TRUE(crossword.Load(File("", 0, 0), *list));
    WordList empty;
    EXPECT_TRUE(crossword.Load(Good(), empty));
    EXPECT_TRUE(crossword.KnownAnswers("Pierre pr\xE9" "cieuse").empty());
}

// The shipped file over the shipped list, through the process-wide load. First a damaged
// resource: the load fails, and the next call tries again.
TEST(ShippedCrossword, AFailedLoadIsTriedAgain)
{
    ASSERT_TRUE(EnsureWordListLoaded());
    const Bytes bad = [] { Bytes b = Good(); b.pop_back(); return b; }();
    platform::SetResourceForTesting("FICHIERS", "CROSSWORD", platform::ResourceView{bad.data(), static_cast<std::uint32_t>(bad.size())});
    EXPECT_FALSE(EnsureCrosswordLoaded());
    EXPECT_FALSE(LoadedCrossword().Loaded());
    platform::SetResourceForTesting("FICHIERS", "CROSSWORD", std::nullopt);
    EXPECT_TRUE(EnsureCrosswordLoaded());
    EXPECT_TRUE(LoadedCrossword().Loaded());
}

namespace {

// The words of the shipped list with a grid form, found by reading the whole list.
Positions Spellings(std::string_view grid)
{
    Positions found;
    for (std::uint32_t p = 0; p < g_wordList.Size(); ++p)
        if (FoldForGrid(g_wordList.Word(p)) == grid)
            found.push_back(p);
    return found;
}

bool Has(std::span<const std::uint32_t> positions, const Positions& wanted)
{
    return std::all_of(wanted.begin(), wanted.end(), [&](std::uint32_t p) {
        return std::find(positions.begin(), positions.end(), p) != positions.end();
    });
}

} // namespace

TEST(ShippedCrossword, KnowsTheCluesAndCountsOfItsSources)
{
    ASSERT_TRUE(EnsureCrosswordLoaded());
    const Crossword& crossword = LoadedCrossword();
    const Positions citrine = Spellings("citrine"), rodenticide = Spellings("rodenticide");
    ASSERT_FALSE(citrine.empty());
    ASSERT_FALSE(rodenticide.empty());
    EXPECT_TRUE(Has(crossword.KnownAnswers("pierre PRECIEUSE jaune"), citrine));
    EXPECT_TRUE(Has(crossword.KnownAnswers("Poison \xE0 rongeur"), rodenticide));
    // A clue of the crosswordese's examples (Sodium symbole: NA, the word).
    EXPECT_TRUE(Has(crossword.KnownAnswers("Sodium symbole"), Spellings("na")));

    for (const char* word : {"rongeur", "pierre", "poison", "sodium", "couleur"}) {
        const auto associated = crossword.Associated(word);
        EXPECT_FALSE(associated.empty()) << word;
        EXPECT_TRUE(std::is_sorted(associated.begin(), associated.end())) << word;
        for (const auto& [position, share] : associated) {
            EXPECT_GT(share, 0.0f) << word;
            EXPECT_LE(share, 1.0f) << word;
            EXPECT_NE(FoldForGrid(g_wordList.Word(position)), word);
        }
    }
    EXPECT_TRUE(crossword.Associated("de").empty());

    // BLEU answers 68 clues as crosswordese; AS is among the answers grids use most.
    for (const std::uint32_t bleu : Spellings("bleu"))
        EXPECT_EQ(crossword.CrosswordeseCount(bleu), 68u);
    for (const std::uint32_t as : Spellings("as"))
        EXPECT_GT(crossword.GridCount(as), 20u);
}

// The list keeps the grid forms in order but for its last run of words that begin above
// ASCII: what finding a grid form by halves relies on.
TEST(ShippedCrossword, TheListKeepsGridFormsInOrder)
{
    ASSERT_TRUE(EnsureWordListLoaded());
    std::uint32_t ordered = static_cast<std::uint32_t>(g_wordList.Size());
    while (ordered > 0 && static_cast<unsigned char>(g_wordList.Word(ordered - 1).front()) >= 0x80)
        --ordered;
    EXPECT_LT(g_wordList.Size() - ordered, 1000u);
    std::string previous;
    for (std::uint32_t p = 0; p < ordered; ++p) {
        std::string grid = FoldForGrid(g_wordList.Word(p));
        ASSERT_LE(previous, grid) << p;
        previous = std::move(grid);
    }
    // Found by halves, each search from where the one before ended, as a load looks for
    // its grid forms in order; and in the last run.
    const GridForms forms(g_wordList);
    std::uint32_t from = 0;
    for (const std::string& grid : {std::string("a"), std::string("bleu"), std::string("perle"), std::string("zythum"),
                                    FoldForGrid(g_wordList.Word(g_wordList.Size() - 1))}) {
        Positions found;
        from = forms.Find(grid, found, from);
        EXPECT_EQ(found, Spellings(grid)) << grid;
    }
}
