/*
 * Tests four small helpers apart from the shelf state: finding setup issues on a desk, translating
 * window commands for a shelf, the scrolling spring, and swipe recognition. The first three are
 * called with plain values and keep nothing between calls. ShelfSwipe does keep state, so its add
 * calls must come in time order, and each scenario uses its own object.
 */
#include "fenro/shelf/ShelfSetup.h"
#include "fenro/shelf/ShelfSnap.h"
#include "fenro/shelf/ShelfSpring.h"
#include "fenro/shelf/ShelfSwipe.h"

#include <gtest/gtest.h>

using namespace fenro;
using wendrix::Rect;

namespace {
Display helperDisplay(Rect frame) { return Display{frame, frame, false}; }
} // namespace

TEST(ShelfSetup, ListsIssuesInOrder) {
    Desk one{{helperDisplay({0, 0, 1920, 1080})}, false, std::nullopt};
    EXPECT_TRUE(ShelfSetup::issues({}, one, {0}).empty());

    // The right neighbour touches only one side of display 0, whose bottom left corner stays free,
    // so only the managers are listed.
    Desk side{{helperDisplay({0, 0, 1920, 1080}), helperDisplay({1920, 0, 1920, 1080})}, false, std::nullopt};
    using I = ShelfSetup::Issue;
    EXPECT_EQ(ShelfSetup::issues({"A", "B"}, side, {0}),
              (std::vector<I>{ShelfSetup::OtherManager{"A"}, ShelfSetup::OtherManager{"B"}}));

    // A display below blocks both bottom corners; a free top corner does not count.
    Desk stacked{{helperDisplay({0, 0, 1920, 1080}), helperDisplay({-500, 1080, 3000, 1080})}, false, std::nullopt};
    // The lower display spans x from -500 to 2500, which covers both bottom corners of the upper
    // one, at 0 and 1920. Display 1 has nothing below it, so the issue appears once, after the
    // managers.
    EXPECT_EQ(ShelfSetup::issues({"A"}, stacked, {0, 1}), (std::vector<I>{ShelfSetup::OtherManager{"A"}, ShelfSetup::NoFreeCorner{}}));
    // Only the listed display indexes are examined; 7 does not exist on this desk and is skipped.
    EXPECT_TRUE(ShelfSetup::issues({}, stacked, {1, 7}).empty());
}

TEST(ShelfSnap, MapsWindowCommands) {
    using P = ShelfSnap::Plain;
    struct Case {
        Command command;
        ShelfSnap::Result result;
    };
    // A command that sets only a width keeps that width and loses its side: leftHalf becomes 0.5.
    // Those that need a height or a free position float the window instead, and tileAll is
    // refused.
    for (const Case& c : std::vector<Case>{
             {Command::leftHalf, ShelfSnap::Width{0.5}},
             {Command::leftTwoThirds, ShelfSnap::Width{2.0 / 3}},
             {Command::column6th2, ShelfSnap::Width{1.0 / 6}},
             {Command::topHalf, P::float_},
             {Command::topLeft, P::float_},
             {Command::almostFull, P::float_},
             {Command::tileAll, P::refuse},
             {Command::moveLeft, P::float_},
             {Command::nextDisplay, ShelfSnap::ToDisplay{DisplayStep{}}},
             {Command::nextInStack, ShelfSnap::Stack{true}},
             {Command::previousInStack, ShelfSnap::Stack{false}},
             {Command::full, P::fullWidth},
             {Command::halveWidthLeft, ShelfSnap::Scale{0.5}},
             {Command::sideAppLeft, P::asBefore},
         }) {
        SCOPED_TRACE(static_cast<int>(c.command));
        EXPECT_EQ(ShelfSnap::result(c.command), c.result);
    }
    EXPECT_EQ(ShelfSnap::result(Command::display3), ShelfSnap::Result(ShelfSnap::ToDisplay{DisplayStep::numbered(3)}));
}

TEST(ShelfSpring, SettlesByTimeOrNearness) {
    EXPECT_TRUE(ShelfSpring::isSettled(0.5, 0, 1000, 0));
    // With no distance to cover and no velocity, it is settled at time 0 already.
    EXPECT_TRUE(ShelfSpring::isSettled(0, 300, 300, 0));
    EXPECT_FALSE(ShelfSpring::isSettled(0.1, 0, 1000, 0));
    EXPECT_DOUBLE_EQ(ShelfSpring::position(0, 0, 1000, 0), 0);
    EXPECT_DOUBLE_EQ(ShelfSpring::velocity(0, 0, 1000, 250), 250);
    // By 0.45 the spring is within 2 of its target, so ending it by time at 0.5 makes no visible
    // jump.
    EXPECT_NEAR(ShelfSpring::position(0.45, 0, 1000, 0), 1000, 2);
}

TEST(ShelfSwipe, EngagesSidewaysAndMeasuresVelocity) {
    ShelfSwipe s;
    EXPECT_EQ(s.add(3, 0, 1.0), std::nullopt);
    // Movement is held back until the direction is clear, then handed out in one piece with its
    // sign turned: -(3 + 2) = -5. Later calls return only their own step.
    EXPECT_EQ(s.add(2, 0.5, 1.01), -5);
    EXPECT_EQ(s.add(1, 10, 1.02), -1);  // once sideways, up and down no longer matter

    ShelfSwipe up;
    EXPECT_EQ(up.add(1, 3, 1.0), std::nullopt);
    EXPECT_EQ(up.add(0, 2, 1.01), std::nullopt);
    EXPECT_TRUE(up.vertical);
    // Once judged vertical, the swipe ignores even a large sideways step until reset.
    EXPECT_EQ(up.add(50, 0, 1.02), std::nullopt);
    up.reset();
    EXPECT_EQ(up, ShelfSwipe());

    ShelfSwipe one;
    one.engaged = true;
    one.samples = {{10.0, -6}};
    // The time span is lengthened by 1/120, so a single sample does not divide by zero: -6 /
    // (1/120) = -720.
    EXPECT_DOUBLE_EQ(one.velocity(10.0), -720);
    one.samples = {{9.95, -5}, {10.0, -7}};
    EXPECT_NEAR(one.velocity(10.0), -12 / (0.05 + 1.0 / 120), 1e-9);
    // A full second after the last sample the fingers count as resting, so no velocity is left.
    EXPECT_EQ(one.velocity(11.0), 0);

    // Samples older than a second go.
    ShelfSwipe old;
    old.add(10, 0, 0);
    old.add(1, 0, 0.5);
    // At 1.6 the earlier samples are 1.6 and 1.1 old, so only the new one stays.
    old.add(1, 0, 1.6);
    EXPECT_EQ(old.samples, (std::vector<ShelfSwipe::Sample>{{1.6, -1}}));
}
