/*
 * Tests how a pointer position becomes a window command at the edges of the displays. A hit names
 * the zone, the display index, whether the edge is shared with a neighbour and how far along the
 * edge the pointer is; the settings then turn that into a command. The system's own tiling can
 * claim zones first, which removes them from the search. The guard for the top edge works from the
 * display layout alone, moving the pointer or giving lines to hold it back.
 */
#include "fenro/drag/TopEdgeGuard.h"
#include "fenro/drag/SystemTiling.h"
#include "fenro/drag/Zones.h"

#include "DeskFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace fenro {
namespace {

using wendrix::Point;
using wendrix::Rect;

using fixtures::mainDisplay;
// Taller than wide, which is what selects the portrait map and the portrait divisions.
const Display tallDisplay{Rect{0, 0, 1080, 1920}, Rect{0, 0, 1080, 1920}};

// Chains the two steps, passing on the display index and the position along the edge from the hit.
// An empty result can come from either step: no zone hit, or no command for it.
std::optional<Command> commandAt(const std::vector<Display>& displays, const DragSettings& s, Point p) {
    auto hit = Zones::hit(displays, s, false, false, p);
    if (!hit) return std::nullopt;
    return Zones::command(hit->zone, hit->display, s, displays, hit->along);
}

TEST(Zones, HitsOnOneDisplay) {
    struct Case {
        Point pointer;
        std::optional<ZoneHit> hit;
        std::optional<Command> command;
    };
    // The last number of a hit is the pointer's distance along the edge divided by its length: y
    // over 900 on the sides, x over 1440 at the top and bottom. With thirds at the bottom, 100 /
    // 1440 is about 0.07 and gives the left third, while 0.5 gives the centre one.
    const Case cases[] = {
        {{2, 450}, ZoneHit{Zone::left, 0, false, 0.5}, Command::leftHalf},
        {{2, 10}, ZoneHit{Zone::topLeft, 0, false, 2.0 / 1440}, Command::topLeft},
        {{2, 100}, ZoneHit{Zone::leftUpper, 0, false, 100.0 / 900}, Command::topHalf},
        {{1438, 850}, ZoneHit{Zone::rightLower, 0, false, 850.0 / 900}, Command::bottomHalf},
        {{720, 898}, ZoneHit{Zone::bottom, 0, false, 0.5}, Command::centerThird},
        {{100, 898}, ZoneHit{Zone::bottom, 0, false, 100.0 / 1440}, Command::leftThird},
        {{720, 2}, ZoneHit{Zone::top, 0, false, 0.5}, Command::full},
        {{15, 3}, ZoneHit{Zone::topLeft, 0, false, 15.0 / 1440}, Command::topLeft},  // within the corner size
        {{25, 3}, ZoneHit{Zone::top, 0, false, 25.0 / 1440}, Command::full},
        {{5, 450}, std::nullopt, std::nullopt},  // depths are strict
        {{720, 450}, std::nullopt, std::nullopt},
        {{1440, 450}, std::nullopt, std::nullopt},  // maxX lies outside the display
        {{-1, 450}, std::nullopt, std::nullopt},
    };
    const std::vector<Display> displays{mainDisplay};
    const DragSettings s;
    for (const Case& c : cases) {
        EXPECT_EQ(Zones::hit(displays, s, false, false, c.pointer), c.hit) << c.pointer;
        EXPECT_EQ(commandAt(displays, s, c.pointer), c.command) << c.pointer;
    }
}

TEST(Zones, UpperAndLowerPartsOverlapOnShortDisplays) {
    // On a display 200 high both parts reach the middle; the nearer end is tried first.
    const std::vector<Display> displays{{Rect{0, 0, 800, 200}, Rect{0, 0, 800, 200}}};
    DragSettings s;
    s.setAction(Zone::leftUpper, ZoneAction::nothing(), false);
    // With the upper part set to nothing, y = 90 still finds the lower part, which proves that the
    // two overlap there.
    EXPECT_EQ(Zones::hit(displays, s, false, false, {2, 90})->zone, Zone::leftLower);
    s.resetZones();
    // With both parts active, y = 90 is nearer the top and 110 nearer the bottom, so the order of
    // trying decides between them.
    EXPECT_EQ(Zones::hit(displays, s, false, false, {2, 90})->zone, Zone::leftUpper);
    EXPECT_EQ(Zones::hit(displays, s, false, false, {2, 110})->zone, Zone::leftLower);
}

TEST(Zones, SystemTilingTakesItsZones) {
    const std::vector<Display> displays{mainDisplay};
    const DragSettings s;
    // The two flags are the system's edge drag and top drag, in that order. The top drag takes the
    // top zone and the edge drag takes the left one, but neither takes the bottom, even with both
    // on.
    EXPECT_FALSE(Zones::hit(displays, s, false, true, {100, 2}));
    EXPECT_FALSE(Zones::hit(displays, s, true, false, {2, 450}));
    EXPECT_EQ(Zones::hit(displays, s, true, false, {720, 2})->zone, Zone::top);
    EXPECT_EQ(Zones::hit(displays, s, true, true, {720, 898})->zone, Zone::bottom);

    // The predicate form with the system's own rule gives the same hits.
    const SystemTiling sys{true, false, false};
    for (Point p : {Point{2, 450}, Point{720, 2}, Point{2, 10}, Point{720, 898}, Point{1438, 100}})
        EXPECT_EQ(Zones::hitSkipping(displays, s, [&](Zone z) { return sys.takes(z); }, p),
                  Zones::hit(displays, s, sys.edgeDrag, sys.topDrag, p))
            << p;
}

TEST(Zones, EarlyDepthStopsAtSharedEdges) {
    DragSettings s;
    s.early = 10;
    const std::vector<Display> alone{mainDisplay};
    // The early distance is added to the depth: 5 + 10 = 15, so x = 12 is a hit although it lies
    // beyond either number alone.
    EXPECT_EQ(Zones::hit(alone, s, false, false, {12, 450}), (ZoneHit{Zone::left, 0, false, 0.5}));

    const std::vector<Display> pair{mainDisplay, {Rect{-1920, 0, 1920, 1080}, Rect{-1920, 0, 1920, 1080}}};
    // The second display ends at x = 0, which makes this edge shared. The early distance then no
    // longer counts and just the plain depth of 5 is left, so 12 misses and 2 hits.
    EXPECT_FALSE(Zones::hit(pair, s, false, false, {12, 450}));
    EXPECT_EQ(Zones::hit(pair, s, false, false, {2, 450}), (ZoneHit{Zone::left, 0, true, 0.5}));
    // A corner is shared when either of its edges is; the second display's own right edge too.
    EXPECT_TRUE(Zones::hit(pair, s, false, false, {2, 10})->shared);
    // x = -2 lies on the second display, two points from its right edge, and 540 / 1080 gives 0.5.
    EXPECT_EQ(Zones::hit(pair, s, false, false, {-2, 540}), (ZoneHit{Zone::right, 1, true, 0.5}));
}

TEST(Zones, NothingActionsAreSkipped) {
    DragSettings s;
    s.setAction(Zone::topLeft, ZoneAction::nothing(), false);
    // A zone set to nothing doesn't block the pointer; the search moves on to the next zone that
    // covers it.
    EXPECT_EQ(Zones::hit({mainDisplay}, s, false, false, {2, 10})->zone, Zone::leftUpper);
    s.setAction(Zone::leftUpper, ZoneAction::nothing(), false);
    s.setAction(Zone::left, ZoneAction::nothing(), false);
    s.setAction(Zone::top, ZoneAction::nothing(), false);
    EXPECT_FALSE(Zones::hit({mainDisplay}, s, false, false, {2, 10}));
}

TEST(Zones, PortraitDisplaysUseTheirOwnDivisions) {
    const std::vector<Display> displays{tallDisplay};
    DragSettings s;
    s.setAction(Zone::left, ZoneAction::divided(Along::thirds), false);
    // On a tall display the divisions are stacked, so the bottom edge's position runs through them
    // from top to bottom: 0.1 picks the top third. The left edge likewise picks between left and
    // right thirds.
    EXPECT_EQ(Zones::command(Zone::bottom, 0, s, displays, 0.1), Command::topThird);
    EXPECT_EQ(Zones::command(Zone::left, 0, s, displays, 0.9), Command::rightThird);
    s.setAction(Zone::bottom, ZoneAction::run(Command::bottomHalf), true);
    EXPECT_EQ(Zones::command(Zone::bottom, 0, s, displays, 0.1), Command::bottomHalf);
    // The portrait override must not leak to a wide display, where the bottom is still divided
    // into thirds.
    EXPECT_EQ(Zones::command(Zone::bottom, 0, s, {mainDisplay}, 0.1), Command::leftThird);
}

TEST(Zones, CommandsAlongAnEdge) {
    struct Case {
        Along division;
        Zone zone;
        double along;
        std::optional<Command> command;
    };
    // The position is scaled by the number of pieces and rounded down. Eighths at the bottom have
    // four pieces, so 0.3 * 4 = 1.2 picks the second, eighth6. At 1.0 the scaled value would be
    // one past the end, so the last piece is used. On the right edge two rows share the height,
    // and 0.5 falls in the lower one, eighth8.
    const Case cases[] = {
        {Along::eighths, Zone::top, 1.0, Command::eighth4},
        {Along::eighths, Zone::top, 0.0, Command::eighth1},
        {Along::eighths, Zone::bottom, 0.3, Command::eighth6},
        {Along::eighths, Zone::right, 0.5, Command::eighth8},
        {Along::sixths, Zone::left, 0.49, Command::sixth1},
        {Along::sixths, Zone::bottom, 0.99, Command::sixth6},
        {Along::thirdsTwoThirds, Zone::top, 0.3, Command::leftTwoThirds},
        {Along::thirdsTwoThirds, Zone::right, 0.7, Command::bottomTwoThirds},
        {Along::thirds, Zone::left, 0.5, Command::middleThird},
    };
    const std::vector<Display> displays{mainDisplay};
    for (const Case& c : cases) {
        // Fresh settings for each case keep one division from carrying over to the next.
        DragSettings s;
        s.setAction(c.zone, ZoneAction::divided(c.division), false);
        EXPECT_EQ(Zones::command(c.zone, 0, s, displays, c.along), c.command) << int(c.zone) << " " << c.along;
    }
    EXPECT_TRUE(Zones::alongCommands(Along::thirds, Zone::topLeft, false).empty());
    // With one display, 1 and -1 are both outside the list and must give no command, not a read
    // out of bounds.
    EXPECT_FALSE(Zones::command(Zone::left, 1, DragSettings{}, displays, 0.5));
    EXPECT_FALSE(Zones::command(Zone::left, -1, DragSettings{}, displays, 0.5));
}

TEST(TopEdgeGuard, KeepsThePointerOffOpenTopEdges) {
    const std::vector<Display> one{mainDisplay};
    // Within the first point below an open top edge the pointer is moved down to y = 1 and keeps
    // its x. At y = 1 it is already clear, and at -5 it is on no display.
    EXPECT_EQ(TopEdgeGuard::nudged(one, {300, 0.4}), (Point{300, 1}));
    EXPECT_FALSE(TopEdgeGuard::nudged(one, {300, 1}));
    EXPECT_FALSE(TopEdgeGuard::nudged(one, {300, -5}));
    const std::vector<Display> stacked{mainDisplay, {Rect{0, -1080, 1920, 1080}, Rect{0, -1080, 1920, 1080}}};
    // The upper display spans x = 300, so the edge is a passage between displays and the pointer
    // must be free to cross it.
    EXPECT_FALSE(TopEdgeGuard::nudged(stacked, {300, 0.4}));
    // The upper display's own top edge has nothing above it.
    EXPECT_EQ(TopEdgeGuard::nudged(stacked, {300, -1080}), (Point{300, -1079}));
}

TEST(TopEdgeGuard, LinesRunOneBelowEveryOpenStretchOfATopEdge) {
    using Line = TopEdgeGuard::Line;
    struct Case {
        const char* name;
        std::vector<Display> displays;
        std::vector<Line> lines;
    };
    const Display right{Rect{1440, 0, 1920, 1080}, Rect{1440, 0, 1920, 1080}};
    const Display aboveLeftHalf{Rect{0, -600, 720, 600}, Rect{0, -600, 720, 600}};
    const Display aboveAll{Rect{-100, -1080, 1920, 1080}, Rect{-100, -1080, 1920, 1080}};
    // Neighbours give separate lines even where these meet, as at x = 1440. A display above cuts
    // its width out of the edge: one covering 0 to 720 leaves 720 to 1440, and one covering -100
    // to 1820 leaves nothing of the main display's edge. The upper display gets a line of its own,
    // one point below its top.
    const Case cases[] = {
        {"one display", {mainDisplay}, {{{0, 1}, {1440, 1}}}},
        {"side by side", {mainDisplay, right}, {{{0, 1}, {1440, 1}}, {{1440, 1}, {3360, 1}}}},
        {"a display over half the edge", {mainDisplay, aboveLeftHalf}, {{{720, 1}, {1440, 1}}, {{0, -599}, {720, -599}}}},
        {"a display over all of it", {mainDisplay, aboveAll}, {{{-100, -1079}, {1820, -1079}}}},
        {"no display", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(TopEdgeGuard::lines(c.displays), c.lines) << c.name;
}

TEST(SystemTiling, WhatItTakesAndWhenTheDragKeyClashes) {
    const SystemTiling allOn{true, true, true};
    EXPECT_EQ(SystemTiling::off(), (SystemTiling{false, false, false}));
    EXPECT_FALSE(SystemTiling::off().anyOn());
    EXPECT_TRUE(allOn.anyOn());
    for (const SystemTiling& t : {allOn, SystemTiling::off()}) EXPECT_FALSE(t.takes(Zone::bottom));
    EXPECT_TRUE(allOn.takes(Zone::topLeft));
    // Holding further keys besides option still clashes, so the test is for the option bit and not
    // for equality.
    EXPECT_TRUE(allOn.optionClash(DragKeys::option() | DragKeys::shift()));
    EXPECT_FALSE(allOn.optionClash(DragKeys::shift()));
    EXPECT_FALSE(SystemTiling::off().optionClash(DragKeys::option()));
}

} // namespace
} // namespace fenro
