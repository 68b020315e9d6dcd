#include "search/crossword.h"

#include "platform/heap_trim.h"
#include "platform/resource.h"
#include "search/forms.h"
#include "search/grid.h"
#include "wordlist/word_list.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstring>
#include <mutex>
#include <numeric>
#include <unordered_map>

namespace {

constexpr std::array<unsigned char, 8> kMagic = {'L', 'X', 'C', 'R', 'W', 0, 1, 0};
constexpr std::size_t kHeaderSize = kMagic.size() + 16;
// Far above what the shipped data makes (under 1 MB): a header that says more is damaged.
constexpr std::uint32_t kMostBodyBytes = 32u << 20;

// The little words a clue's key leaves out, in grid form and sorted.
constexpr std::string_view kLittleWords[] = {"a", "au", "aux", "d", "de", "des", "du", "en", "et",
                                             "l", "la", "le", "les", "ou", "un", "une", "y"};

std::uint32_t Le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
        | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Whether a Windows-1252 byte belongs to a word of a clue: a letter, a digit, µ, or an
// abbreviation's point (S.N.C.F., which the grid form drops). Anything else parts words.
bool InWord(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.'
        || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F || c == 0xB5
        || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

// The grid form of a text into `grid`; false when it has none.
bool Fold(std::string_view text, std::string& grid)
{
    grid.resize(2 * text.size());
    grid.resize(FoldForGrid(text, grid.data()));
    return !grid.empty();
}

// Appends a clue's key to `key`: the grid form of each word that is not a little word,
// one space between two.
void AppendClueKey(std::string_view clue, std::string& key)
{
    const std::size_t start = key.size();
    std::string folded;
    for (std::size_t at = 0; at < clue.size();) {
        if (!InWord(static_cast<unsigned char>(clue[at]))) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < clue.size() && InWord(static_cast<unsigned char>(clue[end])))
            ++end;
        if (Fold(clue.substr(at, end - at), folded) && !Crossword::LittleWord(folded)) {
            if (key.size() != start)
                key += ' ';
            key += folded;
        }
        at = end;
    }
}

// The next line of the body, without its '\n'; false when no whole line is left.
bool NextLine(std::string_view& rest, std::string_view& line)
{
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos)
        return false;
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return true;
}

// The next field of a line, up to a tab or its end.
std::string_view NextField(std::string_view& line)
{
    const std::size_t end = std::min(line.find('\t'), line.size());
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(std::min(end + 1, line.size()));
    return field;
}

bool Number(std::string_view text, std::uint32_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Texts numbered as they first come, then in their order.
class Numbered {
public:
    explicit Numbered(std::size_t most) { m_numbers.reserve(most); }
    std::uint32_t Of(std::string_view text)
    {
        if (const auto at = m_numbers.find(text); at != m_numbers.end())
            return at->second;
        const auto at = m_numbers.emplace(std::string(text), static_cast<std::uint32_t>(texts.size())).first;
        texts.push_back(&at->first);
        return at->second;
    }
    // Sorts the texts; returns each one's number in that order, by its number before.
    std::vector<std::uint32_t> Sort()
    {
        std::vector<std::uint32_t> order(texts.size());
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return *texts[a] < *texts[b]; });
        std::vector<std::uint32_t> renumbered(texts.size());
        std::vector<const std::string*> sorted(texts.size());
        for (std::uint32_t i = 0; i < order.size(); ++i) {
            renumbered[order[i]] = i;
            sorted[i] = texts[order[i]];
        }
        texts = std::move(sorted);
        return renumbered;
    }

    std::vector<const std::string*> texts; // by number

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> m_numbers;
};

} // namespace

template <typename Value>
void Crossword::Table<Value>::Add(std::string_view text, std::span<const Value> row)
{
    bytes += text;
    starts.push_back(static_cast<std::uint32_t>(bytes.size()));
    values.insert(values.end(), row.begin(), row.end());
    rows.push_back(static_cast<std::uint32_t>(values.size()));
}

template <typename Value>
std::span<const Value> Crossword::Table<Value>::Find(std::string_view text) const
{
    const std::size_t low = PartitionPoint(std::size_t{0}, Size(), [&](std::size_t i) { return Text(i) < text; });
    if (low == Size() || Text(low) != text)
        return {};
    return std::span<const Value>(values).subspan(rows[low], rows[low + 1] - rows[low]);
}

