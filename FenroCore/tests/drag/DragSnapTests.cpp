/*
 * Checks where a dropped window would land and the smaller rectangle previewed for it. A target
 * comes from a command, a zone and a display index, and is empty when the command or index can't
 * give one.
 */
#include "fenro/drag/DragSnap.h"

#include "DeskFixtures.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

using wendrix::Rect;

using fixtures::mainDisplay;

TEST(DragSnap, TopZoneMeetsTheTopWithoutGap) {
    Desk desk;
    desk.displays = {mainDisplay};
    Options options;
    options.gap = 10;
    DragSettings s;
    s.topNoGap = true;
    const Rect window{100, 100, 600, 400};

    // The left zone is unaffected by topNoGap, so its target serves as the reference for the top
    // zone.
    const auto usual = DragSnap::target(Command::full, Zone::left, 0, desk, options, s, window);
    const auto lifted = DragSnap::target(Command::full, Zone::top, 0, desk, options, s, window);
    ASSERT_TRUE(usual && lifted);
    EXPECT_EQ(lifted->minY(), 25);
    EXPECT_EQ(lifted->maxY(), usual->maxY());
    EXPECT_EQ(lifted->minX(), usual->minX());

    // The bottom half doesn't reach the top edge, so there is no gap to remove.
    const auto bottom = DragSnap::target(Command::bottomHalf, Zone::top, 0, desk, options, s, window);
    EXPECT_EQ(bottom, DragSnap::target(Command::bottomHalf, Zone::left, 0, desk, options, s, window));
    s.topNoGap = false;
    EXPECT_EQ(DragSnap::target(Command::full, Zone::top, 0, desk, options, s, window), usual);
    EXPECT_FALSE(DragSnap::target(Command::full, Zone::top, 1, desk, options, s, window));
    EXPECT_FALSE(DragSnap::target(Command::nextDisplay, Zone::top, 0, desk, options, s, window));
}

TEST(DragSnap, PreviewInset) {
    EXPECT_EQ(DragSnap::previewRect({0, 0, 1000, 600}), (Rect{8, 8, 984, 584}));
    // The usual inset of 8 would leave a width of 4. It shrinks to 5 on each side instead, leaving
    // 10 by 20.
    EXPECT_EQ(DragSnap::previewRect({10, 10, 20, 30}), (Rect{15, 15, 10, 20}));
    EXPECT_EQ(DragSnap::previewRect({0, 0, 0, 0}), (Rect{0, 0, 0, 0}));
}

} // namespace
} // namespace fenro
