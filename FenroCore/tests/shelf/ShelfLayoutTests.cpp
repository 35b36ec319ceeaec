#include "fenro/shelf/ShelfLayout.h"

#include <gtest/gtest.h>

using namespace fenro;
using wendrix::Rect;
using Place = ShelfLayout::Place;
using Drop = ShelfLayout::Drop;

namespace {

const Rect area{0, 0, 1000, 600};
constexpr double gap = 10;

ShelfColumn layoutCol(std::vector<int> keys, ShelfWidth w, std::optional<ShelfPin> pin = std::nullopt) {
    ShelfColumn c(std::move(keys), w);
    c.pin = pin;
    return c;
}

} // namespace

TEST(ShelfLayoutWidth, SharesAndPoints) {
    struct Case { ShelfWidth w; double areaWidth; double expected; };
    const Case cases[] = {
        {ShelfWidth::share(0.5), 980, 485},
        {ShelfWidth::share(1.0 / 3), 980, 320},
        {ShelfWidth::share(2.0), 980, 980},
        {ShelfWidth::points(0), 980, 1},
        {ShelfWidth::points(640.5), 980, 641},
        {ShelfWidth::points(2000), 980, 980},
        {ShelfWidth::share(0.5), 0.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ShelfLayout::width(c.w, c.areaWidth, gap), c.expected);
    }
    // Two halves with one gap between them fill the scroll width exactly.
    EXPECT_EQ(2 * ShelfLayout::width(ShelfWidth::share(0.5), 980, gap) + gap, 980);
}

TEST(ShelfLayoutScrollArea, PinsTakeRoomFromTheirSide) {
    EXPECT_EQ(ShelfLayout::scrollArea({layoutCol({1}, ShelfWidth::share(0.5))}, area, gap), Rect(10, 10, 980, 580));

    const auto left = ShelfLayout::scrollArea({layoutCol({1}, ShelfWidth::share(0.25), ShelfPin::left)}, area, gap);
    EXPECT_EQ(left, Rect(10 + 248, 10, 732, 580));

    const auto both = ShelfLayout::scrollArea(
        {layoutCol({1}, ShelfWidth::share(0.25), ShelfPin::left), layoutCol({2}, ShelfWidth::points(100), ShelfPin::right)}, area,
        gap);
    EXPECT_EQ(both, Rect(258, 10, 622, 580));
}

TEST(ShelfLayoutRows, SplitStackedAndSingle) {
    const Rect r{0, 0, 400, 590};
    ShelfColumn split({1, 2}, ShelfWidth::share(0.5));
    split.shares = {0.25, 0.75};
    EXPECT_EQ(ShelfLayout::rows(split, r, false, {}, gap), (std::vector<Rect>{{0, 0, 400, 140}, {0, 150, 400, 440}}));

    ShelfColumn thirds({1, 2, 3}, ShelfWidth::share(0.5));
    thirds.shares.clear(); // rows without a share count as 1/n
    EXPECT_EQ(ShelfLayout::rows(thirds, r, false, {}, gap),
              (std::vector<Rect>{{0, 0, 400, 190}, {0, 200, 400, 190}, {0, 400, 400, 190}}));

    // The last row always reaches the bottom, whatever the shares add up to.
    ShelfColumn off({1, 2}, ShelfWidth::share(0.5));
    off.shares = {0.2, 0.2};
    EXPECT_EQ(ShelfLayout::rows(off, r, false, {}, gap).back(), Rect(0, 120, 400, 470));

    const Rect tall{0, 0, 400, 600};
    ShelfColumn stack({1, 2}, ShelfWidth::share(0.5), ShelfColumn::Mode::stacked);
    EXPECT_EQ(ShelfLayout::rows(stack, tall, false, {}, gap), (std::vector<Rect>(2, {0, 28, 400, 572})));
    ShelfColumn lone({1}, ShelfWidth::share(0.5), ShelfColumn::Mode::stacked);
    EXPECT_EQ(ShelfLayout::rows(lone, tall, false, {}, gap), (std::vector<Rect>{tall}));

    // Keep heights: a lone window keeps its own height, never more than the column.
    EXPECT_EQ(ShelfLayout::rows(lone, tall, true, {{1, 300}}, gap), (std::vector<Rect>{{0, 0, 400, 300}}));
    EXPECT_EQ(ShelfLayout::rows(lone, tall, true, {{1, 900}}, gap), (std::vector<Rect>{tall}));
    EXPECT_EQ(ShelfLayout::rows(lone, tall, false, {{1, 300}}, gap), (std::vector<Rect>{tall}));
}

