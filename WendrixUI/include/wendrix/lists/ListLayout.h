#pragma once

#include <optional>

namespace wendrix {

// How a list's rows are arranged on screen, which decides what the arrow keys do: one under the
// other (`column`), one beside the other (`row`), or flowing left to right in lines of `columns`
// (`grid`).
struct ListLayout {
    enum class Kind { grid, column, row };

    Kind kind = Kind::column;
    // Only a grid has columns.
    int columns = 0;

    static ListLayout grid(int columns) { return ListLayout{Kind::grid, columns}; }
    static ListLayout column() { return ListLayout{Kind::column, 0}; }
    static ListLayout row() { return ListLayout{Kind::row, 0}; }

    // How many rows Up and Down move: 1 in a column, a grid's column count (1 below 2), and none
    // in a row, where they are not the list's keys.
    std::optional<long> verticalStep() const {
        if (kind == Kind::row) return std::nullopt;
        if (kind == Kind::grid && columns >= 2) return columns;
        return 1;
    }
    // Whether Left and Right move (in a row or a grid; not in a column).
    bool movesAcross() const { return kind != Kind::column; }

    friend bool operator==(const ListLayout& a, const ListLayout& b) {
        return a.kind == b.kind && (a.kind != Kind::grid || a.columns == b.columns);
    }
};

} // namespace wendrix
