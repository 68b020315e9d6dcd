#pragma once
// The help that F1 opens in the main dialog, in French: the rules of the patterns, the grid
// option, the keys and where the words come from. One text for both dialogs; each shows it
// its own way: the Qt help window as rich text, the Win32 help box as plain text.
#include <string>

// Which dialog the text is for: a few sentences name keys or menus of one system only.
enum class HelpFor { Qt, Win32 };

// The text as HTML (UTF-8): <h3> headings, paragraphs, lists, code in <tt>.
std::string HelpHtml(HelpFor dialog);

// The text as plain UTF-8, lines ended by "\n": headings in capitals on a line of their
// own, list items behind "• ", a blank line before each heading.
std::string HelpPlainText(HelpFor dialog);
