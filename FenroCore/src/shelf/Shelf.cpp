/*
 * Holds the window keys of one shelf in columns and answers where a key is and which one has the
 * focus. The lookups walk the columns in order, and the focused key is the front key of the column
 * at focus. toJson and fromJson mirror each other field by field, handing columns and away entries
 * to their own types.
 */
#include "fenro/shelf/Shelf.h"

#include "ShelfJson.h"

#include <algorithm>

namespace fenro {

using wendrix::json::Json;

std::vector<int> Shelf::keys() const {
    std::vector<int> out;
    for (const ShelfColumn& c : columns) out.insert(out.end(), c.keys.begin(), c.keys.end());
    return out;
}

// Gives the column index and the position inside that column, both zero-based, for the first
// match.
std::optional<std::pair<int, int>> Shelf::locate(int key) const {
    for (size_t c = 0; c < columns.size(); ++c) {
        const auto& keys = columns[c].keys;
        auto it = std::find(keys.begin(), keys.end(), key);
        if (it != keys.end()) return std::pair{static_cast<int>(c), static_cast<int>(it - keys.begin())};
    }
    return std::nullopt;
}

// An out-of-range focus gives nullopt, but a focused column without keys gives 0, the value
// frontKey uses for an empty column.
std::optional<int> Shelf::focusedKey() const {
    if (focus < 0 || focus >= static_cast<int>(columns.size())) return std::nullopt;
    return columns[static_cast<size_t>(focus)].frontKey();
}

Json Shelf::toJson() const {
    using namespace shelfjson;
    Json out = Json::object();
    Json cols = Json::array();
    for (const ShelfColumn& c : columns) cols.push_back(c.toJson());
    out["columns"] = std::move(cols);
    out["focus"] = focus;
    out["offset"] = number(offset);
    out["floating"] = floating;
    Json a = Json::object();
    // JSON object names are text, so the integer keys are written as strings.
    for (const auto& [k, v] : away) a[std::to_string(k)] = v.toJson();
    out["away"] = std::move(a);
    if (lastFit) out["lastFit"] = *lastFit;
    return out;
}

ShelfDecoded<Shelf> Shelf::fromJson(const Json& j) {
    using namespace shelfjson;
    if (!j.is_object()) return ShelfDecoded<Shelf>::fail("A shelf is an object.");
    Shelf s;
    std::string error;
    // The chain stops at the first field that fails, and its error is returned instead of a
    // half-filled shelf. Only lastFit may be absent, matching toJson. focus is not compared with
    // the columns here, so focusedKey checks the range itself.
    if (!require(j, "columns", s.columns, error, listOf(decoded(&ShelfColumn::fromJson))) ||
        !require(j, "focus", s.focus, error, asInt) ||
        !require(j, "offset", s.offset, error, asDouble) ||
        !require(j, "floating", s.floating, error, listOf(asInt)) ||
        !require(j, "away", s.away, error, keyMapOf(decoded(&ShelfAway::fromJson))) ||
        !optional(j, "lastFit", s.lastFit, error, asInt))
        return ShelfDecoded<Shelf>::fail(error);
    return ShelfDecoded<Shelf>::ok(std::move(s));
}

} // namespace fenro
