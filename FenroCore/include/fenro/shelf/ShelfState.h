#pragma once

#include "fenro/shelf/ShelfDecoded.h"
#include "fenro/shelf/ShelfSet.h"
#include "fenro/shelf/ShelfWindow.h"

#include <wendrix/basics/Json.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace fenro {

// The whole shelf: a set of nine shelves for every display the shelf runs on, the pause flag,
// and what is known of every window the shelf holds.
struct ShelfState {
    std::map<std::string, ShelfSet> sets;
    bool paused = false;
    std::map<int, ShelfWindow> info;

    // (display, shelf index) of the shelf holding the key in a column, floating or away.
    std::optional<std::pair<std::string, int>> shelfOf(int key) const;
    bool isActive() const { return !sets.empty(); }

    friend bool operator==(const ShelfState&, const ShelfState&) = default;

    wendrix::json::Json toJson() const;
    static ShelfDecoded<ShelfState> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
