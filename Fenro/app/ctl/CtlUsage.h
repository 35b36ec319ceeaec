#pragma once

#include <string>
#include <string_view>

namespace fenro::ctl {

// fenroctl's words about its own command line: the whole help, each command's usage line, and
// the one shape of a misuse: what was wrong, naming the word (shown safe for the terminal and cut
// to an echo's length), then that command's usage line alone.
struct CtlUsage {
    // The whole help (`fenroctl --help`).
    static const char* help();
    // The usage line of a command ("usage: fenroctl move <layout> [front|underPointer]"); for a
    // command fenroctl does not have, the program's own with where the commands are listed.
    static std::string line(std::string_view command);
    // Prints "<what>: <word>", then `after` where given, and the command's usage line on standard
    // error; the status of a misuse (1).
    static int misuse(std::string_view command, std::string_view what, std::string_view word, std::string_view after = {});
    // The same with nothing named ("missing layout").
    static int misuse(std::string_view command, std::string_view what);
};

} // namespace fenro::ctl
