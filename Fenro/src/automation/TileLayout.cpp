/*
 * Looks up a layout's title and the command that carries it out in one shared table, so that both
 * come from the same row and a new layout needs one entry.
 */
#include "fenro/controller/automation/TileLayout.h"

#include <array>

namespace fenro {

namespace {

struct Row {
    TileLayout::Value value;
    std::string_view title;
    Command::Value command;
};

// In case order.
constexpr std::array<Row, 7> rows{{
    {TileLayout::Value::grid, "Tile all windows", Command::tileAll},
    {TileLayout::Value::appGrid, "Tile the front app's windows", Command::tileApp},
    {TileLayout::Value::columns, "Tile in columns", Command::tileColumns},
    {TileLayout::Value::rows, "Tile in rows", Command::tileRows},
    {TileLayout::Value::cascade, "Cascade all windows", Command::cascadeAll},
    {TileLayout::Value::appCascade, "Cascade the front app's windows", Command::cascadeApp},
    {TileLayout::Value::mirror, "Mirror all windows", Command::reverseAll},
}};

// The enum value is the index, unchecked, so the rows must keep case order: a row out of place
// would give wrong titles and commands.
const Row& row(TileLayout::Value value) { return rows[static_cast<std::size_t>(value)]; }

} // namespace

std::string TileLayout::title() const { return std::string(row(value()).title); }
Command TileLayout::command() const { return row(value()).command; }

} // namespace fenro
