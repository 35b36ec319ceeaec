/*
 * Keeps a bounded list of timed lines, oldest first, and renders it with clock times.
 */
#include "fenro/commands/LogBook.h"

#include <cstdio>

namespace fenro {

void LogBook::append(std::string text, Time time) {
    // A repeat of the newest line replaces it, keeping the later time; A, B, A still makes three
    // lines.
    if (!lines_.empty() && lines_.back().text == text) lines_.pop_back();
    lines_.push_back({time, std::move(text)});
    if (lines_.size() > capacity_) {
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(lines_.size() - capacity_));
    }
}

std::string LogBook::clockText(Time time, std::chrono::seconds offset) {
    using namespace std::chrono;
    const auto local = floor<seconds>(time) + offset;
    // Seconds into the local day; floor keeps moments before 1970 on the right day.
    const auto intoDay = local - floor<days>(local);
    // A local time one second before 1970 gives 86399 here, printed as 23:59:59.
    const int s = static_cast<int>(intoDay.count());
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
    return buf;
}

// The offset is asked for line by line, so entries on either side of a clock change can differ; an
// empty function means zero.
std::string LogBook::text(const UtcOffset& offsetAt) const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) out += '\n';
        const Line& line = lines_[i];
        out += clockText(line.time, offsetAt ? offsetAt(line.time) : std::chrono::seconds{0});
        out += ' ';
        out += line.text;
    }
    return out;
}

std::string LogBook::text(std::chrono::seconds fixedOffset) const {
    return text([fixedOffset](Time) { return fixedOffset; });
}

// Zero takes the plural: 0 and "line" give "0 lines".
std::string LogBook::counted(std::size_t count, std::string_view one) {
    std::string text = std::to_string(count) + " " + std::string(one);
    if (count != 1) text += "s";
    return text;
}

} // namespace fenro
