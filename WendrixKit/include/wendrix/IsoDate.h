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
    // "yyyy-MM-ddTHH:mm:ss" followed by "Z" or an offset "+hh:mm" / "-hh:mm". A text with
    // fractional seconds, or anything else, is refused.
    static std::optional<std::chrono::sys_seconds> parse(std::string_view text);
};

} // namespace wendrix
