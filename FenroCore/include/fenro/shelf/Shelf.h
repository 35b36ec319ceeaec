#pragma once

#include "fenro/shelf/ShelfAway.h"
#include "fenro/shelf/ShelfColumn.h"
#include "fenro/shelf/ShelfDecoded.h"

#include <wendrix/basics/Json.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace fenro {

// One shelf: a row of columns, left to right, with a focused column and a scroll offset.
struct Shelf {
    std::vector<ShelfColumn> columns;
    int focus = 0;
    // How far the unpinned columns are moved to the left, in points.
    double offset = 0;
    // Windows that belong to this shelf but float outside every column.
    std::vector<int> floating;
    // Windows that belong to this shelf but are off it for a while.
    std::map<int, ShelfAway> away;
    // The fit layout last applied, which the fit command steps on from.
    std::optional<int> lastFit;

    Shelf() = default;
    explicit Shelf(std::vector<ShelfColumn> columns) : columns(std::move(columns)) {}

    // Every column key, column by column and row by row (floating and away windows are not in it).
    std::vector<int> keys() const;
    bool isEmpty() const { return columns.empty(); }
    // (column, row) of the first column holding the key.
    std::optional<std::pair<int, int>> locate(int key) const;
    // The front key of the focused column; none when `focus` is out of range.
    std::optional<int> focusedKey() const;

    friend bool operator==(const Shelf&, const Shelf&) = default;

    wendrix::json::Json toJson() const;
    static ShelfDecoded<Shelf> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
