#include "app/cli/console.h"

#include "platform/codepage.h"

#include <clocale>
#include <cstring>
#include <unistd.h>

namespace console {

// The locale's character type is all the program takes from it. The C and POSIX locales
// are taken as UTF-8, as current tools take them: a shell without LANG (a container, cron,
// ssh) still types and reads accents.
std::string Open(int&, char**&)
{
    const char* locale = std::setlocale(LC_CTYPE, "");
    if (locale == nullptr || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0)
        return "UTF-8";
    return platform::LocaleCodeset();
}

const char* EncodingHelp()
{
    return "\n"
           "Motifs et r\u00e9ponses sont dans l'encodage de la locale (LC_ALL, LC_CTYPE, LANG) ;\n"
           "les locales C et POSIX sont lues comme UTF-8.\n";
}

bool InputIsInteractive()
{
    return isatty(STDIN_FILENO) == 1;
}

const char* EndOfInputKeys()
{
    return "Ctrl+D";
}

} // namespace console
