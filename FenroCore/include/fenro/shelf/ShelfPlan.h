#pragma once

#include "fenro/shelf/ShelfPin.h"

#include "wendrix/basics/Json.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fenro {

// The arrangement of one shelf that a workspace carries: which applications' windows stand in
// which column, how wide each column is, whether it stacks and whether it is pinned. Plans name
// applications, not windows, so they still apply after the applications restart.
struct ShelfPlan {
    struct Column {
        // Bundle identifiers, one per window of the column, top to bottom; an empty text stands for
        // a window whose application was unknown.
        std::vector<std::string> apps;
        // The applications' names, parallel to `apps`.
        std::vector<std::string> names;
        // Width as a share of the shelf's scrolling area.
        double share = 0.5;
        bool stacked = false;
        std::optional<ShelfPin> pin;

        friend bool operator==(const Column&, const Column&) = default;

        // {"apps", "names", "share", "stacked", "pin" only when pinned}.
        wendrix::json::Json toJson() const;
        // Strict: "apps", "names", "share" and "stacked" are required; "pin" must be "left" or
        // "right" when present.
        static std::optional<Column> fromJson(const wendrix::json::Json& j);
    };

    // Most columns a plan made here holds.
    static constexpr std::size_t maxColumns = 16;

    std::vector<Column> columns;  // left to right
    // 1-based number of the display whose shelf the plan is for, in the configured display order;
    // none (or a number naming no display) means the first display.
    std::optional<int> display;
    // Hide the applications that are not in the plan when it is applied.
    bool hideOthers = false;

    // Keeps the first 16 columns.
    static ShelfPlan make(std::vector<Column> columns, std::optional<int> display, bool hideOthers);

    friend bool operator==(const ShelfPlan&, const ShelfPlan&) = default;

    // {"columns", "display" only when present, "hideOthers"}.
    wendrix::json::Json toJson() const;
    // Strict: "columns" and "hideOthers" are required, every column must read, "display" must be
    // an integer when present. The columns are not cut to 16 here.
    static std::optional<ShelfPlan> fromJson(const wendrix::json::Json& j);

    std::size_t hash() const;
};

} // namespace fenro

template <>
struct std::hash<fenro::ShelfPlan> {
    std::size_t operator()(const fenro::ShelfPlan& p) const noexcept { return p.hash(); }
};
