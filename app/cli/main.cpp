// lexigril-cli: the word search of Lexigril for terminals and scripts. Each pattern is
// answered as the dialog answers it, with the report's text on standard output.
#include "app/cli/console.h"
#include "platform/codepage.h"
#include "platform/compose.h"
#include "search/clue.h"
#include "search/clue_why.h"
#include "search/match_list.h"
#include "search/search.h"
#include "wordlist/word_list.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kVersion = LEXIGRIL_VERSION;

enum class Mode { Report, All, Count };

struct Options {
    Mode mode = Mode::Report;
    MatchMode match = MatchMode::Exact;
    std::vector<std::string> patterns;
    bool fromStdin = true;
    std::optional<std::string> definition; // in the terminal's encoding
    bool relatedOnly = false;
    bool why = false; // each related word with why it is
};

const char* const kHelp =
    "Usage : lexigril-cli [OPTION]... [MOTIF]...\n"
    "Cherche chaque MOTIF dans la liste de mots fran\u00e7aise de Lexigril.\n"
    "Sans MOTIF, lit les motifs sur l'entr\u00e9e standard, un par ligne.\n"
    "\n"
    "Motifs possibles :\n"
    "  maison      mot exact\n"
    "  ma#s#n      mot \u00e0 trous : # remplace exactement un caract\u00e8re\n"
    "  mais*       d\u00e9but de mot : * remplace un ou plusieurs caract\u00e8res\n"
    "Les accents et les majuscules comptent, sauf avec --grille ; un motif sans\n"
    "r\u00e9ponse qui en aurait avec --grille le dit sur la sortie d'erreur.\n"
    "\n"
    "Sans option, chaque r\u00e9ponse est celle de la fen\u00eatre de Lexigril : jusqu'\u00e0\n"
    "30 mots, un par ligne, sinon un message. Avec plusieurs motifs, une ligne vide\n"
    "s\u00e9pare chaque r\u00e9ponse de la pr\u00e9c\u00e9dente (de m\u00eame avec --all).\n"
    "\n"

    "Options :\n"
    "  --all            affiche toutes les r\u00e9ponses, une par ligne, sans limite\n"
    "  --count          affiche seulement le nombre de r\u00e9ponses\n"
    "  --grille, --sans-accents\n"
    "                   lit le motif comme une grille : sans accents ni majuscules\n"
    "                   (\u00e9 \u00e8 \u00ea \u00eb \u2192 e, \u00e7 \u2192 c, \u0153 \u2192 oe, \u00e6 \u2192 ae...), sans tirets,\n"
    "                   apostrophes, espaces ni points d'abr\u00e9viation (aujourdhui\n"
    "                   trouve aujourd'hui, cad trouve c.-\u00e0-d.) ;\n"
    "                   # ? et . remplacent une case, * une ou plusieurs cases o\u00f9\n"
    "                   qu'il soit (*son, ma*n) ; les mots sont affich\u00e9s tels quels\n"
    "  --definition=TEXTE, --definition TEXTE\n"
    "                   classe les r\u00e9ponses d'apr\u00e8s une d\u00e9finition de grille :\n"
    "                   d'abord les mots li\u00e9s \u00e0 TEXTE, les plus li\u00e9s en t\u00eate, puis\n"
    "                   les autres ; sans --all, les 30 premiers et le nombre des\n"
    "                   suivants ; un motif vide donne les mots li\u00e9s de toute longueur\n"
    "  --liees          avec --definition, seulement les mots li\u00e9s\n"
    "  --pourquoi       avec --definition, chaque mot li\u00e9 suivi d'une tabulation\n"
    "                   et de son lien le plus fort (synonyme de joyau, d\u00e9fini\n"
    "                   par \u00ab pierre fine \u00bb (Littr\u00e9)...) ; les autres mots seuls\n"
    "  --help           affiche cette aide et quitte\n"
    "  --version        affiche la version et quitte\n"
    "  --               la suite de la ligne ne contient que des motifs\n"
    "\n"
    "Code de sortie : 0 si au moins un motif a une r\u00e9ponse, 1 si aucun n'en a,\n"
    "2 en cas d'erreur d'utilisation, si la d\u00e9finition n'est pas du texte valide\n"
    "dans l'encodage du terminal, si la liste de mots ne peut pas \u00eatre charg\u00e9e\n"
    "ou si la m\u00e9moire manque.\n";

