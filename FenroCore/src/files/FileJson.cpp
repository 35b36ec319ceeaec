/*
 * Guards JSON parsing with a size limit and a depth limit, both checked before the parser runs,
 * and reads a file's version.
 */
#include "FileJson.h"

#include <cmath>
#include <limits>

namespace fenro::filejson {

namespace {

// Bracket depth outside strings; stops counting once past the limit.
bool withinDepth(std::string_view bytes) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string and let its brackets count.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') --depth;
    }
    return true;
}

} // namespace

std::optional<wendrix::json::Json> parse(std::string_view bytes, std::size_t maxBytes) {
    if (bytes.size() > maxBytes || !withinDepth(bytes)) return std::nullopt;
    return wendrix::json::parse(bytes);
}

std::optional<std::int64_t> newerVersion(const wendrix::json::Json& top) {
    const wendrix::json::Json* v = wendrix::json::member(top, "version");
    if (!v || !v->is_number()) return std::nullopt;
    // Unsigned values are handled apart, since one above the signed maximum would turn negative if
    // read as int64.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::numeric_limits<std::int64_t>::max();
        }
        if (u > 1) return static_cast<std::int64_t>(u);
        return std::nullopt;
    }
    if (v->is_number_integer()) {
        const auto i = v->get<std::int64_t>();
        if (i > 1) return i;
        return std::nullopt;
    }
    const double d = v->get<double>();
    // 2.0 counts as 2, while 1.5 gives nothing.
    if (!std::isfinite(d) || std::floor(d) != d || d <= 1) return std::nullopt;
    // 9.2e18 lies just below 2^63, so the cast that follows stays in range; out of range it would
    // be undefined.
    if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(d);
}

} // namespace fenro::filejson
