// The one help text of both dialogs, as HTML and as plain text.
#include "app/help_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

} // namespace

TEST(HelpTextTest, MarksBecomeTagsOrGuillemetsAndNeverShow)
{
    for (const HelpFor dialog : {HelpFor::Qt, HelpFor::Win32}) {
        const std::string html = HelpHtml(dialog);
        const std::string plain = HelpPlainText(dialog);
        EXPECT_EQ(html.find('`'), std::string::npos);
        EXPECT_EQ(plain.find('`'), std::string::npos);
        EXPECT_EQ(plain.find('<'), std::string::npos);
        for (const char* tag : {"h3", "p", "ul", "li", "tt", "b"})
            EXPECT_EQ(Count(html, std::string("<") + tag + ">"), Count(html, std::string("</") + tag + ">")) << tag;
        EXPECT_EQ(Count(plain, "\xC2\xAB"), Count(plain, "\xC2\xBB"));
        // A wildcard inside a pattern stays, as does one in plain text.
        EXPECT_NE(html.find("<tt>mais*</tt>"), std::string::npos);
        EXPECT_NE(plain.find("mais* trouve maison"), std::string::npos);
        EXPECT_NE(html.find("<b>Rechercher</b>"), std::string::npos);
        EXPECT_NE(plain.find("\xC2\xAB" "Rechercher\xC2\xBB"), std::string::npos);
    }
}

// Every paragraph and list item of the HTML, as plain text shows it (tags aside, names of
// controls between guillemets), stands in the plain text, and nothing else does.
TEST(HelpTextTest, BothFormsSayTheSame)
{
    for (const HelpFor dialog : {HelpFor::Qt, HelpFor::Win32}) {
        const std::string html = HelpHtml(dialog);
        const std::string plain = HelpPlainText(dialog);
        std::size_t blocks = 0;
        for (const std::string open : {"<p>", "<li>"}) {
            const std::string close = "</" + open.substr(1);
            for (auto at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
                const auto end = html.find(close, at);
                std::string text;
                for (std::size_t k = at + open.size(); k < end;) {
                    if (html[k] == '<') {
                        const auto tagEnd = html.find('>', k);
                        const std::string tag = html.substr(k, tagEnd + 1 - k);
                        if (tag == "<b>")
                            text.append("\xC2\xAB");
                        else if (tag == "</b>")
                            text.append("\xC2\xBB");
                        k = tagEnd + 1;
                    } else if (html.compare(k, 4, "&lt;") == 0) {
                        text.push_back('<');
                        k += 4;
                    } else if (html.compare(k, 5, "&amp;") == 0) {
                        text.push_back('&');
                        k += 5;
                    } else {
                        text.push_back(html[k++]);
                    }
                }
                EXPECT_NE(plain.find(text), std::string::npos) << text;
                ++blocks;
            }
        }
        // One line a block and a heading, and a blank line before each heading but the first.
        EXPECT_EQ(Count(plain, "\n") + 1, blocks + 2 * Count(html, "<h3>") - 1);
    }
}

TEST(HelpTextTest, EachDialogNamesItsOwnWayToTheAboutBox)
{
    const std::string qt = HelpPlainText(HelpFor::Qt);
    const std::string win32 = HelpPlainText(HelpFor::Win32);
    EXPECT_NE(qt.find("le clic droit ouvre"), std::string::npos);
    EXPECT_EQ(qt.find("Alt+Espace"), std::string::npos);
    EXPECT_NE(win32.find("menu syst\xC3\xA8me (Alt+Espace)"), std::string::npos);
    EXPECT_EQ(win32.find("le clic droit ouvre"), std::string::npos);
    // Plain text: a heading in capitals on its own line after a blank one; items behind a bullet.
    EXPECT_NE(win32.find("\n\nIGNORER ACCENTS ET TIRETS (Alt+I)\n"), std::string::npos);
    EXPECT_NE(win32.find("\n\xE2\x80\xA2 Mot exact : maison"), std::string::npos);
    EXPECT_EQ(win32.rfind("RECHERCHER UN MOT\n", 0), 0u);
}
