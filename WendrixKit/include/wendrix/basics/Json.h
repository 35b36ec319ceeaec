#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// JSON coding helpers shared by every stored record.
//
// Encoding: objects are ordered maps, so keys come out sorted; `encode` writes one line, so the
// same record always gives the same bytes. Decoding never throws: strict reads return nothing
// when a value is missing or of the wrong kind, and `LenientReader` keeps a field's default.
namespace wendrix::json {

using Json = nlohmann::json;

// One line, keys sorted.
std::string encode(const Json& value);
// Indented by two spaces, keys sorted (for files a person may open).
std::string encodePretty(const Json& value);
// Parses text; nothing when it is not JSON.
std::optional<Json> parse(std::string_view text);

// Strict reads of one value.
std::optional<bool> asBool(const Json& v);
std::optional<std::string> asString(const Json& v);
// A finite number.
std::optional<double> asNumber(const Json& v);
// An integral number (640.5 is not an integer) that fits in int64.
std::optional<std::int64_t> asInteger(const Json& v);

// The member `key` of an object, or null when `obj` is no object or has no such member.
const Json* member(const Json& obj, std::string_view key);

// Strict reads of one member.
std::optional<bool> boolean(const Json& obj, std::string_view key);
std::optional<std::string> string(const Json& obj, std::string_view key);
std::optional<double> number(const Json& obj, std::string_view key);
std::optional<std::int64_t> integer(const Json& obj, std::string_view key);

// Reads members of one object, each independently: a member that is missing or unreadable
// leaves the caller's value (its default) as it was. Numbers outside their range are brought to
// the nearest bound. Reading from something that is not an object leaves every value alone.
class LenientReader {
public:
    explicit LenientReader(const Json& obj) : obj_(obj) {}

    bool isObject() const { return obj_.is_object(); }
    bool has(std::string_view key) const { return member(obj_, key) != nullptr; }
    const Json* raw(std::string_view key) const { return member(obj_, key); }

    void read(std::string_view key, bool& out) const;
    void read(std::string_view key, std::string& out) const;
    void read(std::string_view key, double& out) const;
    void read(std::string_view key, double& out, double lo, double hi) const;

    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    void read(std::string_view key, I& out) const {
        read(key, out, std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
    }

    // An integer member, clamped to [lo, hi]. A number with a fraction is unreadable.
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    void read(std::string_view key, I& out, I lo, I hi) const {
        const Json* v = raw(key);
        if (!v || !v->is_number()) return;
        const auto d = asNumber(*v);
        if (!d || std::floor(*d) != *d) return;
        if (*d <= static_cast<double>(lo)) { out = lo; return; }
        if (*d >= static_cast<double>(hi)) { out = hi; return; }
        if (auto i = asInteger(*v)) out = static_cast<I>(*i);
    }

    // An enumeration by raw value: `fromRaw` maps the text to a case or nothing.
    template <class E, class F>
    void readEnum(std::string_view key, E& out, F fromRaw) const {
        const Json* v = raw(key);
        if (!v || !v->is_string()) return;
        if (std::optional<E> e = fromRaw(v->get_ref<const std::string&>())) out = *e;
    }

    // Any value with its own decoder: `decode(const Json&)` returns an optional.
    template <class T, class F>
    void readWith(std::string_view key, T& out, F decode) const {
        const Json* v = raw(key);
        if (!v) return;
        if (auto t = decode(*v)) out = std::move(*t);
    }

private:
    const Json& obj_;
};

} // namespace wendrix::json
