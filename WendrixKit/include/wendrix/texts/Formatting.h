#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

// Locale-aware texts the kit shows: byte counts, percentages, size changes and lists.
//
// `locale` is one process-wide locale identifier ("en_US" until the application sets the user's
// own at launch). Lists, percentages and byte counts follow it; the worded texts around them come
// from the kit's text table in the current locale.
struct Formatting {
    static std::string locale();
    static void setLocale(std::string identifier);

    // A file size: "0 KB" for nothing, else decimal units (1 KB = 1000 bytes) with no fraction
    // digits for bytes and KB, one for MB and two from GB on, trailing zeros dropped.
    static std::string bytes(std::int64_t count);
    // A whole percentage: 12 gives "12%" in English.
    static std::string percent(std::int64_t number);
    // How a size changed, as a whole percentage rounded half away from zero; nothing when there
    // was no size before (below 1).
    static std::optional<std::string> sizeChange(std::int64_t before, std::int64_t after);
    // Texts joined as an "and" list of standard width: "a, b, and c" in English.
    static std::string list(const std::vector<std::string>& items);
    // The same list in the locale `identifier` ("en"), whatever the process-wide one.
    static std::string list(const std::vector<std::string>& items, const std::string& identifier);
};

} // namespace wendrix
