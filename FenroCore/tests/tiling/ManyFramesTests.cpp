/*
 * Pins down the frames given to many windows at once: tiling in lines, the switch to a cascade
 * when tiles get too small, mirroring on one display, and the book that lets a batch be undone.
 * The layout tests call the tiling functions with plain numbers, while the tests of the whole
 * computation pass a desk, the current frames and options.
 */
#include "fenro/books/BatchBook.h"
#include "fenro/tiling/ManyFrames.h"
#include "fenro/tiling/TilingFrames.h"

#include <gtest/gtest.h>

#include <string>

using fenro::Desk;
using fenro::Display;
using fenro::Many;
using fenro::ManyFrames;
using fenro::Options;
using wendrix::Rect;
namespace Tiling = fenro::Tiling;

namespace {

Desk framesDesk(std::vector<Rect> visibles) {
    Desk d;
    for (const Rect& v : visibles) d.displays.push_back(Display{v, v, false});
    return d;
}

Options framesGap(std::int64_t gap) {
    Options o;
    o.gap = gap;
    return o;
}

// The number of tiles in each line, reading the frames line by line.
std::vector<int> rowCounts(const std::vector<Rect>& frames) {
    std::vector<int> counts;
    // The start value must differ from the first frame's y, because that difference opens the
    // first count before it is raised. Frames of one line also have to stand next to each other in
    // the list.
    double y = -1;
    for (const Rect& f : frames) {
        if (f.y != y) counts.push_back(0);
        y = f.y;
        ++counts.back();
    }
    return counts;
}

} // namespace

TEST(Tiling, LinesSpreadWindowsEvenlyFirstLinesTakingOneMore) {
    const Rect wide{0, 0, 1200, 800};
    struct Case { std::size_t n; Tiling::Shape shape; int perLine; std::vector<int> rows; };
    // Seven windows at three per line need three lines, and 7 = 3 + 2 + 2 puts the odd one in the
    // first line.
    for (const Case& c : std::vector<Case>{
             {1, Tiling::Shape::grid, 3, {1}},
             {2, Tiling::Shape::grid, 3, {2}},
             {5, Tiling::Shape::grid, 3, {3, 2}},
             {7, Tiling::Shape::grid, 3, {3, 2, 2}},
             {7, Tiling::Shape::columns, 3, {3, 2, 2}},
             {4, Tiling::Shape::columns, 1, {1, 1, 1, 1}},
         }) {
        const auto frames = Tiling::tileFrames(c.n, c.shape, c.perLine, false, wide, 0);
        ASSERT_EQ(frames.size(), c.n);
        EXPECT_EQ(rowCounts(frames), c.rows) << c.n << " " << wendrix::rawValue(c.shape);
    }
    EXPECT_TRUE(Tiling::tileFrames(0, Tiling::Shape::grid, 3, false, wide, 0).empty());

    // Five on a wide display: the two bottom windows are wider than the three on top.
    const auto five = Tiling::tileFrames(5, Tiling::Shape::grid, 3, false, wide, 0);
    EXPECT_EQ(five[0], (Rect{0, 0, 400, 400}));
    EXPECT_EQ(five[3], (Rect{0, 400, 600, 400}));
}

TEST(Tiling, ColumnsOfWindowsForRowsAndPortraitGrids) {
    // rows with 3 per line and 4 windows: two columns of two, filled top to bottom.
    const auto rows = Tiling::tileFrames(4, Tiling::Shape::rows, 3, false, {0, 0, 1000, 800}, 0);
    EXPECT_EQ(rows, (std::vector<Rect>{{0, 0, 500, 400}, {0, 400, 500, 400}, {500, 0, 500, 400}, {500, 400, 500, 400}}));
    // A grid of two on a portrait display stacks them in one column.
    const auto tall = Tiling::tileFrames(2, Tiling::Shape::grid, 3, true, {0, 0, 800, 1200}, 0);
    EXPECT_EQ(tall, (std::vector<Rect>{{0, 0, 800, 600}, {0, 600, 800, 600}}));
}

TEST(Tiling, GapsSeparateTilesAndKeepThemFromTheEdges) {
    // Across, three gaps of 10 leave 970 points, or 485 for each window, and the second starts at
    // 10 + 485 + 10 = 505. Down, 800 - 2 * 10 = 780.
    const auto two = Tiling::tileFrames(2, Tiling::Shape::grid, 3, false, {0, 0, 1000, 800}, 10);
    EXPECT_EQ(two, (std::vector<Rect>{{10, 10, 485, 780}, {505, 10, 485, 780}}));
    EXPECT_EQ(Tiling::tileFrames(1, Tiling::Shape::grid, 3, false, {0, 0, 1000, 800}, 10),
              std::vector<Rect>{Rect(10, 10, 980, 780)});
}

TEST(Tiling, NextArrangementWraps) {
    EXPECT_EQ(Tiling::next(Tiling::Shape::grid), Tiling::Shape::columns);
    EXPECT_EQ(Tiling::next(Tiling::Shape::columns), Tiling::Shape::rows);
    EXPECT_EQ(Tiling::next(Tiling::Shape::rows), Tiling::Shape::grid);
}