class Cli {
public:
    explicit Cli(std::string codeset) : m_codeset(std::move(codeset)), m_utf8(IsUtf8(m_codeset)) {}

    // Writes UTF-8 text of our own (help, messages) in the terminal's encoding.
    std::string Local(std::string_view utf8) const { return platform::ConvertText(utf8, "UTF-8", m_codeset.c_str()); }
    // A character that Windows-1252 lacks becomes '?', or in a grid pattern (where '?' is
    // a wildcard) a byte that matches nothing.
    // UTF-8 text is composed first (e + U+0301 -> é): a combining mark alone has no
    // Windows-1252 form. The locales' 8-bit encodings write French letters precomposed.
    std::string FromLocal(std::string_view text, MatchMode mode) const
    {
        const std::string composed = m_utf8 ? platform::ComposeUtf8(text) : std::string(text);
        return platform::ToWindows1252(composed, m_codeset.c_str(),
                                       mode == MatchMode::Grid ? platform::kNoSuchCharacter : '?');
    }
    std::string ToLocal(std::string_view bytes) const { return platform::FromWindows1252(bytes, m_codeset.c_str()); }

    [[noreturn]] void UsageError(std::string_view utf8Message) const
    {
        std::cerr << Local("lexigril-cli : ") << Local(utf8Message) << "\n"
                  << Local("Essayez \u00ab lexigril-cli --help \u00bb pour plus d'informations.") << "\n";
        std::exit(2);
    }

