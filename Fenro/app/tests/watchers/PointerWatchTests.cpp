// Pointer gestures at run time, on the scripted desktop: which monitors listen when, and what the
// held keys, the pointer, other keys, buttons, pauses and desktop changes do to a gesture.

#include "fenro/app/watchers/PointerWatch.h"

#include "ModelFixture.h"
#include "RecordingPreview.h"
#include "TestApp.h"
#include "platform/sim/SimInput.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

using wendrix::Point;
using wendrix::Rect;
using Mods = wendrix::Shortcut::Modifiers;
using Case = PointerGesture::Phase::Case;

// The fixture only switches the gesture kinds on and sets no keys, so these must equal the default
// keys in PointerSettings. The resize keys are the move keys plus shift.
const Mods throwKeys = Mods::option | Mods::command;
const Mods moveKeys = Mods::control | Mods::command;
const Mods resizeKeys = Mods::control | Mods::shift | Mods::command;

// The controller with an editor window at (100, 100), a scripted mouse and keyboard, and a
// pointer watcher over them with every gesture kind on.
class PointerWatchTest : public test::ModelFixture {
protected:
    // The model is started and its window is in front before the watcher gets them. The hook lets
    // a command cancel a gesture that is under way, and the update comes last because it is what
    // starts the listening.
    PointerWatchTest() : input(clock, &desktop) {
        make();
        model->start();
        window = frontWindow(start);
        watch.setModel(model.get());
        model->hooks.cancelPointer = [this] { watch.cancel(); };
        settings.throwOn = settings.moveOn = settings.resizeOn = true;
        watch.update(settings, false);
    }
    // The watcher is a member here and is destroyed before the model in the base class. Clearing
    // the hook keeps the model from calling a watcher that is gone.
    ~PointerWatchTest() override { model->hooks.cancelPointer = nullptr; }

    // Holds `keys` over the window, waits out the arm delay and moves far enough to start.
    void begin(Mods keys, Point at = {300, 300}) {
        // The pointer is placed before the keys go down, so this jump is not counted as travel of
        // the gesture.
        input.moveTo(at);
        clock.advance(platform::Clock::Seconds(0.01));
        input.setModifiers(keys);
        clock.advance(platform::Clock::Seconds(PointerGesture::armDelay + 0.01));
        // These 5 points only start the gesture and are not part of the window's travel.
        input.moveBy(5, 0);
    }
    // Lets 0.02 s pass so that moves come spaced as from a real mouse, then runs the work they
    // queued. A frame held back by the throttle may still need queue.advance afterwards.
    void moveBy(double dx, double dy) {
        clock.advance(platform::Clock::Seconds(0.02));
        input.moveBy(dx, dy);
        queue.runPending();
    }
    Case phase() const { return watch.gesture().phase().tag; }

    QApplication& app = testing::testApp();
    const Rect start{100, 100, 600, 400};
    // Must stay declared before the watcher, which is built with a reference to it and has to be
    // destroyed first.
    platform::SimInput input;
    testing::RecordingPreview preview;
    PointerWatch watch{PointerWatch::Services{WindowLayer{desktop, desktop, desktop, desktop, clock}, desktop, queue, input, preview}};
    PointerSettings settings;
    platform::WindowRef window;
};

TEST_F(PointerWatchTest, OnlyTheModifierKeysAreWatchedUntilAGestureIsUnderWay) {
    EXPECT_TRUE(watch.watchingKeys());
    EXPECT_FALSE(watch.watchingMoves());
    EXPECT_EQ(input.monitorCount(), 2u) << "the keys of other applications' windows and of our own";

    watch.update(PointerSettings{}, false);
    EXPECT_EQ(input.monitorCount(), 0u) << "every kind off: nothing listens";
    PointerSettings one;
    one.resizeOn = true;
    watch.update(one, false);
    EXPECT_EQ(input.monitorCount(), 2u) << "one kind on: the modifier keys only";

    // Resize is the only kind switched on here, so only its keys can arm the machine.
    input.setModifiers(resizeKeys);
    EXPECT_EQ(phase(), Case::armed);
    // Arming is enough to start these monitors: no delay has passed and the pointer has not moved.
    EXPECT_TRUE(watch.watchingMoves());
    EXPECT_TRUE(watch.watchingDesktops());
    input.setModifiers(Mods{});
    EXPECT_EQ(phase(), Case::idle);
    EXPECT_FALSE(watch.watchingMoves()) << "gone as soon as the machine is idle";
    EXPECT_FALSE(watch.watchingDesktops());
    EXPECT_EQ(input.monitorCount(), 2u);
}

