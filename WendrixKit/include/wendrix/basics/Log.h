#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// The unified log: one line per entry on standard error, "<local time> <program> [category] line"
// (`format`), the subsystem kept with the entry. A sink may take the lines elsewhere (the
// journal); tests replace it to capture what was written. The process also keeps its newest
// entries since launch in memory, whatever the sink, for the support report. A detail (`debug`)
// is kept as well but reaches the sink or standard error only while details are shown. Safe to
// call from any thread.
class Log {
public:
    enum class Level { info, debug };

    struct Entry {
        std::chrono::system_clock::time_point time;
        std::string subsystem;
        std::string category;
        std::string line;
        Level level = Level::info;
    };

    using Sink = std::function<void(std::string_view subsystem, std::string_view category, std::string_view line)>;

    // A moment in local time, to the millisecond, as the line shows it.
    struct Stamp {
        int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    };

    static void write(std::string_view subsystem, std::string_view category, std::string_view line);
    // A detail: kept with the others, written out only while `showsDebug`.
    static void debug(std::string_view subsystem, std::string_view category, std::string_view line);
    // Whether details are written out too; off until set.
    static void setShowsDebug(bool shows);
    static bool showsDebug();
    // The line as written to standard error, without its line feed:
    // "2026-12-15 01:02:03.456 fenro [category] line".
    static std::string format(const Stamp& stamp, std::string_view program, std::string_view category, std::string_view line);
    // `time` in the process's time zone.
    static Stamp stamp(std::chrono::system_clock::time_point time);
    // The program's name in every line; the process's own name until set.
    static void setProgram(std::string name);
    static std::string program();
    // Writes one formatted line to standard error at once, taking no lock and keeping nothing: for
    // a thread that must not wait on another (a watchdog whose main thread hung).
    static void writeUnlocked(std::string_view category, std::string_view line);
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