    Options Parse(int argc, char** argv) const
    {
        Options o;
        bool optionsEnded = false;
        for (int i = 1; i < argc; ++i) {
            const std::string_view arg = argv[i];
            if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
                if (arg == "--") optionsEnded = true;
                else if (arg == "--all") o.mode = Mode::All;
                else if (arg == "--count") o.mode = Mode::Count;
                else if (arg == "--grille" || arg == "--sans-accents") o.match = MatchMode::Grid;
                else if (arg == "--liees") o.relatedOnly = true;
                else if (arg == "--pourquoi") o.why = true;
                else if (arg == "--definition") {
                    if (i + 1 >= argc)
                        UsageError("--definition demande un texte");
                    o.definition = argv[++i];
                }
                else if (arg.starts_with("--definition=")) o.definition = std::string(arg.substr(13));
                else if (arg == "--help") { std::cout << Local(kHelp) << Local(console::EncodingHelp()); std::exit(0); }
                else if (arg == "--version") { std::cout << "lexigril-cli " << kVersion << "\n"; std::exit(0); }
                else UsageError("option inconnue : " + platform::ConvertText(arg, m_codeset.c_str(), "UTF-8"));
                continue;
            }
            o.patterns.emplace_back(arg);
            o.fromStdin = false;
        }
        if (o.relatedOnly && !o.definition)
            UsageError("--liees va avec --definition");
        if (o.why && !o.definition)
            UsageError("--pourquoi va avec --definition");
        return o;
    }

    // Whether text in the terminal's encoding is valid there. Converted to UTF-8, which
    // has a form for every character, only an invalid byte takes the replacement: NUL,
    // which no argument holds.
    bool Decodes(std::string_view text) const
    {
        return platform::ConvertText(text, m_codeset.c_str(), "UTF-8", '\0').find('\0') == std::string::npos;
    }

    // A definition that is not text in the terminal's encoding would be read as other
    // words: an error, as for a list that cannot be loaded (status 2).
    void CheckDefinition(const Options& o) const
    {
        if (!o.definition || Decodes(*o.definition))
            return;
        std::cerr << Local("lexigril-cli : la d\u00e9finition n'est pas du texte valide en " + m_codeset + ".") << "\n";
        std::exit(2);
    }

    // Ranks by the definition once, for every pattern; says on standard error when the
    // definitions cannot be loaded (the answers then come unranked) or when none of its
    // words is known (nothing is related).
    void RankBy(const Options& o)
    {
        if (!o.definition)
            return;
        const std::string clue = FromLocal(*o.definition, MatchMode::Exact);
        m_ranking = ClueRanking::Rank(clue);
        if (o.why)
            m_reasons = clue::Reasons(clue);
        if (m_ranking.GetStatus() == ClueRanking::Status::LoadFailed)
            std::cerr << Local("lexigril-cli : les d\u00e9finitions n'ont pas pu \u00eatre charg\u00e9es ; r\u00e9ponses non class\u00e9es.") << "\n";
        else if (m_ranking.GetStatus() == ClueRanking::Status::NoWordKnown)
            std::cerr << Local("d\u00e9finition : aucun mot connu") << "\n";
        else if (m_ranking.GetStatus() == ClueRanking::Status::OutOfMemory)
            throw std::bad_alloc();
    }

    // Answers one pattern (in the terminal's encoding); true when it had a match. An answer
    // of several lines that follows another is set apart by an empty line. A pattern that
    // finds nothing as typed but would as a grid says so on standard error, with how many.
    bool Answer(const Options& o, std::string_view localPattern, bool separate)
    {
        const std::string pattern = FromLocal(localPattern, o.match);
        if (separate && o.mode != Mode::Count)
            std::cout << '\n';
        std::size_t found = 0; // how many words the pattern finds
        const bool answered = o.definition ? AnswerRanked(o, pattern, found) : AnswerPlain(o, pattern, found);
        if (found == 0 && o.match == MatchMode::Exact) {
            if (const std::size_t asGrid = CountMatches(FromLocal(localPattern, MatchMode::Grid), MatchMode::Grid)) {
                std::cout.flush(); // after the answer it is about
                std::cerr << Local("avec --grille : ") << ToLocal(MatchCountText(asGrid)) << '\n';
            }
        }
        return answered;
    }

private:
    bool AnswerPlain(const Options& o, const std::string& pattern, std::size_t& found)
    {
        switch (o.mode) {
        case Mode::Report: {
            const SearchReport report = ComposeSearchReport(pattern, o.match);
            found = report.matchCount;
            PrintReport(report.text);
            return found > 0;
        }
        case Mode::All: {
            const std::vector<std::string> matches = FindMatchingWords(pattern, o.match);
            for (const std::string& word : matches)
                std::cout << ToLocal(word) << '\n';
            found = matches.size();
            return found > 0;
        }
        case Mode::Count:
            found = ComposeSearchReport(pattern, o.match).matchCount;
            std::cout << found << '\n';
            return found > 0;
        }
        return false;
    }

    // A report's text as the dialog's box says it, ended by a newline.
    void PrintReport(std::string_view windows1252) const
    {
        std::string text = ToLocal(windows1252);
        if (text.empty() || text.back() != '\n')
            text += '\n';
        std::cout << text;
    }

    // The matches in the definition's order (a blank pattern: the related words), as the
    // dialogs' answers list has them. A pattern that finds nothing is answered as without
    // the definition.
    bool AnswerRanked(const Options& o, const std::string& pattern, std::size_t& found)
    {
        const MatchList list = MatchList::FindRanked(pattern, o.match, m_ranking);
        if (list.GetStatus() == MatchList::Status::OutOfMemory)
            throw std::bad_alloc();
        found = list.Size();
        const std::size_t count = o.relatedOnly ? list.RelatedCount() : list.Size();
        if (o.mode == Mode::Count) {
            std::cout << count << '\n';
            return count > 0;
        }
        if (found == 0 && o.mode == Mode::Report) {
            PrintReport(report_text::kNoMatch);
            return false;
        }
        const std::size_t shown = o.mode == Mode::All ? count : std::min(count, kListingThreshold);
        for (std::size_t row = 0; row < shown; ++row) {
            std::cout << ToLocal(list.Word(row));
            if (o.why && list.IsRelated(row))
                if (const std::string why = m_reasons.Line(m_ranking, list.Position(row)); !why.empty())
                    std::cout << '\t' << ToLocal(why);
            std::cout << '\n';
        }
        if (const std::size_t more = count - shown)
            std::cout << '(' << more << (more == 1 ? " autre mot)" : " autres mots)") << '\n';
        return count > 0;
    }

    static bool IsUtf8(std::string_view codeset)
    {
        std::string upper;
        for (const char c : codeset)
            upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        return upper == "UTF-8" || upper == "UTF8";
    }

    std::string m_codeset;
    bool m_utf8;
    ClueRanking m_ranking;
    clue::Reasons m_reasons; // with --pourquoi
};

