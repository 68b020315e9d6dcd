#pragma once
// Reading a crossword clue: its words, the forms of the list they name, their readings and
// lemmas (relations.h), and what the clue's inflection asks of an answer.
#include "search/relations.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace clue {

// At most this many words of a clue are read, little words not counted: enough for any
// printed clue.
inline constexpr std::size_t kMostWords = 12;

// Whether a Windows-1252 byte is a letter of a clue's words.
bool IsLetter(unsigned char c);

// The words of a clue, lower case, elided articles dropped (l', d', qu'...), hyphens and
// apostrophes kept inside a word; each once.
std::vector<std::string> Words(std::string_view clue);

// The forms of the list a word names: those equal to it but for case, or, when there are
// none (a clue in capitals often drops its accents), those equal in a grid's reading.
std::vector<std::uint32_t> FormsNamed(const std::string& word);
// Every form of the list whose grid form (grid.h) is this one, in list order.
std::vector<std::uint32_t> FormsOfGridForm(const std::string& grid);

struct Word {
    std::string text;
    std::vector<std::uint32_t> forms;
    std::vector<Relations::Reading> readings; // its content readings
    std::vector<std::uint32_t> lemmas;
    unsigned grammar = 0; // the function-word class the word names (possessif...), or 0
    bool again = false;   // the word says "once more" (de nouveau, encore)
    bool first = false;   // the clue's first word
};

// The clue's words that say something: a word read only as a function word (le, de, pour)
// goes, but a grammar term stays to name its class; a word that is both (vers, or, son)
// keeps its content readings where it opens the clue or follows a determiner (Vers de douze
// syllabes, un point), else it goes. A word also names itself and, read as an adjective or
// a participle, its masculine singular (tranchée: tranché). At most kMostWords.
std::vector<Word> Read(std::string_view clue, const Relations& relations);

// What the clue's inflection asks of a form: a number, a gender for adjectives and
// participles, moods and persons for verbs (all 0 when the clue says nothing of it); a
// noun of a number and gender when the clue names the answer by a subject pronoun.
struct Inflection {
    unsigned number = 0;
    unsigned gender = 0;
    unsigned moods = 0; // of a finite or infinitive verb form
    unsigned persons = 0;
    bool subject = false;
    unsigned head = 0; // kNoun or kAdjective when the clue opens on a noun or an adjective

    static bool IsConjugated(std::uint32_t tags);
    static bool IsAdjectival(std::uint32_t tags);
    bool AgreesWith(std::uint32_t tags) const;
    // Whether a reading is of another kind than the clue asks (a verb for a clue that
    // names a noun by il, elle...; other than the noun or adjective the clue opens on).
    bool OtherKind(std::uint32_t tags) const;
};

// The inflection of the clue's first word that has one.
Inflection InflectionOf(const std::vector<Word>& words, const std::vector<std::string>& texts, const Relations& relations);

} // namespace clue
