#pragma once

#include <functional>
#include <string_view>

namespace wendrix {

// The unified log: one line per entry on standard error, "subsystem [category] line".
// Tests replace the sink to capture what was written. Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(std::string_view subsystem, std::string_view category, std::string_view line)>;

    static void write(std::string_view subsystem, std::string_view category, std::string_view line);
    // Sends every later line to `sink` (nothing: back to standard error); returns the previous sink.
    static Sink setSink(Sink sink);
};

} // namespace wendrix
