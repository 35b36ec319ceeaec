#pragma once

#include "fenro/shelf/ShelfDecoded.h"
#include "fenro/shelf/ShelfPin.h"
#include "fenro/shelf/ShelfWidth.h"

#include <wendrix/basics/Json.h>

#include <optional>
#include <string_view>
#include <vector>

namespace fenro {

// One full-height column of the shelf: one window, or several split one above the other or
// stacked on top of each other.
struct ShelfColumn {
    WENDRIX_RAW_MEMBER_ENUM(Mode, split, stacked);

    // Window keys, top to bottom (split) or in stack order (stacked); never empty.
    std::vector<int> keys;
    // Each window's part of the column height, in the order of `keys`. A row without an entry
    // counts as 1/n.
    std::vector<double> shares;
    Mode mode = Mode::split;
    // Row of the front window: shown on top of a stack, and where the focus lands.
    int front = 0;
    ShelfWidth width;
    std::optional<ShelfPin> pin;
    // A width put aside by a command so that it can be given back later.
    std::optional<ShelfWidth> before;

    ShelfColumn() = default;
    // Equal shares, front row 0, no pin, nothing put aside.
    ShelfColumn(std::vector<int> keys, ShelfWidth width, Mode mode = Mode::split);

    // The key at row min(front, last row).
    int frontKey() const;

    friend bool operator==(const ShelfColumn&, const ShelfColumn&) = default;

    wendrix::json::Json toJson() const;
    static ShelfDecoded<ShelfColumn> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
