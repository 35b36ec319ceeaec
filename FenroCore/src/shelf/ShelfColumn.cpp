/*
 * Models one shelf column: its window keys, their shares of the column, the display mode and the
 * width. A new column splits its space evenly, and frontKey picks the key in front. The JSON form
 * leaves out pin and before when they are unset, and fromJson accepts their absence.
 */
#include "fenro/shelf/ShelfColumn.h"

#include "ShelfJson.h"

#include <algorithm>

namespace fenro {

using wendrix::json::Json;

// Three keys get a third each. Without keys nothing is assigned, which also avoids dividing by
// zero.
ShelfColumn::ShelfColumn(std::vector<int> k, ShelfWidth w, Mode m)
    : keys(std::move(k)), mode(m), width(w) {
    if (!keys.empty()) shares.assign(keys.size(), 1.0 / static_cast<double>(keys.size()));
}

// front may be out of range, as fromJson does not compare it with keys: with three keys, 5 picks
// the last and -1 the first. The empty check must come before the clamp, whose upper bound would
// otherwise be -1.
int ShelfColumn::frontKey() const {
    if (keys.empty()) return 0;
    const int last = static_cast<int>(keys.size()) - 1;
    return keys[static_cast<size_t>(std::clamp(front, 0, last))];
}

Json ShelfColumn::toJson() const {
    using namespace shelfjson;
    Json out = Json::object();
    out["keys"] = keys;
    Json s = Json::array();
    for (double v : shares) s.push_back(number(v));
    out["shares"] = std::move(s);
    out["mode"] = std::string(wendrix::rawValue(mode));
    out["front"] = front;
    out["width"] = width.toJson();
    if (pin) out["pin"] = std::string(wendrix::rawValue(*pin));
    if (before) out["before"] = before->toJson();
    return out;
}

ShelfDecoded<ShelfColumn> ShelfColumn::fromJson(const Json& j) {
    using namespace shelfjson;
    if (!j.is_object()) return ShelfDecoded<ShelfColumn>::fail("A column is an object.");
    // A value that is not a string and a name that is no known mode both give nullopt. asPin does
    // the same for pins.
    auto asMode = [](const Json& v) -> std::optional<Mode> {
        auto s = wendrix::json::asString(v);
        return s ? wendrix::fromRaw<Mode>(*s) : std::nullopt;
    };
    auto asPin = [](const Json& v) -> std::optional<ShelfPin> {
        auto s = wendrix::json::asString(v);
        return s ? wendrix::fromRaw<ShelfPin>(*s) : std::nullopt;
    };
    ShelfColumn c;
    std::string error;
    if (!require(j, "keys", c.keys, error, listOf(asInt)) ||
        !require(j, "shares", c.shares, error, listOf(asDouble)) ||
        !require(j, "mode", c.mode, error, asMode) ||
        !require(j, "front", c.front, error, asInt) ||
        !require(j, "width", c.width, error, decoded(&ShelfWidth::fromJson)) ||
        !optional(j, "pin", c.pin, error, asPin) ||
        !optional(j, "before", c.before, error, decoded(&ShelfWidth::fromJson)))
        return ShelfDecoded<ShelfColumn>::fail(error);
    return ShelfDecoded<ShelfColumn>::ok(std::move(c));
}

} // namespace fenro
