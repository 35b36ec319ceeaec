#include "fenro/controller/automation/TileLayout.h"

#include <array>

namespace fenro {

namespace {

struct Row {
    TileLayout::Value value;
    std::string_view raw;
    std::string_view title;
    Command::Value command;
};

constexpr std::array<Row, 7> rows{{
    {TileLayout::Value::grid, "grid", "Tile all windows", Command::tileAll},
    {TileLayout::Value::appGrid, "appGrid", "Tile the front app's windows", Command::tileApp},
    {TileLayout::Value::columns, "columns", "Tile in columns", Command::tileColumns},
    {TileLayout::Value::rows, "rows", "Tile in rows", Command::tileRows},
    {TileLayout::Value::cascade, "cascade", "Cascade all windows", Command::cascadeAll},
    {TileLayout::Value::appCascade, "appCascade", "Cascade the front app's windows", Command::cascadeApp},
    {TileLayout::Value::mirror, "mirror", "Mirror all windows", Command::reverseAll},
}};

constexpr std::array<TileLayout, 7> tileCases{{{TileLayout::Value::grid},
                                           {TileLayout::Value::appGrid},
                                           {TileLayout::Value::columns},
                                           {TileLayout::Value::rows},
                                           {TileLayout::Value::cascade},
                                           {TileLayout::Value::appCascade},
                                           {TileLayout::Value::mirror}}};

const Row& row(TileLayout::Value value) { return rows[static_cast<std::size_t>(value)]; }

} // namespace

std::span<const TileLayout> TileLayout::allCases() { return tileCases; }

std::optional<TileLayout> TileLayout::fromRaw(std::string_view raw) {
    for (const Row& r : rows) {
        if (r.raw == raw) return TileLayout{r.value};
    }
    return std::nullopt;
}

std::string_view TileLayout::rawValue() const { return row(value).raw; }
std::string TileLayout::title() const { return std::string(row(value).title); }
Command TileLayout::command() const { return row(value).command; }

} // namespace fenro
