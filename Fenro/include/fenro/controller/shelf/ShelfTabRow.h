#pragma once

#include "wendrix/geometry/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace fenro {

// The strip of tabs above one stacked column that is on screen: one tab per window, in column
// order, in the 28 points the shelf leaves free above the column.
struct ShelfTabRow {
    // One window of the column.
    struct Item {
        int key = 0;
        // The tab's text: the application's name, numbered when the column holds it more than once.
        std::string label;
        // The application's identifier; none when unknown.
        std::optional<std::string> app;
        // The window is the column's front window.
        bool front = false;
        friend bool operator==(const Item&, const Item&) = default;
    };

    // The height of a strip, and of the band a stacked column leaves free for it.
    static constexpr double height = 28;

    // The key of the column's first window: it names the strip across updates.
    int id = 0;
    // Global top-left space.
    wendrix::Rect frame;
    std::vector<Item> items;
    friend bool operator==(const ShelfTabRow&, const ShelfTabRow&) = default;
};

} // namespace fenro
