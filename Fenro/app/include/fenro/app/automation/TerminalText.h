#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fenro {

// Text from outside (an argument echoed back, a name a query lists, a message from the bus) as
// the command-line programs print it: every control character shown as an escape (ESC as \e,
// CR as \r, BEL as \x07, …), so nothing it holds is taken by the terminal as a command, and
// bytes that are not UTF-8 as \xNN.
struct TerminalText {
    // How many characters of an echoed argument are shown.
    static constexpr std::size_t echoed = 80;

    // All of `text`, escaped.
    static std::string shown(std::string_view text);
    // `text` escaped and cut to `most` characters (an escape counted by its characters and never
    // cut in two), "…" after it where it was cut.
    static std::string shown(std::string_view text, std::size_t most);
};

} // namespace fenro
