/*
 * Manages a group of shelves of which one is active, and converts the group to and from JSON. Both
 * forms of current() pull a stray active index back into range, whereas decoding rejects one,
 * along with a wrong number of shelves.
 */
#include "fenro/shelf/ShelfSet.h"

#include "ShelfJson.h"

#include <algorithm>

namespace fenro {

using wendrix::json::Json;

namespace {
// With nine shelves, an active index of 12 gives 8 and -1 gives 0. For a count of zero the result
// is no usable index, so callers handle an empty list first.
size_t heldIndex(int active, size_t count) {
    if (count == 0) return 0;
    return static_cast<size_t>(std::clamp(active, 0, static_cast<int>(count) - 1));
}
} // namespace

const Shelf& ShelfSet::current() const {
    // The const form cannot add shelves, so it returns one shared empty shelf that outlives the
    // call.
    static const Shelf empty;
    if (shelves.empty()) return empty;
    return shelves[heldIndex(active, shelves.size())];
}

Shelf& ShelfSet::current() {
    // Filling the list on first access gives the caller a stored shelf to change, not a temporary
    // one.
    if (shelves.empty()) shelves.resize(count);
    return shelves[heldIndex(active, shelves.size())];
}

// Keys come out shelf by shelf: columns first, then floating, then away. Repeated keys are not
// removed.
std::vector<int> ShelfSet::allKeys() const {
    std::vector<int> out;
    for (const Shelf& s : shelves) {
        for (const ShelfColumn& c : s.columns) out.insert(out.end(), c.keys.begin(), c.keys.end());
        out.insert(out.end(), s.floating.begin(), s.floating.end());
        for (const auto& [k, a] : s.away) out.push_back(k);
    }
    return out;
}

Json ShelfSet::toJson() const {
    Json out = Json::object();
    Json list = Json::array();
    for (const Shelf& s : shelves) list.push_back(s.toJson());
    out["shelves"] = std::move(list);
    out["active"] = active;
    return out;
}

ShelfDecoded<ShelfSet> ShelfSet::fromJson(const Json& j) {
    using namespace shelfjson;
    if (!j.is_object()) return ShelfDecoded<ShelfSet>::fail("A shelf set is an object.");
    ShelfSet s;
    std::string error;
    if (!require(j, "shelves", s.shelves, error, listOf(decoded(&Shelf::fromJson))) ||
        !require(j, "active", s.active, error, asInt))
        return ShelfDecoded<ShelfSet>::fail(error);
    if (s.shelves.size() != static_cast<size_t>(count)) return ShelfDecoded<ShelfSet>::fail("A shelf set holds nine shelves.");
    if (s.active < 0 || s.active >= count) return ShelfDecoded<ShelfSet>::fail(mistyped("active"));
    return ShelfDecoded<ShelfSet>::ok(std::move(s));
}

} // namespace fenro
