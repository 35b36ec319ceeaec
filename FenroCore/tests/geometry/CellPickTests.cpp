/*
 * Checks the arithmetic that links a picker drawn on screen to the cells of a grid. Cells are
 * drawn as rectangles, and a point is turned back into a cell in two ways: a click counts only on
 * a cell's face, while a drag takes the nearest cell. The chosen corners are then joined into a
 * block, either by two clicks with an anchor carried between them or from the start and end of a
 * drag.
 */
#include "fenro/geometry/CellPick.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using fenro::Cell;
using fenro::CellPick;
using Corner = fenro::CellPick::Corner;

namespace {

// A 3 × 2 grid in a picker 312 × 168: cells 100 × 78 inside the 6-point inset.
constexpr Cell grid{3, 2, 0, 0, 2, 1};
constexpr double width = 312;
constexpr double height = 168;

// The centre of a cell's face.
wendrix::Point centre(const Cell& g, Corner c, double w = width, double h = height) {
    const wendrix::Rect r = CellPick::cellRect(g, c, w, h);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

} // namespace

TEST(CellPick, DrawsEachCellThreePointsApartAndAtLeastOnePointBig) {
    // Half of the three-point gap is taken off each side: 6 + 1.5 = 7.5 for the origin, 100 - 3 =
    // 97 and 78 - 3 = 75 for the size.
    EXPECT_EQ(CellPick::cellRect(grid, {0, 0}, width, height), (wendrix::Rect{7.5, 7.5, 97, 75}));
    EXPECT_EQ(CellPick::cellRect(grid, {2, 1}, width, height), (wendrix::Rect{207.5, 85.5, 97, 75}));
    // Here a cell has (40 - 12) / 24, about 1.17 points, so taking off the gap of 3 would give a
    // negative size without the lower limit of 1.
    const Cell many{24, 24, 0, 0, 1, 1};
    for (Corner c : {Corner{0, 0}, Corner{23, 23}, Corner{11, 7}}) {
        const wendrix::Rect r = CellPick::cellRect(many, c, 40, 40);
        EXPECT_GE(r.width, 1);
        EXPECT_GE(r.height, 1);
    }
}

TEST(CellPick, ClicksChooseOneCornerThenTheCellsBetween) {
    // The first click chooses the cell alone and makes it wait.
    const CellPick::Click first = CellPick::click(grid, std::nullopt, {2, 1});
    EXPECT_EQ(first.cell, (Cell{3, 2, 2, 1, 1, 1}));
    EXPECT_EQ(first.anchor, (Corner{2, 1}));
    // The second covers both corners.
    const CellPick::Click second = CellPick::click(first.cell, first.anchor, {0, 0});
    // The second corner lies above and to the left of the first, so the block must be put in
    // order: from (0, 0), 3 columns by 2 rows.
    EXPECT_EQ(second.cell, (Cell{3, 2, 0, 0, 3, 2}));
    EXPECT_FALSE(second.anchor.has_value());
    // The same cell twice leaves it chosen alone, with nothing waiting.
    const CellPick::Click again = CellPick::click(first.cell, first.anchor, {2, 1});
    EXPECT_EQ(again.cell, (Cell{3, 2, 2, 1, 1, 1}));
    EXPECT_FALSE(again.anchor.has_value());
}

TEST(CellPick, DragPointsAreClampedToTheGrid) {
    struct Case {
        const char* what;
        wendrix::Point point;
        Corner cell;
    };
    // The gap case works by cell pitch and not by face: (106.5 - 6) / 100 is just over 1, hence
    // column 1, although that column's face starts at 107.5.
    const std::vector<Case> cases{
        {"inside the middle cell", centre(grid, {1, 1}), {1, 1}},
        {"right of the grid", {500, 120}, {2, 1}},
        {"above the grid", {150, -40}, {1, 0}},
        {"left of and below the grid", {-3, 400}, {0, 1}},
        {"in the gap between cells", {106.5, 40}, {1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(CellPick::dragCell(grid, c.point, width, height), c.cell) << c.what;

    // A drag from (1, 1) to the right of the grid covers columns 1 and 2 of row 1.
    const auto start = CellPick::dragCell(grid, centre(grid, {1, 1}), width, height);
    const auto end = CellPick::dragCell(grid, {900, 120}, width, height);
    ASSERT_TRUE(start && end);
    EXPECT_EQ(CellPick::between(grid, *start, *end), (Cell{3, 2, 1, 1, 2, 1}));
}

TEST(CellPick, APickerWithoutAreaOrANonFinitePointGivesNoCell) {
    // The inset takes 6 points on each side, so a width of 12 leaves nothing to divide into
    // columns.
    EXPECT_FALSE(CellPick::dragCell(grid, {5, 5}, 12, 100).has_value());
    EXPECT_FALSE(CellPick::dragCell(grid, {5, 5}, 100, 0).has_value());
    EXPECT_FALSE(CellPick::dragCell(grid, {std::numeric_limits<double>::quiet_NaN(), 5}, width, height).has_value());
    // Infinity is refused and not clamped, unlike a finite point far outside the grid.
    EXPECT_FALSE(CellPick::dragCell(grid, {std::numeric_limits<double>::infinity(), 5}, width, height).has_value());
}

TEST(CellPick, ClicksCountOnlyOnACellsFace) {
    EXPECT_EQ(CellPick::cellAt(grid, centre(grid, {2, 0}), width, height), (Corner{2, 0}));
    EXPECT_FALSE(CellPick::cellAt(grid, {106, 40}, width, height).has_value());  // between columns 0 and 1
    EXPECT_FALSE(CellPick::cellAt(grid, {3, 3}, width, height).has_value());     // in the inset
    // The grid constant has columns 0 and 1 of row 0 chosen, so (2, 0) is the first column beyond
    // the block and (0, 1) the first row below it.
    EXPECT_TRUE(CellPick::chosen(grid, {1, 0}));
    EXPECT_FALSE(CellPick::chosen(grid, {2, 0}));
    EXPECT_FALSE(CellPick::chosen(grid, {0, 1}));
}
