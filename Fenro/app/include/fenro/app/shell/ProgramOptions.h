#pragma once

#include <string>
#include <vector>

namespace fenro {

// What `fenro`'s command line asks for: its help, its version, or to run, with a fenro:// address
// or none. Anything else is a misuse: the usage on standard error and status 2, and nothing
// started (no window, no tray icon, no word to a running copy).
struct ProgramOptions {
    enum class Ask { run, help, version, misuse };

    // The exit status of a misuse.
    static constexpr int misuseStatus = 2;

    Ask ask = Ask::run;
    // To run: the address to open, or empty.
    std::string address;
    // A misuse: what was wrong, with the word as the terminal may show it.
    std::string problem;

    // The arguments after the program's name.
    static ProgramOptions parse(const std::vector<std::string>& arguments);
    // The usage's lines, each ending in a newline.
    static const char* usage();
};

} // namespace fenro