// A last word on standard error, in the terminal's encoding when it can be had.
void Complain(const std::string& codeset, const std::string& utf8)
{
    std::string text = utf8;
    try {
        text = platform::ConvertText(utf8, "UTF-8", codeset.c_str());
    } catch (const std::exception&) {
    }
    std::cerr << text << '\n';
}

int Run(Cli& cli, const Options& options)
{
    cli.CheckDefinition(options);
    if (!EnsureWordListLoaded()) {
        std::cerr << cli.Local("lexigril-cli : impossible de charger la liste de mots int\u00e9gr\u00e9e au programme.")
                  << "\n";
        return 2;
    }

    cli.RankBy(options);
    bool anyMatch = false;
    if (options.fromStdin) {
        // Someone at a terminal who gave no pattern would otherwise face a silent wait.
        if (console::InputIsInteractive())
            std::cerr << cli.Local(std::string("lexigril-cli : tapez un motif par ligne, puis Entr\u00e9e ; pour finir, ") +
                                   console::EndOfInputKeys() + ".")
                      << "\n";
        // A line that cannot be read (out of memory, a read error) must not pass for the
        // end of the input: the stream throws instead of only setting its bad bit.
        std::cin.exceptions(std::ios::badbit);
        std::string line;
        for (bool first = true; std::getline(std::cin, line); first = false) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            anyMatch = cli.Answer(options, line, !first) || anyMatch;
            std::cout.flush();
        }
    } else {
        for (std::size_t i = 0; i < options.patterns.size(); ++i)
            anyMatch = cli.Answer(options, options.patterns[i], i > 0) || anyMatch;
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << cli.Local("lexigril-cli : erreur d'\u00e9criture sur la sortie standard.") << "\n";
        return 2;
    }
    return anyMatch ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::string codeset = console::Open(argc, argv);
    try {
        Cli cli(codeset);
        return Run(cli, cli.Parse(argc, argv));
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        Complain(codeset, "lexigril-cli : m\u00e9moire insuffisante pour r\u00e9pondre.");
    } catch (const std::ios_base::failure&) {
        std::cout.flush();
        Complain(codeset, "lexigril-cli : erreur de lecture sur l'entr\u00e9e standard.");
    } catch (const std::invalid_argument&) {
        Complain(codeset, "lexigril-cli : encodage du terminal inconnu : " + codeset);
    } catch (const std::length_error&) {
        std::cout.flush();
        Complain(codeset, "lexigril-cli : ligne trop longue sur l'entr\u00e9e standard.");
    } catch (const std::exception& e) {
        std::cout.flush();
        Complain(codeset, std::string("lexigril-cli : erreur inattendue : ") + e.what());
    }
    return 2;
}
