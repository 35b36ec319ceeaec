/*
 * Keeps a shelf set for each display and a record for each window key, finds the shelf that holds
 * a key, and converts all of it to and from JSON. Decoding fills a fresh state and returns it only
 * when each part could be read.
 */
#include "fenro/shelf/ShelfState.h"

#include "ShelfJson.h"

#include <algorithm>

namespace fenro {

using wendrix::json::Json;

// Checks columns, floating windows and windows that are away, and returns the display with a shelf
// index counted from zero. If a key were held twice, the first place in the order of the sets
// would be reported.
std::optional<std::pair<std::string, int>> ShelfState::shelfOf(int key) const {
    for (const auto& [display, set] : sets) {
        for (size_t i = 0; i < set.shelves.size(); ++i) {
            const Shelf& s = set.shelves[i];
            if (s.locate(key) || std::find(s.floating.begin(), s.floating.end(), key) != s.floating.end() ||
                s.away.count(key))
                return std::pair{display, static_cast<int>(i)};
        }
    }
    return std::nullopt;
}

Json ShelfState::toJson() const {
    Json out = Json::object();
    Json s = Json::object();
    for (const auto& [display, set] : sets) s[display] = set.toJson();
    out["sets"] = std::move(s);
    out["paused"] = paused;
    Json i = Json::object();
    // Names in a JSON object must be strings, so the integer window keys are written as text.
    for (const auto& [k, w] : info) i[std::to_string(k)] = w.toJson();
    out["info"] = std::move(i);
    return out;
}

ShelfDecoded<ShelfState> ShelfState::fromJson(const Json& j) {
    using namespace shelfjson;
    if (!j.is_object()) return ShelfDecoded<ShelfState>::fail("A shelf state is an object.");
    ShelfState st;
    std::string error;
    auto asSets = [](const Json& v) -> std::optional<std::map<std::string, ShelfSet>> {
        if (!v.is_object()) return std::nullopt;
        std::map<std::string, ShelfSet> out;
        for (auto it = v.begin(); it != v.end(); ++it) {
            auto set = ShelfSet::fromJson(it.value());
            // One unreadable set fails the whole map. An empty optional carries no text, so the
            // message from the set itself ends here.
            if (!set) return std::nullopt;
            out.emplace(it.key(), std::move(*set.value));
        }
        return out;
    };
    if (!require(j, "sets", st.sets, error, asSets) ||
        !require(j, "paused", st.paused, error, asBool) ||
        !require(j, "info", st.info, error, keyMapOf(decoded(&ShelfWindow::fromJson))))
        return ShelfDecoded<ShelfState>::fail(error);
    return ShelfDecoded<ShelfState>::ok(std::move(st));
}

} // namespace fenro
