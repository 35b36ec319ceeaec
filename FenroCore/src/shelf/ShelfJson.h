/*
 * Converts between JSON and the plain values shelf types are made of, refusing input of any other
 * shape. Readers return an empty optional on failure, and listOf and keyMapOf build container
 * readers out of element readers, failing as a whole when one element fails. The member helpers
 * apply a reader to one object member and turn its failure into an error text naming the key. A
 * caller can therefore chain them and stop at the first false.
 */
#pragma once

// Strict JSON helpers shared by the shelf values' coding.

#include "fenro/shelf/ShelfDecoded.h"

#include <wendrix/basics/Json.h>
#include <wendrix/geometry/Rect.h>
#include <wendrix/geometry/Size.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <climits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro::shelfjson {

using wendrix::json::Json;

// Whole numbers are written without a fraction (640, not 640.0).
inline Json number(double v) {
    // The bound lies just below 2^53, so a double still holds these whole numbers exactly and the
    // cast cannot overflow. NaN, infinities and larger values stay doubles.
    if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 9.0e15) return static_cast<std::int64_t>(v);
    return v;
}

inline std::string missing(std::string_view key) { return "No value for the key \"" + std::string(key) + "\"."; }
inline std::string mistyped(std::string_view key) { return "Unreadable value for the key \"" + std::string(key) + "\"."; }

inline std::optional<int> toInt(const Json& v) {
    auto i = wendrix::json::asInteger(v);
    // Checked before narrowing, so 2147483648 gives nothing instead of wrapping to a negative key.
    if (!i || *i < INT_MIN || *i > INT_MAX) return std::nullopt;
    return static_cast<int>(*i);
}

// A decimal window key used as an object member name ("12", "-3"; nothing else).
inline std::optional<int> keyFromName(const std::string& s) {
    int v = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto [p, ec] = std::from_chars(b, e, v);
    // Parsing stops at the first character that is not part of the number, so the end check
    // refuses "12a". A leading space or plus sign is refused as well, and an out-of-range number
    // sets ec.
    if (s.empty() || ec != std::errc() || p != e) return std::nullopt;
    return v;
}

// Nested as origin, then size: x 1, y 2, width 3, height 4 becomes [[1,2],[3,4]]. rectFrom reads
// the same nesting, so the two must change together.
inline Json rect(const wendrix::Rect& r) {
    return Json::array({Json::array({number(r.x), number(r.y)}), Json::array({number(r.width), number(r.height)})});
}

inline std::optional<std::pair<double, double>> pair(const Json& v) {
    if (!v.is_array() || v.size() != 2) return std::nullopt;
    auto a = wendrix::json::asNumber(v[0]);
    auto b = wendrix::json::asNumber(v[1]);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

inline std::optional<wendrix::Rect> rectFrom(const Json& v) {
    if (!v.is_array() || v.size() != 2) return std::nullopt;
    auto o = pair(v[0]);
    auto s = pair(v[1]);
    if (!o || !s) return std::nullopt;
    return wendrix::Rect{o->first, o->second, s->first, s->second};
}

inline Json size(const wendrix::Size& s) { return Json::array({number(s.width), number(s.height)}); }

inline std::optional<wendrix::Size> sizeFrom(const Json& v) {
    auto p = pair(v);
    if (!p) return std::nullopt;
    return wendrix::Size{p->first, p->second};
}

// Reads one required member with `read` (const Json& -> optional<T>).
template <class T, class F>
bool require(const Json& obj, std::string_view key, T& out, std::string& error, F read) {
    // On failure `out` keeps its old value and `error` is set; on success `error` is left
    // untouched.
    const Json* v = wendrix::json::member(obj, key);
    if (!v) { error = missing(key); return false; }
    auto r = read(*v);
    if (!r) { error = mistyped(key); return false; }
    out = std::move(*r);
    return true;
}

// Reads one optional member: missing or null leaves none; present and unreadable fails.
template <class T, class F>
bool optional(const Json& obj, std::string_view key, std::optional<T>& out, std::string& error, F read) {
    const Json* v = wendrix::json::member(obj, key);
    // The reset matters when `out` already holds a value: an absent member clears it, whereas an
    // unreadable one leaves it as it was.
    if (!v || v->is_null()) { out.reset(); return true; }
    auto r = read(*v);
    if (!r) { error = mistyped(key); return false; }
    out = std::move(*r);
    return true;
}

// Adapts a ShelfDecoded-returning reader to an optional-returning one.
template <class T>
auto decoded(ShelfDecoded<T> (*f)(const Json&)) {
    // Passes on just the value, so a failed inner read arrives as an empty optional and the error
    // text names the outer member.
    return [f](const Json& v) -> std::optional<T> { return f(v).value; };
}

template <class F>
auto listOf(F read) {
    // The element type comes from dereferencing the reader's result, so `read` must return an
    // optional or something like it.
    return [read](const Json& v) -> std::optional<std::vector<std::decay_t<decltype(*read(v))>>> {
        using T = std::decay_t<decltype(*read(v))>;
        if (!v.is_array()) return std::nullopt;
        std::vector<T> out;
        out.reserve(v.size());
        for (const Json& e : v) {
            auto r = read(e);
            // One unreadable element rejects the list, so a caller never gets a shortened one.
            if (!r) return std::nullopt;
            out.push_back(std::move(*r));
        }
        return out;
    };
}

// A map keyed by window key, written as an object with decimal member names.
template <class F>
auto keyMapOf(F read) {
    return [read](const Json& v) -> std::optional<std::map<int, std::decay_t<decltype(*read(v))>>> {
        using T = std::decay_t<decltype(*read(v))>;
        if (!v.is_object()) return std::nullopt;
        std::map<int, T> out;
        for (auto it = v.begin(); it != v.end(); ++it) {
            auto k = keyFromName(it.key());
            if (!k) return std::nullopt;
            auto r = read(it.value());
            if (!r) return std::nullopt;
            // The first entry met for a key stays, as when "7" and "07" both read as 7.
            out.emplace(*k, std::move(*r));
        }
        return out;
    };
}

// Function objects, so they can be handed as `read` to the helpers above.
inline auto asInt = [](const Json& v) { return toInt(v); };
inline auto asDouble = [](const Json& v) { return wendrix::json::asNumber(v); };
inline auto asBool = [](const Json& v) { return wendrix::json::asBool(v); };
inline auto asString = [](const Json& v) { return wendrix::json::asString(v); };

} // namespace fenro::shelfjson