TEST_F(PointerWatchTest, AMoveFollowsThePointerAndLettingGoRecordsIt) {
    begin(moveKeys);
    ASSERT_EQ(phase(), Case::engaged);
    moveBy(40, 20);
    moveBy(40, 10);
    // Gives a frame held back by the write throttle time to reach the window.
    queue.advance(0.05);
    // 100 + 40 + 40 = 180 across and 100 + 20 + 10 = 130 down; the 5 points from begin() are left
    // out.
    EXPECT_EQ(frameOf(window), (Rect{180, 130, 600, 400})) << "the pointer's travel since the gesture engaged";
    takeLines();
    input.setModifiers(Mods{});
    // One line covers the whole gesture, from the frame before it to the last one, however many
    // writes came between.
    EXPECT_EQ(count("pointer: {{100, 100}, {600, 400}} to {{180, 130}, {600, 400}}"), 1) << ::testing::PrintToString(lines);
    EXPECT_FALSE(watch.watchingMoves());
}

TEST_F(PointerWatchTest, AnyKeyOrButtonDuringAMovePutsTheWindowBack) {
    struct Step {
        const char* what;
        std::function<void(platform::SimInput&)> act;
    };
    const Step steps[] = {
        {"Escape", [](platform::SimInput& in) { in.keyDown(PointerWatch::escapeKey); }},
        {"another key", [](platform::SimInput& in) { in.keyDown(0); }},
        {"a right click", [](platform::SimInput& in) { in.press(1, in.pointer()); }},
    };
    // The steps share one fixture, so each must end idle with the window back at its start, or the
    // next would begin from a wrong state.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        begin(moveKeys);
        moveBy(60, 0);
        queue.advance(0.05);
        // Without this the check after the step would also pass for a window that had never moved.
        ASSERT_NE(frameOf(window), start);
        s.act(input);
        EXPECT_EQ(frameOf(window), start);
        // Ignored rather than idle, because the modifier keys are still down. Only letting them go
        // makes the machine ready for another gesture.
        EXPECT_EQ(phase(), Case::ignored);
        EXPECT_FALSE(watch.watchingMoves());
        // Runs after the key steps too, where no button is down. It clears the right click before
        // the keys are let go.
        input.release(1, input.pointer());
        input.setModifiers(Mods{});
        EXPECT_EQ(phase(), Case::idle);
    }
}

TEST_F(PointerWatchTest, KeysHeldWithAMouseButtonDownArmNothing) {
    // The button has to go down before the keys; pressed later, it would interrupt an armed
    // gesture instead of preventing one.
    input.press(0, {300, 300});
    input.setModifiers(throwKeys);
    EXPECT_EQ(phase(), Case::ignored);
    EXPECT_FALSE(watch.watchingMoves());
    clock.advance(platform::Clock::Seconds(0.3));
    input.moveBy(50, 0);
    // Letting the button go while the keys stay held does not arm the gesture either, so the
    // second move leaves the window alone too.
    input.release(0, input.pointer());
    input.moveBy(50, 0);
    EXPECT_EQ(frameOf(window), start);
    EXPECT_TRUE(preview.shows.empty());
}

TEST_F(PointerWatchTest, PausingMidMovePutsTheWindowBackAndRemovesEveryMonitor) {
    begin(moveKeys);
    moveBy(60, 30);
    queue.advance(0.05);
    ASSERT_NE(frameOf(window), start);
    // The second argument pauses the watcher. The frame is checked without advancing the queue, so
    // the window must be back by the time update returns.
    watch.update(settings, true);
    EXPECT_EQ(frameOf(window), start);
    EXPECT_EQ(input.monitorCount(), 0u);
    EXPECT_FALSE(watch.watchingDesktops());
    watch.update(settings, false);
    EXPECT_EQ(input.monitorCount(), 2u) << "resuming listens to the keys again";
}

