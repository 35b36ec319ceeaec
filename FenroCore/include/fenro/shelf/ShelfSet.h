#pragma once

#include "fenro/shelf/Shelf.h"
#include "fenro/shelf/ShelfDecoded.h"

#include <wendrix/basics/Json.h>

#include <vector>

namespace fenro {

// The nine shelves of one display, one of which is shown.
struct ShelfSet {
    static constexpr int count = 9;

    std::vector<Shelf> shelves = std::vector<Shelf>(count);
    int active = 0;

    // The shelf at `active` (an out-of-range index is held to the nearest shelf).
    const Shelf& current() const;
    Shelf& current();
    void setCurrent(Shelf shelf) { current() = std::move(shelf); }

    // For each shelf in order: its column keys, its floating keys, then its away keys.
    std::vector<int> allKeys() const;

    friend bool operator==(const ShelfSet&, const ShelfSet&) = default;

    wendrix::json::Json toJson() const;
    // Refuses a set that does not hold exactly nine shelves or whose active index is outside 0-8.
    static ShelfDecoded<ShelfSet> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