TEST(ManyFrames, TilesUntilTilesGetTooSmallThenCascades) {
    const Desk desk = framesDesk({{0, 0, 1000, 700}});
    const std::vector<Rect> nine(9, Rect{0, 0, 100, 100});
    const auto tiled = ManyFrames::compute(Many::tile(Tiling::Shape::grid, false), nine, 0, desk, framesGap(0));
    EXPECT_FALSE(tiled.cascaded);
    ASSERT_EQ(tiled.frames.size(), 9u);
    EXPECT_EQ(tiled.frames[0], (Rect{0, 0, 333, 233}));
    // Edges are rounded to whole points: two thirds of 1000 gives 667 and the tile ends at 1000,
    // so its width is 333. Two thirds of 700 gives 467 in the same way.
    EXPECT_EQ(tiled.frames[8], (Rect{667, 467, 333, 233}));

    // At three per line a tenth window adds a fourth line, which would cut the tiles from 233 to
    // 175 points high. The windows are cascaded instead, and the flag says so.
    const std::vector<Rect> ten(10, Rect{0, 0, 100, 100});
    const auto cascaded = ManyFrames::compute(Many::tile(Tiling::Shape::grid, false), ten, 0, desk, framesGap(0));
    EXPECT_TRUE(cascaded.cascaded);
    EXPECT_EQ(cascaded.frames, Tiling::cascadeFrames(10, {0, 0, 1000, 700}, 28));

    // The override arrangement wins over the command's own.
    const auto rows = ManyFrames::compute(Many::tile(Tiling::Shape::grid, false), {Rect{}, Rect{}}, 0, desk, framesGap(0),
                                          Tiling::Shape::rows);
    EXPECT_EQ(rows.frames, (std::vector<Rect>{{0, 0, 1000, 350}, {0, 350, 1000, 350}}));
}

TEST(ManyFrames, CascadeInsetsByTheGapAndReverseMirrorsOnlyThisDisplay) {
    const Desk desk = framesDesk({{0, 0, 1000, 800}, {1000, 0, 1000, 800}});
    const auto cascade = ManyFrames::compute(Many::cascade(false), std::vector<Rect>(3), 0, desk, framesGap(10));
    // The flag marks a tiling that fell back to a cascade, so a cascade that was asked for leaves
    // it false.
    EXPECT_FALSE(cascade.cascaded);
    EXPECT_EQ(cascade.frames, Tiling::cascadeFrames(3, {10, 10, 980, 780}, 28));

    // The first window stands 10 points from the left edge and ends up 10 from the right: 1000 -
    // 10 - 300 = 690. The second is on the other display and stays.
    const std::vector<Rect> windows{{10, 50, 300, 200}, {1100, 50, 300, 200}};
    const auto mirrored = ManyFrames::compute(Many::reverse(), windows, 0, desk, framesGap(0));
    EXPECT_EQ(mirrored.frames, (std::vector<Rect>{{690, 50, 300, 200}, {1100, 50, 300, 200}}));

    // An index outside the desk leaves every window where it is.
    EXPECT_EQ(ManyFrames::compute(Many::reverse(), windows, 5, desk, framesGap(0)).frames, windows);
}

TEST(BatchBook, ChainsBeforeFramesAndUndoesWindowsThatStayed) {
    using Book = fenro::BatchBook<std::string>;
    const Rect a0{0, 0, 100, 100}, a1{500, 0, 100, 100}, a2{0, 500, 100, 100};
    const Rect b0{200, 200, 100, 100}, b1{700, 0, 100, 100};
    Book book;
    EXPECT_FALSE(book.isIntact({}));
    book.record({{"a", a0, a1}, {"b", b0, b1}});
    // Being 1.5 and 1 point off still counts as staying. Being 3 points off does not, and neither
    // does a recorded window that is missing from the list.
    EXPECT_TRUE(book.isIntact({{"a", a1}, {"b", {701.5, 1, 100, 100}}}));
    EXPECT_FALSE(book.isIntact({{"a", a1}, {"b", {703, 0, 100, 100}}}));
    EXPECT_FALSE(book.isIntact({{"a", a1}}));

    // The next batch starts where the last one put "a": its first before frame is kept; "b" is
    // not in it and drops out.
    book.record({{"a", a1, a2}, {"c", b0, b1}, {"a", b0, b0}});
    // The second entry for "a" in the batch is ignored, or its placed frame would be b0.
    EXPECT_EQ(book.keys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(book.entries().at("a").before, a0);
    EXPECT_EQ(book.entries().at("a").placed, a2);

    // Undo puts back the windows that stayed; one that moved is left out.
    const auto undo = book.undoFrame("a", {{"a", a2}, {"c", a0}});
    ASSERT_TRUE(undo);
    // Asking about "a" covers the whole batch, but "c" is at a0 instead of b1 and is skipped.
    EXPECT_EQ(*undo, (std::vector<std::pair<std::string, Rect>>{{"a", a0}}));
    // A window that moved cannot be the one an undo starts from, and an unknown key gives nothing
    // either.
    EXPECT_FALSE(book.undoFrame("c", {{"a", a2}, {"c", a0}}));
    EXPECT_FALSE(book.undoFrame("zz", {{"a", a2}}));
    book.clear();
    EXPECT_TRUE(book.keys().empty());
}