bool Crossword::LittleWord(std::string_view folded)
{
    return std::binary_search(std::begin(kLittleWords), std::end(kLittleWords), folded);
}

std::string Crossword::ClueKey(std::string_view clue)
{
    std::string key;
    AppendClueKey(clue, key);
    return key;
}

std::span<const std::uint32_t> Crossword::KnownAnswers(std::string_view clue) const
{
    const std::string key = ClueKey(clue);
    return key.empty() ? std::span<const std::uint32_t>() : m_keys.Find(key);
}

std::span<const std::pair<std::uint32_t, float>> Crossword::Associated(std::string_view foldedWord) const
{
    return m_words.Find(foldedWord);
}

bool Crossword::Load(std::span<const unsigned char> file, const WordList& list)
{
    *this = Crossword();
    if (file.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), file.begin()))
        return false;
    const unsigned char* header = file.data() + kMagic.size();
    const std::uint32_t clueLines = Le32(header), priorLines = Le32(header + 4);
    const std::uint32_t length = Le32(header + 8), crc = Le32(header + 12);
    // Each line takes two bytes at least.
    if (length > kMostBodyBytes || clueLines > length / 2 || priorLines > length / 2)
        return false;
    std::string body(length, '\0');
    uLongf inflated = length;
    uLong packed = static_cast<uLong>(file.size() - kHeaderSize);
    if (uncompress2(reinterpret_cast<Bytef*>(body.data()), &inflated, file.data() + kHeaderSize, &packed) != Z_OK
        || inflated != length || packed != file.size() - kHeaderSize // all of the stream, nothing after it
        || crc32(0, reinterpret_cast<const Bytef*>(body.data()), length) != crc)
        return false;

    // The lines as the file says them, each text numbered: (clue key, answer's grid form),
    // and the prior counts of each grid form.
    Numbered keys(clueLines), forms(clueLines + priorLines);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> answers;
    std::vector<std::pair<std::uint32_t, Counts>> prior;
    std::string_view rest = body, line;
    std::string key, grid;
    for (std::uint32_t i = 0; i < clueLines; ++i) {
        if (!NextLine(rest, line))
            return false;
        key.clear();
        AppendClueKey(NextField(line), key);
        const bool little = key.empty(); // nothing finds it: its answers are only checked
        const std::uint32_t keyNumber = little ? 0 : keys.Of(key);
        if (line.empty())
            return false;
        while (!line.empty()) {
            if (!Fold(NextField(line), grid))
                return false;
            if (!little)
                answers.emplace_back(keyNumber, forms.Of(grid));
        }
    }
    for (std::uint32_t i = 0; i < priorLines; ++i) {
        Counts counts;
        if (!NextLine(rest, line))
            return false;
        if (!Fold(NextField(line), grid) || !Number(NextField(line), counts.grid) || !Number(NextField(line), counts.crosswordese)
            || !line.empty())
            return false;
        prior.emplace_back(forms.Of(grid), counts);
    }
    if (!rest.empty())
        return false;
    const std::vector<std::uint32_t> keyOrder = keys.Sort(), formOrder = forms.Sort();
    for (auto& [key, form] : answers) {
        key = keyOrder[key];
        form = formOrder[form];
    }
    for (auto& [form, counts] : prior)
        form = formOrder[form];

    // The list's words of each grid form, the forms in order.
    std::vector<std::uint32_t> positions, formStart = {0};
    {
        const GridForms gridForms(list);
        std::uint32_t from = 0;
        for (const std::string* grid : forms.texts) {
            from = gridForms.Find(*grid, positions, from);
            formStart.push_back(static_cast<std::uint32_t>(positions.size()));
        }
    }
    const auto wordsOf = [&](std::uint32_t form) {
        return std::span<const std::uint32_t>(positions).subspan(formStart[form], formStart[form + 1] - formStart[form]);
    };

    // The known clues by key, each with the words of all its answers; the words of each
    // key, each with the answers of its clue.
    std::sort(answers.begin(), answers.end());
    answers.erase(std::unique(answers.begin(), answers.end()), answers.end());
    Numbered words(keys.texts.size());
    std::vector<std::pair<std::uint32_t, std::uint32_t>> wordAnswers; // clue word, answer's form
    std::vector<std::uint32_t> clues;                                  // of each clue word
    std::vector<std::uint32_t> row, wordsOfKey;
    for (std::size_t first = 0, end; first < answers.size(); first = end) {
        const std::string& key = *keys.texts[answers[first].first];
        row.clear();
        for (end = first; end < answers.size() && answers[end].first == answers[first].first; ++end) {
            const auto of = wordsOf(answers[end].second);
            row.insert(row.end(), of.begin(), of.end());
        }
        std::sort(row.begin(), row.end());
        m_keys.Add(key, row);
        wordsOfKey.clear();
        for (std::size_t at = 0; at <= key.size();) {
            const std::size_t space = std::min(key.find(' ', at), key.size());
            wordsOfKey.push_back(words.Of(key.substr(at, space - at)));
            at = space + 1;
        }
        std::sort(wordsOfKey.begin(), wordsOfKey.end());
        wordsOfKey.erase(std::unique(wordsOfKey.begin(), wordsOfKey.end()), wordsOfKey.end());
        clues.resize(words.texts.size());
        for (const std::uint32_t word : wordsOfKey) {
            ++clues[word];
            for (std::size_t i = first; i < end; ++i)
                wordAnswers.emplace_back(word, answers[i].second);
        }
    }

    // Each clue word's answers, with the share of its clues that each answers.
    const std::vector<std::uint32_t> wordOrder = words.Sort();
    std::vector<std::uint32_t> cluesInOrder(clues.size());
    for (std::size_t word = 0; word < clues.size(); ++word)
        cluesInOrder[wordOrder[word]] = clues[word];
    for (auto& [word, form] : wordAnswers)
        word = wordOrder[word];
    std::sort(wordAnswers.begin(), wordAnswers.end());
    std::vector<std::pair<std::uint32_t, float>> shares;
    for (std::size_t first = 0, end; first < wordAnswers.size(); first = end) {
        const std::uint32_t word = wordAnswers[first].first;
        shares.clear();
        for (end = first; end < wordAnswers.size() && wordAnswers[end].first == word;) {
            const std::size_t same = end; // the clues of this word that this form answers
            while (end < wordAnswers.size() && wordAnswers[end] == wordAnswers[same])
                ++end;
            const std::uint32_t form = wordAnswers[same].second;
            if (*forms.texts[form] == *words.texts[word])
                continue;
            const float share = static_cast<float>(end - same) / static_cast<float>(cluesInOrder[word]);
            for (const std::uint32_t position : wordsOf(form))
                shares.emplace_back(position, share);
        }
        std::sort(shares.begin(), shares.end());
        if (!shares.empty())
            m_words.Add(*words.texts[word], shares);
    }

    // The prior counts by word of the list; a grid form named twice keeps its first counts.
    std::vector<std::pair<std::uint32_t, Counts>> byWord;
    for (const auto& [form, counts] : prior)
        for (const std::uint32_t position : wordsOf(form))
            byWord.emplace_back(position, counts);
    std::stable_sort(byWord.begin(), byWord.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_priorWords.Reset(list.Size());
    for (std::size_t i = 0; i < byWord.size(); ++i)
        if (i == 0 || byWord[i].first != byWord[i - 1].first) {
            m_priorWords.Set(byWord[i].first);
            m_prior.push_back(byWord[i].second);
        }
    m_priorWords.Count();
    m_loaded = true;
    return true;
}

namespace {
Crossword g_crossword;
// As the relations' (relations.cpp): loaded on one thread, read on another.
std::atomic<bool> g_crosswordReady{false};
std::mutex g_crosswordLoading;
} // namespace

bool EnsureCrosswordLoaded()
{
    if (g_crosswordReady.load(std::memory_order_acquire))
        return true;
    const std::lock_guard<std::mutex> hold(g_crosswordLoading);
    if (g_crossword.Loaded())
        return true;
    if (!EnsureWordListLoaded())
        return false;
    const auto resource = platform::FindResource("FICHIERS", "CROSSWORD");
    if (!resource)
        return false;
    const bool loaded = g_crossword.Load({resource->data, resource->size}, g_wordList);
    // As the relations' (relations.cpp).
    platform::ReleaseResourcePages("FICHIERS", "CROSSWORD");
    platform::ReturnFreeHeapMemory();
    g_crosswordReady.store(loaded, std::memory_order_release);
    return loaded;
}

bool CrosswordLoaded()
{
    return g_crosswordReady.load(std::memory_order_acquire);
}

const Crossword& LoadedCrossword()
{
    return g_crossword;
}
