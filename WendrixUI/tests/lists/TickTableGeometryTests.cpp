/*
 * Checks how row heights turn into positions: which row lies at a height, which rows a view
 * covers, how far to scroll for a row, and how the total follows a change of count. The same
 * questions go to a fixed and a varying geometry, with the edges of the content among the cases.
 */
#include "wendrix/lists/TickTableGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using wendrix::TickTableGeometry;

TEST(TickTableGeometry, RowsAtAndInView) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rows of 10 and 30 points, two of no height (a negative and a not-a-number height), then 20
    // and 40 points.
    const TickTableGeometry varying = TickTableGeometry::varying({10, 30, -5, nan, 20, 40});
    // Ten rows of 24 give 240 points. The tops of the varying rows are 0, 10, 40, 40, 40 and 60,
    // with the end at 100.
    const TickTableGeometry fixed = TickTableGeometry::fixed(24, 10);
    struct Case {
        const char* name;
        const TickTableGeometry& g;
        double y;
        long row;
        double scroll, view;
        // First row and one past the last. A scroll of 12 with a view of 48 covers 12 to 60, which
        // touches rows 0, 1 and 2 and gives {0, 3}; {0, 0} means no rows.
        std::pair<long, long> visible;
    };
    const Case cases[] = {
        {"fixed top", fixed, 0, 0, 0, 48, {0, 2}},
        {"fixed part rows", fixed, 25, 1, 12, 48, {0, 3}},
        {"fixed last", fixed, 239.5, 9, 200, 100, {8, 10}},
        {"fixed past the end", fixed, 240, -1, 240, 50, {0, 0}},
        {"fixed above", fixed, -1, -1, -30, 40, {0, 1}},
        {"varying first", varying, 9.9, 0, 0, 10, {0, 1}},
        {"varying second", varying, 10, 1, 5, 10, {0, 2}},
        {"varying skips rows of no height", varying, 40, 4, 39, 2, {1, 5}},
        {"varying last", varying, 99, 5, 59, 100, {4, 6}},
        {"varying past the end", varying, 100, -1, 100, 10, {0, 0}},
        {"no view", varying, 5, 0, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.g.rowAt(c.y), c.row);
        EXPECT_EQ(c.g.visible(c.scroll, c.view), c.visible);
    }
    EXPECT_EQ(varying.contentHeight(), 100);
    EXPECT_EQ(varying.top(4), 40);
    EXPECT_EQ(varying.height(2), 0);
    EXPECT_EQ(fixed.contentHeight(), 240);
}

TEST(TickTableGeometry, ScrollingARowIntoView) {
    // Tops are 0, 20, 40, 60, 80 and 180, the end 200. Row 3 ends at 80, so a view of 50 scrolls
    // to 30. Row 4 is taller than the view and shows its top. A row that fits stays put, and so
    // does the scroll for a row that does not exist.
    const TickTableGeometry g = TickTableGeometry::varying({20, 20, 20, 20, 100, 20});
    struct Case {
        long row;
        double scroll, view, want;
    };
    for (const Case& c : {Case{0, 0, 50, 0}, Case{3, 0, 50, 30}, Case{1, 50, 50, 20}, Case{2, 30, 50, 30}, Case{4, 0, 50, 80},
                          Case{5, 0, 50, 150}, Case{9, 12, 50, 12}, Case{-1, 12, 50, 12}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(g.scrollToShow(c.row, c.scroll, c.view), c.want);
    }
    EXPECT_EQ(g.clampScroll(1000, 50), 150);
    EXPECT_EQ(g.clampScroll(-3, 50), 0);
    // Content shorter than the view would give 200 - 500, so the result stops at 0.
    EXPECT_EQ(g.clampScroll(30, 500), 0);
}

TEST(TickTableGeometry, CountsChange) {
    TickTableGeometry fixed = TickTableGeometry::fixed(10, 3);
    fixed.setCount(5);
    EXPECT_EQ(fixed.contentHeight(), 50);
    TickTableGeometry varying = TickTableGeometry::varying({10, 20, 30});
    varying.setCount(2);
    EXPECT_EQ(varying.contentHeight(), 30);
    // The list holds heights for the added rows only: 10 and 20 stay, 5 and 7 follow, 42 in all.
    varying.setCount(4, {5, 7});
    EXPECT_EQ(varying.contentHeight(), 42);
    EXPECT_EQ(varying.top(3), 35);
    varying.setCount(-1);
    EXPECT_EQ(varying.count(), 0);
    EXPECT_EQ(varying.rowAt(0), -1);
}
