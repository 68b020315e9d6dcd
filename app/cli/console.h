#pragma once
// The terminal of lexigril-cli: its arguments and standard streams, in the one encoding
// that the rest of the program converts from and to.
//
// POSIX: the locale's encoding (setlocale(LC_CTYPE, "")), UTF-8 for the C and POSIX
// locales, through the streams as they are.
// Windows: UTF-8 inside the program. In a console, text is read with ReadConsoleW and
// written with WriteConsoleW, so any character shows whatever the console's code page;
// redirected, output is written as UTF-8 bytes (lines end with LF alone), and each input
// line is read as UTF-8, or in the ANSI code page when it is not valid UTF-8; input that
// begins with a UTF-16 byte order mark (PowerShell's redirections) is read as UTF-16. A
// read error reaches the caller as std::ios_base::failure, a line longer than INT_MAX
// bytes as std::length_error. The arguments come from the wide command line.
#include <string>

namespace console {

// Prepares the standard streams and the arguments; call once, first thing in main, after
// std::ios::sync_with_stdio(false). May replace argc and argv. Returns the encoding of
// the text in std::cin, std::cout, std::cerr and argv (an iconv name).
std::string Open(int& argc, char**& argv);

// What --help says about the encodings, in UTF-8 (empty where the locale's rules).
const char* EncodingHelp();

// True when standard input is a terminal or console where someone types, not a file or
// a pipe.
bool InputIsInteractive();

// The keys that end typed input there, in UTF-8 ("Ctrl+D").
const char* EndOfInputKeys();

} // namespace console
