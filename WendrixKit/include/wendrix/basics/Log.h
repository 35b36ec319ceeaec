#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// The unified log: one line per entry on standard error, "subsystem [category] line".
// Tests replace the sink to capture what was written. The process also keeps its newest entries
// since launch in memory, whatever the sink, for the support report. Safe to call from any thread.
class Log {
public:
    struct Entry {
        std::chrono::system_clock::time_point time;
        std::string subsystem;
        std::string category;
        std::string line;
    };

    using Sink = std::function<void(std::string_view subsystem, std::string_view category, std::string_view line)>;

    static void write(std::string_view subsystem, std::string_view category, std::string_view line);
    // Sends every later line to `sink` (nothing: back to standard error); returns the previous sink.
    static Sink setSink(Sink sink);

    // The entries this process wrote, oldest first: the newest `recentLimit` of them.
    static std::vector<Entry> recent();
    static constexpr std::size_t recentLimit = 2000;

    // Text from outside (a file's contents, an address, an application's name, a window's title)
    // made fit for one log line, for every line that carries such text: at most `escapedLimit`
    // characters of it, then "…" when it is longer. Control characters, DEL, the C1 controls,
    // line and paragraph separators and the bidirectional controls are written as escapes
    // ("\n", "\u001b", "\u202e"), a byte that is not UTF-8 as "\xff" and a backslash as "\\",
    // so the text can neither break the line, turn its direction nor pose as another entry.
    static std::string escaped(std::string_view text);
    static constexpr std::size_t escapedLimit = 64;
};

} // namespace wendrix
