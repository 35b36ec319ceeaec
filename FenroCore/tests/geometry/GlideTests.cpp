/*
 * Checks the steps of an animated window move: the easing curve, the list of frames, and the
 * decision to go on after the first write. A last test covers the lookup of other window managers
 * by name.
 */
#include "fenro/geometry/Glide.h"
#include "fenro/commands/OtherManagers.h"

#include <gtest/gtest.h>

using wendrix::Rect;
namespace Glide = fenro::Glide;

TEST(Glide, EaseIsCubicOutAndClamped) {
    EXPECT_EQ(Glide::ease(-0.5), 0);
    EXPECT_EQ(Glide::ease(2), 1);
    // 1 - (1 - 0.5)³ = 0.875.
    EXPECT_DOUBLE_EQ(Glide::ease(0.5), 0.875);
}

TEST(Glide, FramesEaseEdgesAndEndExactlyOnTheTarget) {
    const Rect from{0, 0, 100, 100}, to{120, 0, 100, 100};
    const auto frames = Glide::frames(from, to, 0.2, 60);
    // 0.2 seconds at 60 frames per second make 12 steps.
    ASSERT_EQ(frames.size(), 12u);
    // At step 1 of 12 the ease is about 0.2297, and 120 * 0.2297 = 27.6 rounds to 28.
    EXPECT_EQ(frames.front(), (Rect{28, 0, 100, 100}));
    EXPECT_EQ(frames.back(), to);
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i].x, frames[i - 1].x);

    // Edges are eased, not origin and size: a growing window keeps whole-point edges.
    const auto grow = Glide::frames({0, 0, 100, 100}, {0, 0, 301, 100});
    ASSERT_EQ(grow.size(), 12u);
    EXPECT_EQ(grow[0], (Rect{0, 0, 146, 100}));  // max x 100 + 201 * 0.2297 = 146.18
}

TEST(Glide, ShortMovesAndSingleStepsJumpStraightToTheTarget) {
    const Rect from{0, 0, 100, 100};
    struct Case { Rect to; double seconds, fps; };
    // Moves or size changes of 3 points are too short to animate, 0.02 * 60 = 1.2 leaves a single
    // step, and a zero time or NaN rate gives no usable count.
    for (const Case c : {Case{{3, 0, 100, 100}, 0.2, 60}, {{0, 0, 100, 97}, 0.2, 60}, {{500, 0, 100, 100}, 0.02, 60},
                         {{500, 0, 100, 100}, 0, 60}, {{500, 0, 100, 100}, 0.2, std::nan("")}}) {
        EXPECT_EQ(Glide::frames(from, c.to, c.seconds, c.fps), std::vector<Rect>{c.to}) << c.to;
    }
    // The number of frames is capped, however long the time asked for.
    EXPECT_LE(Glide::frames(from, {500, 0, 100, 100}, 1e12, 60).size(), 600u);
}

TEST(Glide, GoesOnOnlyWhenAskedNotStoppedAndTheFirstWriteWasQuick) {
    struct Case { bool asked, stop; double first; bool goes; };
    // The limit of 0.02 is itself still quick enough.
    for (const Case c : {Case{true, false, 0.02, true}, {true, false, 0.021, false}, {false, false, 0, false},
                         {true, true, 0, false}}) {
        EXPECT_EQ(Glide::goesOn(c.asked, c.stop, c.first), c.goes) << c.asked << c.stop << c.first;
    }
}

TEST(OtherManagers, RunningKeepsTableOrderAndExactNames) {
    using fenro::OtherManagers::running;
    EXPECT_TRUE(running({}).empty());
    // The result follows the table and not the argument, and "QUICKTILE" fails on its case.
    EXPECT_EQ(running({"cortile", "firefox", "X-tile", "x-tile", "QUICKTILE"}),
              (std::vector<std::string>{"x-tile", "X-tile", "cortile"}));
}