TEST(ShelfLayoutPlaces, PinnedScrollingAndParked) {
    Shelf shelf({layoutCol({1}, ShelfWidth::share(0.25), ShelfPin::left), layoutCol({2}, ShelfWidth::share(0.5)),
                 layoutCol({3}, ShelfWidth::share(0.5)), layoutCol({4}, ShelfWidth::share(0.5))});
    // Scroll area 258..990 (732 wide); half columns are round(0.5 * 742 - 10) = 361 wide.
    auto places = ShelfLayout::shelfPlaces(shelf, false, {}, ShelfLayout::Peek::neither(), area, gap);
    EXPECT_EQ(places.at(1), Place::visible({10, 10, 238, 580}));
    EXPECT_EQ(places.at(2), Place::visible({258, 10, 361, 580}));
    EXPECT_EQ(places.at(3), Place::visible({629, 10, 361, 580}));
    EXPECT_EQ(places.at(4), Place::parked()); // wholly right of the area, even with peeking
    EXPECT_EQ(ShelfLayout::shelfPlaces(shelf, false, {}, ShelfLayout::Peek::both(), area, gap).at(4), Place::parked());

    // Cut by the left edge: within half a point it stays, beyond that it parks unless peeking.
    struct Case { double offset; ShelfLayout::Peek peek; bool visible; };
    const Case cases[] = {
        {0.4, ShelfLayout::Peek::neither(), true},
        {0.6, ShelfLayout::Peek::neither(), false},
        {0.6, ShelfLayout::Peek{true, false}, true},
        {361, ShelfLayout::Peek::both(), false}, // right edge at the area's left edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        shelf.offset = c.offset;
        EXPECT_EQ(ShelfLayout::shelfPlaces(shelf, false, {}, c.peek, area, gap).at(2).isVisible(), c.visible);
    }
}

TEST(ShelfLayoutPlaces, OtherShelvesAreParked) {
    std::vector<Shelf> shelves(9);
    shelves[0] = Shelf({layoutCol({1}, ShelfWidth::share(0.5))});
    shelves[2] = Shelf({layoutCol({2, 3}, ShelfWidth::share(0.5))});
    shelves[2].floating = {4};
    auto places = ShelfLayout::places(shelves, 2, false, {}, ShelfLayout::Peek::both(), area, gap);
    EXPECT_EQ(places.size(), 3u);
    EXPECT_EQ(places.at(1), Place::parked());
    EXPECT_TRUE(places.at(2).isVisible());
    EXPECT_TRUE(places.at(3).isVisible());
}

TEST(ShelfLayoutDrop, Slots) {
    // Columns 1 and 2 (half each): spans at 10..495 and 505..990.
    Shelf shelf({layoutCol({1}, ShelfWidth::share(0.25), ShelfPin::left), layoutCol({2}, ShelfWidth::share(0.5)),
                 layoutCol({3}, ShelfWidth::share(0.5))});
    // Scroll area from 258: span 1 at 258..619, span 2 at 629..990.
    struct Case { double x; std::optional<Drop> expected; };
    const Case cases[] = {
        {260, Drop::before(1)}, {438, Drop::into(1)}, {610, Drop::before(2)},
        {700, Drop::before(2)}, {800, Drop::into(2)}, {990, Drop::before(3)},
        {100, Drop::before(1)}, {1200, Drop::before(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(ShelfLayout::drop(shelf, c.x, area, gap), c.expected);
    }
    EXPECT_EQ(ShelfLayout::drop(Shelf({layoutCol({1}, ShelfWidth::share(0.5), ShelfPin::left)}), 300, area, gap), std::nullopt);
}

TEST(ShelfLayoutOffsets, RevealCentreAndSettle) {
    // Three columns of 485 in a 980-wide scroll area: x 0, 495, 990; the largest offset is 495.
    Shelf shelf({layoutCol({1}, ShelfWidth::share(0.5)), layoutCol({2}, ShelfWidth::share(0.5)), layoutCol({3}, ShelfWidth::share(0.5))});
    const double w = 980;
    EXPECT_EQ(ShelfLayout::revealOffset(shelf, 2, w, gap), 495);
    EXPECT_EQ(ShelfLayout::revealOffset(shelf, 1, w, gap), 0);
    shelf.offset = 600;
    EXPECT_EQ(ShelfLayout::revealOffset(shelf, 1, w, gap), 495);
    EXPECT_EQ(ShelfLayout::revealOffset(shelf, 7, w, gap), 600);
    EXPECT_EQ(ShelfLayout::centerOffset(shelf, 1, w, gap), 248); // 495 + 242.5 - 490, halves away
    EXPECT_EQ(ShelfLayout::centerOffset(shelf, 7, w, gap), 600);

    Shelf wide({layoutCol({1}, ShelfWidth::points(2000))});
    wide.offset = 50;
    EXPECT_EQ(ShelfLayout::revealOffset(wide, 0, w, gap), 0); // wider than the view: left edge wins

    shelf.focus = 1;
    struct Case { double offset; double velocity; std::pair<int, double> expected; };
    const Case cases[] = {
        {200, 0, {0, 0}},
        {300, 0, {1, 495}},
        {0, 4000, {1, 495}},       // flick far right: the last column is limited to the largest offset
        {247.5, 0, {0, 0}},        // a tie keeps the left one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(ShelfLayout::settle(shelf, c.offset, c.velocity, w, gap), c.expected);
    }
    EXPECT_EQ(ShelfLayout::settle(Shelf(), 12, 0, w, gap), (std::pair<int, double>{0, 12}));
}
