/*
 * Checks click counting, event monitors, pointer barriers and the button filter of the simulated
 * input. The fixture ties a SimInput to a SimDesktop, whose own windows and key window decide
 * whether an event goes to the local or the global monitor. The tests feed in motion, clicks and
 * keys, then read what arrived in `ours` and `seen`.
 */
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

using Type = InputEvent::Type;
using wendrix::Point;
using wendrix::Rect;

// Limits of 0.4 seconds and 5 points fit these rows. The press 0.5 seconds late starts again at 1,
// and so does the one 6 points off; each is then the first of a new series. The last press is 5
// points off on both axes, about 7.07 in a straight line, and still counts, so the distance is
// judged on each axis by itself.
TEST(ClickCounter, CountsPressesWithinTheDoubleClickTimeAndDistance) {
    struct Case {
        const char* name;
        Point at;
        double time;
        int count;
    };
    // One sequence, each press against the one before.
    const Case presses[] = {
        {"first", {100, 100}, 1.0, 1},
        {"second, close", {103, 96}, 1.3, 2},
        {"third", {103, 96}, 1.6, 3},
        {"too late", {103, 96}, 2.1, 1},
        {"in time", {103, 96}, 2.5, 2},
        {"too far", {109, 96}, 2.6, 1},
        {"at the limits", {114, 101}, 3.0, 2},
    };
    ClickCounter counter;
    for (const Case& c : presses) EXPECT_EQ(counter.press(c.at, c.time), c.count) << c.name;
}

class SimInputTest : public ::testing::Test {
protected:
    SimInputTest() : desktop(&clock), input(clock, &desktop) {
        desktop.setScreens({Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"}});
        global = input.monitor(InputSource::Scope::global, InputEvent::everything, [this](const InputEvent& e) { seen.push_back(e); });
        local = input.monitor(InputSource::Scope::local, InputEvent::everything, [this](const InputEvent& e) { ours.push_back(e); });
    }
    // The order of these members matters: desktop takes the clock's address and input takes both,
    // so they must be built first, and the subscriptions are destroyed before the input they came
    // from.
    SimClock clock;
    SimDesktop desktop;
    SimInput input;
    Subscription global, local;
    std::vector<InputEvent> seen, ours;
};

TEST_F(SimInputTest, MonitorsTakeTheirScopeAndTypes) {
    desktop.addOwnWindow(Rect{0, 0, 200, 200});
    desktop.addOwnWindow(Rect{300, 0, 200, 200}, true);  // click-through
    input.click(0, {50, 50});      // over our window
    input.click(0, {350, 50});     // through our overlay
    input.moveTo({600, 600});
    ASSERT_EQ(ours.size(), 3u);    // moved there, down, up
    EXPECT_EQ(ours[1].type, Type::mouseDown);
    EXPECT_EQ(seen.size(), 4u);    // moved to the overlay, down, up, moved away
    // Keys go to our own windows while one has the keyboard.
    input.keyDown(53);
    desktop.keyWindow = WindowRef{desktop.ownWindows().front().id};
    input.keyDown(53);
    // The first key press is the last event here: it came before one of our windows had the
    // keyboard, and the second went to that window.
    EXPECT_EQ(seen.back().type, Type::keyDown);
    EXPECT_EQ(ours.back().type, Type::keyDown);

    std::vector<Type> downs;
    // The mask lets one type through, so the click's motion and release do not show up in `downs`.
    auto only = input.monitor(InputSource::Scope::global, InputEvent::bit(Type::mouseDown),
                              [&](const InputEvent& e) { downs.push_back(e.type); });
    input.click(1, {700, 700});
    EXPECT_EQ(downs, std::vector<Type>{Type::mouseDown});
    only.cancel();
    input.click(1, {700, 700});
    EXPECT_EQ(downs.size(), 1u);
}

TEST_F(SimInputTest, MotionIsDraggedWhileAButtonIsHeldAndCarriesItsMovement) {
    input.moveTo({100, 100});
    input.press(2, {100, 100});
    // Buttons are bits by number: button 2 gives 1 << 2, which is 4.
    EXPECT_EQ(input.pressedButtons(), 4u);
    input.moveBy(5, -3);
    // Releasing where the pointer already is adds no motion event, just as the press at (100, 100)
    // added none; the list of types below relies on both.
    input.release(2, input.pointer());
    input.moveBy(1, 1);
    std::vector<Type> types;
    for (const auto& e : seen) types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<Type>{Type::mouseMoved, Type::mouseDown, Type::mouseDragged, Type::mouseUp, Type::mouseMoved}));
    EXPECT_EQ(seen[2].movement, (Point{5, -3}));
    // From 100, 100 the two moves add 5 + 1 and -3 + 1, which gives 106, 98.
    EXPECT_EQ(desktop.pointer(), (std::optional<Point>{Point{106, 98}}));
}

