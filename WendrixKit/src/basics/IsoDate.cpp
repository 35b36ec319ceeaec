/*
 * Writes UTC times as ISO 8601 text in whole seconds and reads such text back. Parsing takes
 * fields at fixed positions, checks them against clock and calendar, then applies the zone; a
 * failure at any step gives no value.
 */
#include "wendrix/basics/IsoDate.h"

#include <cstdio>

namespace wendrix {

using namespace std::chrono;

// Floor rounds towards the past, so half a second before 1970 becomes 1969-12-31T23:59:59Z rather
// than midnight.
std::string IsoDate::format(system_clock::time_point time) { return format(floor<std::chrono::seconds>(time)); }

std::string IsoDate::format(sys_seconds seconds) {
    const auto day = floor<days>(seconds);
    const year_month_day ymd(day);
    const hh_mm_ss hms(seconds - day);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buffer;
}

std::optional<sys_seconds> IsoDate::parse(std::string_view text) {
    auto digits = [&](std::size_t at, std::size_t count) -> std::optional<int> {
        // Text that is too short fails here, so the fixed positions below never read past its end.
        if (at + count > text.size()) return std::nullopt;
        int v = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    auto mark = [&](std::size_t at, char c) { return at < text.size() && text[at] == c; };
    const auto y = digits(0, 4), mo = digits(5, 2), d = digits(8, 2);
    const auto h = digits(11, 2), mi = digits(14, 2), s = digits(17, 2);
    if (!y || !mo || !d || !h || !mi || !s || !mark(4, '-') || !mark(7, '-') || !(mark(10, 'T') || mark(10, 't')) ||
        !mark(13, ':') || !mark(16, ':'))
        return std::nullopt;
    // A leap second written as 60 is refused.
    if (*h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    const year_month_day ymd{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
    // Refuses days the month lacks: 29 February passes in 2024 but not in 2023.
    if (!ymd.ok()) return std::nullopt;

    int offset = 0;
    // The exact lengths refuse fractional seconds and trailing text.
    if (text.size() == 20 && (mark(19, 'Z') || mark(19, 'z'))) {
        offset = 0;
    } else if (text.size() == 25 && (mark(19, '+') || mark(19, '-')) && mark(22, ':')) {
        const auto oh = digits(20, 2), om = digits(23, 2);
        if (!oh || !om || *oh > 23 || *om > 59) return std::nullopt;
        // The offset is local time minus UTC, so it is subtracted below: 12:00 at "+02:30" has
        // offset 150 and becomes 09:30 UTC, while "-02:30" gives 14:30.
        offset = (*oh * 60 + *om) * (mark(19, '-') ? -1 : 1);
    } else {
        return std::nullopt;
    }
    const sys_seconds time = sys_days(ymd) + hours(*h) + minutes(*mi) + seconds(*s) - minutes(offset);
    // An offset can carry the first or last day of the four-digit years past them; such a time
    // could not be written back, so it is refused like any other text out of range.
    const year utcYear = year_month_day(floor<days>(time)).year();
    if (utcYear < year(0) || utcYear > year(9999)) return std::nullopt;
    return time;
}

} // namespace wendrix
