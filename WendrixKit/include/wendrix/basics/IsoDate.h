#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// Dates in stored records: ISO 8601 internet date-times with whole seconds.
struct IsoDate {
    // UTC with the zone letter: "2026-03-01T08:05:09Z". Fractions of a second are dropped.
    static std::string format(std::chrono::system_clock::time_point time);
    // The same for a time in whole seconds, which reaches every year `parse` reads (the clock's
    // own time points do not).
    static std::string format(std::chrono::sys_seconds time);
    // "yyyy-MM-ddTHH:mm:ss" followed by "Z" or an offset "+hh:mm" / "-hh:mm". A text with
    // fractional seconds, a time whose UTC year has no four digits, or anything else, is
    // refused; what it reads formats back to a text that reads as the same time.
    static std::optional<std::chrono::sys_seconds> parse(std::string_view text);
};

} // namespace wendrix