TEST_F(PointerWatchTest, ADesktopChangeDuringAResizePutsTheWindowBack) {
    // The window's bottom right corner is (700, 500), the nearest to (650, 450). That corner
    // follows the pointer and the top left one stays, so the size becomes 600 + 50 by 400 + 40.
    begin(resizeKeys, {650, 450});
    moveBy(50, 40);
    queue.advance(0.05);
    ASSERT_EQ(frameOf(window), (Rect{100, 100, 650, 440})) << "from the corner nearest the pointer";
    // The keys are still held here, so it is the change of space alone that ends the resize.
    desktop.changeSpace();
    EXPECT_EQ(frameOf(window), start);
    EXPECT_FALSE(watch.watchingMoves());
    EXPECT_FALSE(watch.watchingDesktops());
    EXPECT_EQ(input.monitorCount(), 2u);
}

TEST_F(PointerWatchTest, ACommandDuringAGestureCancelsItFirst) {
    begin(moveKeys);
    moveBy(60, 30);
    queue.advance(0.05);
    // run() reaches the watcher through the cancelPointer hook set in the constructor. The order
    // matters: putting the window back after the layout would undo the command.
    model->run({Command::leftHalf, model->keysWindow()});
    EXPECT_FALSE(watch.watchingMoves());
    EXPECT_EQ(frameOf(window), (Rect{0, 25, 720, 875})) << "put back, then placed by the command";
    // The move keys were never let go, so this also shows that a cancelled gesture does not start
    // again by itself.
    moveBy(100, 0);
    queue.advance(0.05);
    EXPECT_EQ(frameOf(window), (Rect{0, 25, 720, 875})) << "the pointer no longer moves it";
}

TEST_F(PointerWatchTest, AThrowLightsATargetAndLettingGoPlacesTheWindowThere) {
    begin(throwKeys);
    ASSERT_EQ(phase(), Case::engaged);
    ASSERT_TRUE(watch.effects().targets().shown()) << "the ring";
    // Moving left out of the ring's middle lights the near left target, whose layout is the left
    // half placed at release.
    moveBy(-30, 0);
    ASSERT_FALSE(preview.shows.empty());
    EXPECT_EQ(desktop.haptics, 1) << "a tap as the target lights";
    EXPECT_EQ(watch.effects().targets().state().lit(), (ThrowSlot{ThrowRing::near, ThrowDirection::left}));
    input.setModifiers(Mods{});
    EXPECT_EQ(frameOf(window), (Rect{0, 25, 720, 875}));
    EXPECT_FALSE(watch.effects().targets().shown());
}

TEST_F(PointerWatchTest, NoGestureStartsWithoutAccessOverAnIgnoredApplicationOrWithoutTheController) {
    // Expects idle, not merely a gesture that fails later, and lets the keys go again so that the
    // blocks do not affect one another.
    const auto startsNothing = [&] {
        input.setModifiers(moveKeys);
        EXPECT_EQ(phase(), Case::idle);
        EXPECT_FALSE(watch.watchingMoves());
        input.setModifiers(Mods{});
    };
    {
        SCOPED_TRACE("access off");
        desktop.setWindowManagerPresent(false);
        // Refreshed after each switch, so the model has taken up the new state before the keys go
        // down.
        model->managerPresence().refresh();
        startsNothing();
        desktop.setWindowManagerPresent(true);
        model->managerPresence().refresh();
    }
    {
        SCOPED_TRACE("the front application ignored");
        model->edits().changeIgnoredApp("com.example.editor", "Editor", true);
        startsNothing();
        model->edits().changeIgnoredApp("com.example.editor", "Editor", false);
    }
    // Shows that the two conditions above were what stopped the gesture, since the same keys arm
    // it once both are undone.
    input.setModifiers(moveKeys);
    EXPECT_EQ(phase(), Case::armed) << "allowed again";
    input.setModifiers(Mods{});
    {
        SCOPED_TRACE("no controller");
        // Comes last because the watcher is not given its model back.
        watch.setModel(nullptr);
        startsNothing();
    }
}

} // namespace
} // namespace fenro
