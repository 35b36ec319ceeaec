/*
 * Wraps the JSON library so that bad text or a wrong type gives an empty result instead of an
 * exception. The typed conversions check a single value, and the keyed functions look up a member
 * and pass it through them. LenientReader leaves its output untouched when the member is missing
 * or unusable, so a default set beforehand survives.
 */
#include "wendrix/basics/Json.h"

#include <cmath>

namespace wendrix::json {

std::string encode(const Json& value) {
    // An indent of -1 puts everything on one line. The replace handler turns invalid UTF-8 into
    // U+FFFD, where the default one would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string encodePretty(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> parse(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // Only a syntax error is discarded; the text "null" parses to a null value and is returned.
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::optional<bool> asBool(const Json& v) {
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

std::optional<std::string> asString(const Json& v) {
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

std::optional<double> asNumber(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<std::int64_t> asInteger(const Json& v) {
    if (v.is_number_integer()) {
        // Larger unsigned values would wrap to negative numbers in the conversion below.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return v.get<std::int64_t>();
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d) return std::nullopt;
        // Whole floats are accepted, so 3.0 gives 3 and 3.5 gives nothing. The bounds lie just
        // inside the int64 range, because casting a double beyond it is undefined.
        if (d < -9.2e18 || d > 9.2e18) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

// The pointer leads into `obj` and is valid only while that member exists.
const Json* member(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::optional<bool> boolean(const Json& obj, std::string_view key) {
    const Json* v = member(obj, key);
    return v ? asBool(*v) : std::nullopt;
}
std::optional<std::string> string(const Json& obj, std::string_view key) {
    const Json* v = member(obj, key);
    return v ? asString(*v) : std::nullopt;
}
std::optional<double> number(const Json& obj, std::string_view key) {
    const Json* v = member(obj, key);
    return v ? asNumber(*v) : std::nullopt;
}
std::optional<std::int64_t> integer(const Json& obj, std::string_view key) {
    const Json* v = member(obj, key);
    return v ? asInteger(*v) : std::nullopt;
}

void LenientReader::read(std::string_view key, bool& out) const {
    if (const Json* v = raw(key)) if (auto b = asBool(*v)) out = *b;
}

void LenientReader::read(std::string_view key, std::string& out) const {
    if (const Json* v = raw(key)) if (auto s = asString(*v)) out = std::move(*s);
}

void LenientReader::read(std::string_view key, double& out) const {
    if (const Json* v = raw(key)) if (auto d = asNumber(*v)) out = *d;
}

void LenientReader::read(std::string_view key, double& out, double lo, double hi) const {
    if (const Json* v = raw(key)) {
        // A number out of range is clamped, not ignored: with bounds 0 and 1, 3 gives 1.
        if (auto d = asNumber(*v)) out = *d < lo ? lo : (*d > hi ? hi : *d);
    }
}

} // namespace wendrix::json
