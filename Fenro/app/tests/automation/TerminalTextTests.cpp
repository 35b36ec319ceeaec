// Outside text as the command lines print it: control characters escaped, an echo cut.

#include "fenro/app/automation/TerminalText.h"

#include <gtest/gtest.h>

#include <string>

namespace fenro {
namespace {

TEST(TerminalText, ControlCharactersAndBrokenUtf8AreShownEscaped) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"leftHalf", "leftHalf"},
        {"\x1b]0;owned\x07", "\\e]0;owned\\x07"},
        {"\x1b[31mred", "\\e[31mred"},
        {"a\rb\nc\td", "a\\rb\\nc\\td"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        // The C1 controls (CSI is U+009B), as UTF-8 and as a lone byte.
        {"\xc2\x9b" "31m", "\\u009b31m"},
        {"\x9b" "31m", "\\x9b31m"},
        // Words of other scripts pass; an overlong form, a surrogate and a cut sequence do not.
        {"Fenêtre 窗口 \xf0\x9f\x98\x80", "Fenêtre 窗口 \xf0\x9f\x98\x80"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"end\xe2\x80", "end\\xe2\\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(TerminalText::shown(c.text), c.shown) << c.text;
}

TEST(TerminalText, AnEchoIsCutAtItsLengthWithoutSplittingAnEscapeOrACharacter) {
    const std::string ellipsis = "\xe2\x80\xa6";
    EXPECT_EQ(TerminalText::shown(std::string(80, 'x'), 80), std::string(80, 'x'));
    EXPECT_EQ(TerminalText::shown(std::string(100 * 1024, 'x'), 80), std::string(80, 'x') + ellipsis);
    // 78 characters, then an escape of two that fits and one that does not.
    EXPECT_EQ(TerminalText::shown(std::string(78, 'x') + "\r\x1b", 80), std::string(78, 'x') + "\\r" + ellipsis);
    EXPECT_EQ(TerminalText::shown(std::string(79, 'x') + "\x1b", 80), std::string(79, 'x') + ellipsis);
    // Characters of several bytes count once each.
    std::string wide;
    for (int i = 0; i < 81; ++i) wide += "窗";
    EXPECT_EQ(TerminalText::shown(wide, 80), wide.substr(0, 80 * 3) + ellipsis);
}

} // namespace
} // namespace fenro
