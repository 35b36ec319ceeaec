#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// The in-memory log of the running application: every move, refusal and setting change, with
// the time it was written. The book keeps at most `capacity` lines, dropping the oldest, and
// never holds the same text twice in a row.
class LogBook {
public:
    using Time = std::chrono::system_clock::time_point;
    // The offset from UTC of local time at a given moment (the time zone the book is shown in).
    using UtcOffset = std::function<std::chrono::seconds(Time)>;

    struct Line {
        Time time;
        std::string text;
        friend bool operator==(const Line&, const Line&) = default;
    };

    explicit LogBook(std::size_t capacity) : capacity_(capacity) {}

    // Appends a line; a text equal to the last line's replaces that line, which moves to `time`.
    void append(std::string text, Time time);

    // The whole book, oldest first: "HH:mm:ss text" per line in the given time zone, joined by
    // line feeds, with no line feed after the last.
    std::string text(const UtcOffset& offsetAt) const;
    // The same in a time zone with a fixed offset from UTC.
    std::string text(std::chrono::seconds fixedOffset = std::chrono::seconds{0}) const;

    const std::vector<Line>& lines() const { return lines_; }
    std::size_t capacity() const { return capacity_; }

    // A count in a log line, the noun as many takes it: "1 window", "2 windows" (`one` and its
    // plural with an "s").
    static std::string counted(std::size_t count, std::string_view one);

    // "HH:mm:ss" (00 to 23 hours) of a moment shifted by `offset`.
    static std::string clockText(Time time, std::chrono::seconds offset);

private:
    std::size_t capacity_;
    std::vector<Line> lines_;
};

} // namespace fenro
