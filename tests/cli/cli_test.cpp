// lexigril-cli through its real executable: output bytes, standard input, options and
// exit statuses, in a UTF-8 locale unless a case says otherwise.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Result {
    std::string out;
    std::string err;
    int status = -1;
};

std::string Drain(int fd)
{
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// Runs `program` with `input` on its standard input: a pipe, or with `typed` a terminal
// (a pseudo-terminal) on which the input is typed and then ended with Ctrl+D.
Result RunProgram(const char* program, std::vector<std::string> args, const std::string& input = {},
           const char* locale = "C.UTF-8", bool typed = false)
{
    int in[2], out[2], err[2];
    if ((typed ? openpty(&in[1], &in[0], nullptr, nullptr, nullptr) : pipe(in)) != 0 || pipe(out) != 0 ||
        pipe(err) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&actions, fd);

    std::vector<std::string> env = {std::string("LC_ALL=") + locale, "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    Result r;
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        close(err[0]);
        return r;
    }
    std::thread writer([&] {
        const char* p = input.data();
        std::size_t left = input.size();
        while (left > 0) {
            const ssize_t n = write(in[1], p, left);
            if (n <= 0)
                break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        // A terminal that closed would be a read error: it stays open until the end.
        if (typed && write(in[1], "\x04", 1) != 1)
            close(in[1]);
        else if (!typed)
            close(in[1]);
    });
    std::thread errReader([&] { r.err = Drain(err[0]); });
    r.out = Drain(out[0]);
    writer.join();
    errReader.join();
    int status = 0;
    waitpid(pid, &status, 0);
    if (typed)
        close(in[1]);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

Result Cli(std::vector<std::string> args, const std::string& input = {}, const char* locale = "C.UTF-8")
{
    return RunProgram(LEXIGRIL_CLI, std::move(args), input, locale);
}

const std::string kNoMatch = "D\xC3\xA9sol\xC3\xA9, pas de mot correspondant\n";
const std::string kTooMany = "D\xC3\xA9sol\xC3\xA9, il y a trop de r\xC3\xA9ponses\nPr\xC3\xA9" "cisez votre recherche.\n";
const std::string kMaisStar = "maison\nmaisonn\xC3\xA9" "e\nmaisonn\xC3\xA9" "es\nmaisonnerie\nmaisonneries\n"
                              "maisonnette\nmaisonnettes\nmaisons\nmaistrance\nmaistrances\n";

} // namespace

TEST(Cli, EachOutcomeIsTheReportTextInUtf8)
{
    struct Case {
        std::string pattern;
        std::string out;
        int status;
        std::string err = "";
    } cases[] = {
        {"maison", "maison\n", 0},
        {"mais*", kMaisStar, 0},
        {"\xC3\xA9" "b\xC3\xA8ne", "\xC3\xA9" "b\xC3\xA8ne\n", 0},
        {"zzzzz", kNoMatch, 1},
        {"", kNoMatch, 1},
        {"a*", kTooMany, 0},
        {"maison ", kNoMatch, 1, "avec --grille : 1 mot\n"}, // a grid drops the blank
        {"x\xF0\x9F\x98\x80", kNoMatch, 1},        // emoji: no Windows-1252 form
        {"\xE6\xBC\xA2\xE5\xAD\x97", kNoMatch, 1}, // CJK
        {"ma\xFFson", kNoMatch, 1},                // invalid UTF-8
    };
    for (const Case& c : cases) {
        const Result r = Cli({c.pattern});
        EXPECT_EQ(r.out, c.out) << c.pattern;
        EXPECT_EQ(r.status, c.status) << c.pattern;
        EXPECT_EQ(r.err, c.err) << c.pattern;
    }
}

TEST(Cli, UnencodableCharacterMatchesNothing)
{
    // 'ma?son' would be the converted pattern; '#' in its place finds maison. In a grid
    // pattern '?' is a wildcard, so the character must not become one there either.
    for (const char* grid : {"--", "--grille"}) {
        EXPECT_EQ(Cli({"--count", grid, "ma\xE2\x98\x83son"}).out, "0\n") << grid;
        EXPECT_EQ(Cli({"--count", grid, "ma\xFFson"}).out, "0\n") << grid << ": invalid UTF-8";
    }
    EXPECT_EQ(Cli({"ma\xE2\x98\x83son"}).out, kNoMatch);
}

TEST(Cli, SeveralPatternsAndStandardInput)
{
    // An empty line sets each answer apart from the one before, so that a script can split them.
    const Result args = Cli({"maison", "zzzzz", "mais*"});
    EXPECT_EQ(args.out, "maison\n\n" + kNoMatch + "\n" + kMaisStar);
    EXPECT_EQ(args.status, 0) << "at least one pattern had a match";

    const Result batch = Cli({}, "maison\r\nzzzzz\n\nmais*");
    EXPECT_EQ(batch.out, "maison\n\n" + kNoMatch + "\n" + kNoMatch + "\n" + kMaisStar);
    EXPECT_EQ(batch.status, 0);

    const Result none = Cli({}, "zzzzz\nqqqqq\n");
    EXPECT_EQ(none.out, kNoMatch + "\n" + kNoMatch);
    EXPECT_EQ(none.status, 1);

    EXPECT_EQ(Cli({}, "mais*\n").out, kMaisStar) << "one pattern prints as it always did";
    EXPECT_EQ(Cli({"--all", "ma#s#n", "maiso#"}).out, "maison\n\nmaison\n");
    EXPECT_EQ(Cli({"--count", "ma#s#n", "maiso#"}).out, "1\n1\n") << "one line an answer needs no separator";

    EXPECT_EQ(Cli({}, "").status, 1) << "no pattern at all: nothing matched";
}

TEST(Cli, AllCountAndSansAccents)
{
    const Result all = Cli({"--all", "a*"});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 35'333);
    EXPECT_EQ(all.out.substr(0, 12), "aA\nab\nabaca\n") << "attoampere, the first word after the letter a";

    EXPECT_EQ(Cli({"--count", "*", "#*", "zzzzz"}).out, "485057\n485004\n0\n");

    // ébène élevé élevè élève épelé épelè épèle étête étêté étêtè Evere
    const std::string accents = "\xC3\xA9" "b\xC3\xA8ne\n\xC3\xA9lev\xC3\xA9\n\xC3\xA9lev\xC3\xA8\n\xC3\xA9l\xC3\xA8ve\n"
                                "\xC3\xA9pel\xC3\xA9\n\xC3\xA9pel\xC3\xA8\n\xC3\xA9p\xC3\xA8le\n"
                                "\xC3\xA9t\xC3\xAAte\n\xC3\xA9t\xC3\xAAt\xC3\xA9\n\xC3\xA9t\xC3\xAAt\xC3\xA8\nEvere\n";
    EXPECT_EQ(Cli({"--sans-accents", "e#e#e"}).out, accents);
    EXPECT_EQ(Cli({"--sans-accents", "--all", "E#E#E"}).out, accents) << "capitals fold too";
    EXPECT_EQ(Cli({"e#e#e"}).out, kNoMatch) << "without the option accents count";
    // The list has both "coeur" and "cœur"; a grid reads the ligature as two letters either way.
    const std::string hearts = "coeur\nc\xC5\x93ur\n";
    EXPECT_EQ(Cli({"--sans-accents", "--all", "c##ur"}).out, hearts);
    EXPECT_EQ(Cli({"--sans-accents", "--all", "c\xC5\x93ur"}).out, hearts);
    EXPECT_EQ(Cli({"--sans-accents", "--count", "coeur"}).out, "2\n");
    EXPECT_EQ(Cli({"--all", "c\xC5\x93ur"}).out, "c\xC5\x93ur\n") << "without the option the ligature counts";
}

TEST(Cli, GrilleReadsPatternsAsAGridWritesThem)
{
    EXPECT_EQ(Cli({"--grille", "--all", "E#E#E"}).out, Cli({"--sans-accents", "--all", "e#e#e"}).out)
        << "two names for one option";
    EXPECT_EQ(Cli({"--grille", "AUJOURDHUI"}).out, "aujourd'hui\n");
    EXPECT_EQ(Cli({"--grille", "portemonnaie"}).out, "porte-monnaie\nportemonnaie\n") << "both spellings, in list order";
    EXPECT_EQ(Cli({"--grille", " ma?s.n "}).out, "maison\n");
    EXPECT_EQ(Cli({"--grille", "--all", "*aisonnette"}).out, "maisonnette\n") << "a star before the letters";
    EXPECT_EQ(Cli({"--grille", "--all", "m*sonnettes"}).out, "maisonnettes\n") << "a star inside";
    EXPECT_EQ(Cli({"--grille", "ecole"}).out, "\xC3\xA9" "cole\n");
    EXPECT_EQ(Cli({"ecole"}).out, kNoMatch) << "without the option the pattern is read byte for byte";
    // What takes no cell: an abbreviation's points, the soft hyphen (U+00AD), the left
    // quote (U+2018) and the dashes (U+2013, U+2014), in the words and in the pattern.
    EXPECT_EQ(Cli({"--grille", "cad"}).out, "CAD\nc.-\xC3\xA0-d.\n");
    EXPECT_EQ(Cli({"--grille", "qqch"}).out, "qqch.\n");
    EXPECT_EQ(Cli({"--grille", "qqch."}).out, kNoMatch) << "a typed point is a cell";
    EXPECT_EQ(Cli({"--grille", "porte\xC2\xADmonnaie"}).out, "porte-monnaie\nportemonnaie\n");
    EXPECT_EQ(Cli({"--grille", "aujourd\xE2\x80\x98hui"}).out, "aujourd'hui\n");
    EXPECT_EQ(Cli({"--grille", "porte\xE2\x80\x93monnaie"}).out, Cli({"--grille", "porte\xE2\x80\x94monnaie"}).out);
    EXPECT_EQ(Cli({"--grille", "porte\xE2\x80\x94monnaie"}).out, "porte-monnaie\nportemonnaie\n");
    // Hyphens, apostrophes and spaces that Windows-1252 lacks are read as its own, in both
    // readings: the non-breaking hyphen of word processors (U+2011), the modifier apostrophe
    // (U+02BC), the narrow no-break space of French typography (U+202F).
    EXPECT_EQ(Cli({"--grille", "porte\xE2\x80\x91monnaie"}).out, "porte-monnaie\nportemonnaie\n");
    EXPECT_EQ(Cli({"porte\xE2\x80\x91monnaie"}).out, "porte-monnaie\n");
    EXPECT_EQ(Cli({"--grille", "aujourd\xCA\xBChui"}).out, "aujourd'hui\n");
    EXPECT_EQ(Cli({"--grille", "mais\xE2\x80\xAF"}).out, Cli({"--grille", "mais"}).out);
    EXPECT_EQ(Cli({}, "porte\xE2\x80\x91monnaie\n").out, "porte-monnaie\n") << "standard input too";
}

TEST(Cli, DecomposedAccentsFindThePrecomposedWord)
{
    // école as text copied from a PDF often writes it: e and U+0301, the combining acute accent.
    const std::string ecole = "e\xCC\x81" "cole";
    const std::string found = "\xC3\xA9" "cole\n";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string out;
    } cases[] = {
        {{ecole}, "", found},
        {{"--grille", ecole}, "", found},
        {{"--grille", "E\xCC\x81" "COLE"}, "", found},
        {{"--all", "e\xCC\x81l\xC3\xA8ve"}, "", "\xC3\xA9l\xC3\xA8ve\n"},                  // one of two accents
        {{"--all", "c\xCC\xA7" "a"}, "", "\xC3\xA7" "a\n"},                                 // ç as c + U+0327
        {{}, ecole + "\n", found},                                                          // standard input
        {{"--count", "q\xCC\x81" "cole"}, "", "0\n"}, // a mark that composes with nothing is no letter
    };
    for (const Case& c : cases) {
        std::string call;
        for (const std::string& arg : c.args)
            call += " '" + arg + "'";
        EXPECT_EQ(Cli(c.args, c.input).out, c.out) << "lexigril-cli" << call << " < '" << c.input << "'";
    }
}

TEST(Cli, CAndPosixLocalesAreUtf8)
{
    for (const char* locale : {"C", "POSIX"}) {
        EXPECT_EQ(Cli({"zzzzz"}, "", locale).out, kNoMatch) << locale;
        EXPECT_EQ(Cli({"\xC3\xA9l\xC3\xA8ve"}, "", locale).out, "\xC3\xA9l\xC3\xA8ve\n") << locale;
        EXPECT_EQ(Cli({}, "\xC3\xA9l\xC3\xA8ve\n", locale).out, "\xC3\xA9l\xC3\xA8ve\n") << locale;
    }
}

TEST(Cli, HelpVersionAndUsageErrors)
{
    const Result help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage : lexigril-cli"), std::string::npos);
    EXPECT_NE(help.out.find("--sans-accents"), std::string::npos);

    const Result version = Cli({"--version"});
    EXPECT_EQ(version.out, "lexigril-cli 1.1.0.1\n");
    EXPECT_EQ(version.status, 0);

    const Result bad = Cli({"--nope", "maison"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("option inconnue : --nope"), std::string::npos);

    const Result dashes = Cli({"--", "--nope"});
    EXPECT_EQ(dashes.status, 1) << "after -- everything is a pattern";
    EXPECT_EQ(dashes.out, kNoMatch);
}

TEST(Cli, ListThatCannotBeLoadedIsAnErrorNotANoMatch)
{
    const Result r = RunProgram(LEXIGRIL_CLI_BROKEN, {"maison"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("impossible de charger la liste de mots"), std::string::npos) << r.err;
}

TEST(Cli, TypedInputIsExplainedOnceAndRedirectedInputIsNot)
{
    // Started without a pattern at a terminal, it says how to type and end the input:
    // otherwise it waits in silence. Once, however many lines follow.
    const Result typed = RunProgram(LEXIGRIL_CLI, {}, "maison\nzzzzz\n", "C.UTF-8", true);
    EXPECT_EQ(typed.status, 0);
    EXPECT_EQ(typed.out, "maison\n\n" + kNoMatch);
    EXPECT_NE(typed.err.find("Ctrl+D"), std::string::npos) << typed.err;
    EXPECT_EQ(std::count(typed.err.begin(), typed.err.end(), '\n'), 1) << typed.err;

    // Patterns on the command line, or input from a pipe: nothing on standard error.
    EXPECT_EQ(RunProgram(LEXIGRIL_CLI, {"maison"}, "", "C.UTF-8", true).err, "");
    EXPECT_EQ(Cli({}, "maison\n").err, "");
}

// Lines of an output.
std::vector<std::string> Lines(const std::string& out)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(out.substr(at, end - at));
    return lines;
}

TEST(Cli, DefinitionOrdersTheAnswersByTheClue)
{
    // The same answers as without the clue, in its order: perle first.
    const std::vector<std::string> ranked = Lines(Cli({"--grille", "--all", "--definition", "JOYAU", "p?r?e"}).out);
    std::vector<std::string> plain = Lines(Cli({"--grille", "--all", "p?r?e"}).out);
    ASSERT_EQ(ranked.size(), 33u);
    EXPECT_EQ(ranked.front(), "perle");
    std::vector<std::string> sorted = ranked;
    std::sort(sorted.begin(), sorted.end());
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(sorted, plain);
    EXPECT_EQ(Cli({"--grille", "--all", "--definition=JOYAU", "p?r?e"}).out, Cli({"--grille", "--all", "--definition", "JOYAU", "p?r?e"}).out);

    // Without --all: the first 30 and how many more; --liees: the related words alone.
    const std::vector<std::string> report = Lines(Cli({"--grille", "--definition", "JOYAU", "p?r?e"}).out);
    ASSERT_EQ(report.size(), 31u);
    EXPECT_EQ(std::vector<std::string>(report.begin(), report.end() - 1), std::vector<std::string>(ranked.begin(), ranked.begin() + 30));
    EXPECT_EQ(report.back(), "(3 autres mots)");
    const std::vector<std::string> related = Lines(Cli({"--grille", "--liees", "--definition", "JOYAU", "p?r?e"}).out);
    EXPECT_FALSE(related.empty());
    EXPECT_LT(related.size(), ranked.size());
    EXPECT_EQ(related, std::vector<std::string>(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(related.size())));
    EXPECT_EQ(Cli({"--grille", "--count", "--liees", "--definition", "JOYAU", "p?r?e"}).out, std::to_string(related.size()) + "\n");

    // An empty pattern: the related words of every length; several patterns, one clue.
    const Result every = Cli({"--grille", "--liees", "--all", "--definition", "JOYAU", ""});
    EXPECT_EQ(every.status, 0);
    EXPECT_GT(Lines(every.out).size(), related.size());
    EXPECT_EQ(Cli({"--grille", "--liees", "--definition", "JOYAU", "p?r?e", "p?r?e"}).out,
              Cli({"--grille", "--liees", "--definition", "JOYAU", "p?r?e"}).out + "\n" +
                  Cli({"--grille", "--liees", "--definition", "JOYAU", "p?r?e"}).out);
    // A decomposed accent in the clue is the accented letter.
    EXPECT_EQ(Cli({"--grille", "--all", "--definition", "PIERRE PRE\xCC\x81" "CIEUSE", "?u?i?"}).out,
              Cli({"--grille", "--all", "--definition", "PIERRE PR\xC3\x89" "CIEUSE", "?u?i?"}).out);
}

TEST(Cli, PourquoiFollowsEachRelatedWordWithWhyItIs)
{
    // The same lines as without --pourquoi, each related word followed by a tab and its
    // link, the others alone; the related words are those --liees lists.
    struct Case {
        std::vector<std::string> args;
        std::string input;
    };
    const Case cases[] = {
        {{"--grille", "--definition", "JOYAU", "p?r?e"}, ""},
        {{"--grille", "--all", "--definition", "JOYAU", "p?r?e"}, ""},
        {{"--grille", "--liees", "--definition", "JOYAU", "p?r?e", ""}, ""},
        {{"--grille", "--definition", "JOYAU"}, "p?r?e\n?u?i?\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "--pourquoi");
        const Result why = Cli(args, c.input);
        const Result plain = Cli(c.args, c.input);
        std::vector<std::string> liees = c.args;
        if (std::find(liees.begin(), liees.end(), "--liees") == liees.end())
            liees.insert(liees.begin(), "--liees");
        const std::vector<std::string> related = Lines(Cli(liees, c.input).out);
        EXPECT_EQ(why.status, plain.status);
        const std::vector<std::string> lines = Lines(why.out);
        const std::vector<std::string> words = Lines(plain.out);
        ASSERT_EQ(lines.size(), words.size()) << c.args.back();
        std::size_t explained = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t tab = lines[i].find('\t');
            EXPECT_EQ(lines[i].substr(0, tab), words[i]);
            // Neither the empty line between answers nor "(n autres mots)" is a word.
            const bool isRelated = !words[i].empty() && words[i].front() != '(' && std::find(related.begin(), related.end(), words[i]) != related.end();
            EXPECT_EQ(tab != std::string::npos, isRelated) << words[i];
            if (tab == std::string::npos)
                continue;
            ++explained;
            EXPECT_GT(lines[i].size(), tab + 1) << words[i];
        }
        EXPECT_GT(explained, 0u) << c.args.back();
    }
    EXPECT_EQ(Lines(Cli({"--pourquoi", "--grille", "--definition", "JOYAU", "p?r?e"}).out).front(), "perle\tsynonyme de JOYAU");

    // Without a clue there is nothing to say why of.
    const Result bad = Cli({"--pourquoi", "maison"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("--pourquoi va avec --definition"), std::string::npos) << bad.err;
}

TEST(Cli, DefinitionsThatTellNothingLeaveTheAnswersInListOrder)
{
    const std::string plain = Cli({"--grille", "--all", "p?r?e"}).out;
    const std::string longClue(32767, 'z');
    for (const std::string& clue : {std::string("zzxq"), std::string("!?;"), std::string(""), longClue, std::string(500, '\x01')}) {
        const Result r = Cli({"--grille", "--all", "--definition", clue, "p?r?e"});
        EXPECT_EQ(r.status, 0) << clue.substr(0, 10);
        EXPECT_EQ(r.out, plain) << clue.substr(0, 10);
        const Result only = Cli({"--grille", "--liees", "--definition", clue, "p?r?e"});
        EXPECT_EQ(only.status, 1) << "no related word";
        EXPECT_EQ(only.out, "");
    }
    // The relations missing from the program: said on standard error, the answers unranked.
    const Result r = RunProgram(LEXIGRIL_CLI_WITHOUT_RELATIONS, {"--grille", "--all", "--definition", "JOYAU", "p?r?e"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, plain);
    EXPECT_NE(r.err.find("les d\xC3\xA9" "finitions n'ont pas pu \xC3\xAA" "tre charg\xC3\xA9" "es"), std::string::npos) << r.err;
    // Usage errors.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--liees", "maison"}, {"--definition"}}) {
        const Result bad = Cli(args);
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.out, "");
    }
}

// What a solver meets who types what the grid shows without --grille, or a clue that tells
// nothing: the answer as ever on standard output, a word on standard error that says why.
TEST(Cli, NothingFoundAsTypedOrAClueThatTellsNothingIsSaidOnStandardError)
{
    const std::string grid33 = "avec --grille : 33 mots\n";
    const std::string noWordKnown = "d\xC3\xA9" "finition : aucun mot connu\n";
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> out; // none: not compared
        std::string err;
        int status;
    } cases[] = {
        {{"P?R?E"}, kNoMatch, grid33, 1},
        {{"--all", "P?R?E"}, "", grid33, 1},
        {{"--count", "P?R?E"}, "0\n", grid33, 1},
        {{"--grille", "P?R?E"}, kTooMany, "", 0},
        {{"AUJOURDHUI"}, kNoMatch, "avec --grille : 1 mot\n", 1},
        {{"zzzzz"}, kNoMatch, "", 1},
        {{"ma\xE2\x98\x83son"}, kNoMatch, "", 1}, // no wildcard for a character Windows-1252 lacks
        // With a clue, a pattern without a match is answered as without one.
        {{"--definition", "Joyau", "P?R?E"}, kNoMatch, grid33, 1},
        {{"--definition", "Joyau", "--liees", "P?R?E"}, kNoMatch, grid33, 1},
        {{"--definition", "Joyau", "--grille", "zzzzz"}, kNoMatch, "", 1},
        {{"--definition", "Joyau", "--grille", "--all", "zzzzz"}, "", "", 1},
        {{"--definition", "", "P?R?E"}, kNoMatch, grid33, 1},
        // A clue none of whose words is known: said once, the answers as without a relation.
        {{"--definition", "Joyeau", "--grille", "--all", "p?r?e"}, std::nullopt, noWordKnown, 0},
        {{"--definition", "Joyeau", "--grille", "p?r?e", "zzzzz"}, std::nullopt, noWordKnown, 0},
        {{"--definition", "Joyeau", "--grille", "zzzzz"}, kNoMatch, noWordKnown, 1},
        // A clue that is no UTF-8: an error, before any search.
        {{"--definition", "Jo\xFFyau", "--grille", "p?r?e"}, "",
         "lexigril-cli : la d\xC3\xA9" "finition n'est pas du texte valide en UTF-8.\n", 2},
        {{"--definition=\xC3", "p?r?e"}, "",
         "lexigril-cli : la d\xC3\xA9" "finition n'est pas du texte valide en UTF-8.\n", 2},
    };
    for (const Case& c : cases) {
        std::string call;
        for (const std::string& arg : c.args)
            call += " '" + arg + "'";
        const Result r = Cli(c.args);
        if (c.out) {
            EXPECT_EQ(r.out, *c.out) << "lexigril-cli" << call;
        }
        EXPECT_EQ(r.err, c.err) << "lexigril-cli" << call;
        EXPECT_EQ(r.status, c.status) << "lexigril-cli" << call;
    }
    // The clue with no known word leaves every answer there, in some order.
    std::vector<std::string> unrelated = Lines(Cli({"--definition", "Joyeau", "--grille", "--all", "p?r?e"}).out);
    std::vector<std::string> plain = Lines(Cli({"--grille", "--all", "p?r?e"}).out);
    std::sort(unrelated.begin(), unrelated.end());
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(unrelated, plain);
    // Read in the C locale (UTF-8 here) as well.
    EXPECT_EQ(RunProgram(LEXIGRIL_CLI, {"--definition", "\xFF", "maison"}, "", "C").status, 2);
}