TEST_F(SimInputTest, BarriersHoldUpwardMotionAlongTheirLineOnly) {
    ASSERT_TRUE(input.setBarriers({{{0, 1}, {700, 1}}}));
    input.moveTo({300, 50});
    // The barrier stops the upward part alone: y is held at the line's 1 while x still goes on to
    // 310.
    EXPECT_EQ(input.moveTo({310, -20}), (Point{310, 1}));
    // The line ends at x = 700, so a move to 900 is not held.
    EXPECT_EQ(input.moveTo({900, -20}).y, -20) << "beside the line";
    EXPECT_EQ(input.moveTo({300, 40}), (Point{300, 40})) << "downwards through it";
    // Without support the call fails and also drops the barriers set before, so none stays in
    // force.
    input.barriersSupported = false;
    EXPECT_FALSE(input.setBarriers({{{0, 1}, {700, 1}}}));
    EXPECT_TRUE(input.barriers().empty());
}

TEST_F(SimInputTest, TheFilterDecidesButtonsAndTheLeftButtonWhereAsked) {
    std::vector<int> decided, decidedLeft;
    InputSource::ButtonFilter filter;
    // True from the filter holds an event back, and `click` then returns false. Here that is
    // button 3 alone.
    filter.decide = [&](const InputEvent& e) {
        decided.push_back(e.button);
        return e.button == 3;
    };
    filter.decideLeft = [&](const InputEvent& e) {
        decidedLeft.push_back(e.button);
        return true;
    };
    ASSERT_TRUE(input.setButtonFilter(filter));
    EXPECT_TRUE(input.click(0, {10, 10}));   // left presses are not asked for
    EXPECT_FALSE(input.click(3, {10, 10}));
    EXPECT_TRUE(input.click(4, {10, 10}));
    // Each click asks twice, once for the press and once for the release.
    EXPECT_EQ(decided, (std::vector<int>{3, 3, 4, 4}));
    filter.left = true;
    ASSERT_TRUE(input.setButtonFilter(filter));
    // With `left` set, `decide` is asked about button 0 as well; it says no, so this click passes.
    input.click(0, {10, 10});
    EXPECT_EQ(decided.back(), 0);
    // Where the left button is decided away from the main thread: only by `decideLeft`.
    input.leftOffMainThread = true;
    // The filter has not agreed to decide off the main thread yet, so the click passes and
    // decideLeft is not asked.
    EXPECT_TRUE(input.click(0, {10, 10}));
    filter.leftOffMainThread = true;
    ASSERT_TRUE(input.setButtonFilter(filter));
    EXPECT_FALSE(input.click(0, {10, 10}));
    // Both entries come from the one click that was held back, its press and its release.
    EXPECT_EQ(decidedLeft, (std::vector<int>{0, 0}));
    // Only what passed reached the application.
    int left = 0;
    for (const auto& e : input.passed()) left += e.button == 0;
    // Three left clicks passed, each a press and a release, which makes 6; the fourth was held
    // back.
    EXPECT_EQ(left, 6);

    input.refusesButtons = true;
    filter.buttons = {{3, {}}};
    // A refused filter does not leave the former one at work: afterwards there is none.
    EXPECT_FALSE(input.setButtonFilter(filter));
    EXPECT_FALSE(input.filter());
}

} // namespace
} // namespace platform
