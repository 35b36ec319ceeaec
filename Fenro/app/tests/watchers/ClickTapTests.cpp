// Mouse buttons, title-bar double-clicks and the green button, on the scripted desktop.

#include "fenro/app/watchers/ClickTap.h"

#include "ModelFixture.h"
#include "platform/sim/SimInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace fenro {
namespace {

using wendrix::Point;
using wendrix::Rect;
using Mods = wendrix::Shortcut::Modifiers;

class ClickTapTest : public test::ModelFixture {
protected:
    ClickTapTest() : input(clock, &desktop) {
        make();
        window = frontWindow(start);
        tap.setModel(model.get());
    }

    void setTriggers(const std::function<void(Triggers&)>& edit) {
        model->change([&](FenroSettings& s) { edit(s.triggers); });
        ASSERT_TRUE(tap.setEnabled(model->settings().triggers.needsClickTap(desktop.zoomButtons)));
    }
    // Two presses of the left button in quick succession; whether the second reached the window.
    bool doubleClick(Point at) {
        clock.advance(platform::Clock::Seconds(1));
        input.click(0, at);
        clock.advance(platform::Clock::Seconds(0.1));
        const bool passed = input.press(0, at);
        const bool released = input.release(0, at);
        EXPECT_EQ(passed, released) << "the release follows its press";
        queue.runPending();
        return passed;
    }

    // A left press as the thread that decides it off the main thread hears it.
    static platform::InputEvent press(Point at, int clicks) {
        platform::InputEvent e;
        e.type = platform::InputEvent::Type::mouseDown;
        e.location = at;
        e.clickCount = clicks;
        return e;
    }

    const Rect start{300, 200, 600, 400};
    const Rect leftHalf{0, 25, 720, 875};
    const Rect full{0, 25, 1440, 875};
    platform::SimInput input;
    ClickTap tap{input, queue};
    platform::WindowRef window;
};

TEST_F(ClickTapTest, ABoundButtonRunsOnlyWithExactlyItsModifiers) {
    setTriggers([](Triggers& t) {
        t.mouseOn = true;
        t.mouse = {MouseBinding{3, Mods::command, Command::leftHalf}, MouseBinding{1, Mods{}, Command::full},
                   MouseBinding{32, Mods{}, Command::full}};
    });
    ASSERT_TRUE(input.filter());
    EXPECT_EQ(input.filter()->buttons, (std::vector<platform::InputSource::ButtonGrab>{{3, Mods::command}}));
    struct Case {
        const char* name;
        int button;
        Mods modifiers;
        bool runs;
    };
    const Case cases[] = {
        {"button 3 with command", 3, Mods::command, true},
        {"button 3 with command and shift", 3, Mods::command | Mods::shift, false},
        {"button 3 alone", 3, Mods{}, false},
        {"the right button", 1, Mods{}, false},
        {"button 32", 32, Mods{}, false},
        {"the left button", 0, Mods{}, false},
    };
    for (const Case& c : cases) {
        model->change([](FenroSettings&) {});
        desktop.moveWindow(window, start);
        input.setModifiers(c.modifiers);
        const bool pressPassed = input.press(c.button, {500, 300});
        const bool releasePassed = input.release(c.button, {500, 300});
        queue.runPending();
        EXPECT_EQ(pressPassed, !c.runs) << c.name;
        EXPECT_EQ(releasePassed, !c.runs) << c.name;
        EXPECT_EQ(frameOf(window), c.runs ? leftHalf : start) << c.name;
    }
}

TEST_F(ClickTapTest, OnlyTheReleaseOfATakenButtonIsTaken) {
    setTriggers([](Triggers& t) {
        t.mouseOn = true;
        t.mouse = {MouseBinding{3, Mods{}, Command::leftHalf}};
    });
    EXPECT_FALSE(input.press(3, {500, 300}));
    EXPECT_TRUE(input.press(4, {500, 300}));
    EXPECT_TRUE(input.release(4, {500, 300}));  // while button 3 is held
    EXPECT_FALSE(input.release(3, {500, 300}));
    EXPECT_TRUE(tap.takenButtons().empty());
    // A disabled tap forgets what it took: the release then passes.
    EXPECT_FALSE(input.press(3, {500, 300}));
    EXPECT_FALSE(tap.handle(ClickTap::Kind::tapDisabled, {}, [](ClickTap::Action) {}));
    EXPECT_TRUE(input.release(3, {500, 300}));
}

TEST_F(ClickTapTest, TheSecondPressOnATitleStripTogglesTheTitleBarCommand) {
    setTriggers([](Triggers& t) {
        t.titleBarOn = true;
        t.titleBarCommand = Command::leftHalf;
    });
    // A single click passes.
    clock.advance(platform::Clock::Seconds(1));
    EXPECT_TRUE(input.click(0, {500, 210}));
    queue.runPending();
    EXPECT_EQ(frameOf(window), start);
    // The second press and its release are taken; the window goes to the left half and back.
    EXPECT_FALSE(doubleClick({500, 210}));
    EXPECT_EQ(frameOf(window), leftHalf);
    EXPECT_FALSE(doubleClick({300, 30}));
    EXPECT_EQ(frameOf(window), start);
}

TEST_F(ClickTapTest, TitleClicksPassOutsideTheStripOnTheZoomButtonAndForIgnoredApplications) {
    setTriggers([](Triggers& t) {
        t.titleBarOn = true;
        t.titleBarCommand = Command::leftHalf;
    });
    struct Case {
        const char* name;
        Point at;
        std::optional<Rect> zoomButton;
        bool ignored;
        bool taken;
    };
    const Case cases[] = {
        {"the title strip", {500, 227}, std::nullopt, false, true},
        {"below the 28-point strip", {500, 229}, std::nullopt, false, false},
        {"the strip beside the zoom button", {500, 210}, Rect{350, 206, 14, 14}, false, true},
        {"the zoom button", {356, 212}, Rect{350, 206, 14, 14}, false, false},
        {"an ignored application", {500, 210}, std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        desktop.window(window).zoomButton = c.zoomButton;
        model->change([&](FenroSettings& s) {
            s.triggers.titleBarIgnored.clear();
            if (c.ignored) s.triggers.titleBarIgnored.push_back(IgnoredApp{"com.example.editor", "Editor", IgnoreScope::keys});
        });
        desktop.moveWindow(window, start);
        EXPECT_EQ(doubleClick(c.at), !c.taken) << c.name;
        EXPECT_EQ(frameOf(window), c.taken ? leftHalf : start) << c.name;
    }
}

TEST_F(ClickTapTest, TheGreenButtonTogglesFullOnlyWithoutModifiers) {
    desktop.window(window).zoomButton = Rect{350, 206, 14, 14};
    setTriggers([](Triggers& t) { t.greenButtonOn = true; });
    input.setModifiers(Mods::option);
    EXPECT_TRUE(input.click(0, {356, 212}));
    queue.runPending();
    EXPECT_EQ(frameOf(window), start);
    input.setModifiers(Mods{});
    clock.advance(platform::Clock::Seconds(1));
    EXPECT_FALSE(input.click(0, {356, 212}));
    queue.runPending();
    EXPECT_EQ(frameOf(window), full);
}

// Where windows carry no zoom button (a window manager draws their frames), the green button's
// stored setting makes no tap and takes no click; it stays stored.
TEST_F(ClickTapTest, WithoutZoomButtonsTheGreenButtonMakesNoTapAndStaysStored) {
    desktop.zoomButtons = false;
    setTriggers([](Triggers& t) { t.greenButtonOn = true; });
    EXPECT_FALSE(input.filter());
    EXPECT_FALSE(tap.enabled());
    // With a tap made for title bars, a click where a zoom button would be still reaches the
    // window, even one the desktop would name as a zoom button.
    desktop.window(window).zoomButton = Rect{350, 206, 14, 14};
    setTriggers([](Triggers& t) { t.titleBarOn = true; });
    ASSERT_TRUE(input.filter());
    EXPECT_TRUE(input.click(0, {356, 212}));
    queue.runPending();
    EXPECT_EQ(frameOf(window), start);
    EXPECT_TRUE(model->settings().triggers.greenButtonOn);
}

TEST_F(ClickTapTest, TheTapIsThereOnlyWhileAClickTriggerIsOn) {
    setTriggers([](Triggers& t) { t.titleBarOn = true; });
    EXPECT_TRUE(input.filter() && input.filter()->left && input.filter()->leftOffMainThread);
    // The green button alone is decided only where the live desktop may be asked.
    setTriggers([](Triggers& t) {
        t.titleBarOn = false;
        t.greenButtonOn = true;
    });
    EXPECT_TRUE(input.filter() && input.filter()->left && !input.filter()->leftOffMainThread);
    setTriggers([](Triggers& t) { t.greenButtonOn = false; });
    EXPECT_FALSE(input.filter());
    EXPECT_FALSE(tap.enabled());
    setTriggers([](Triggers& t) {
        t.mouseOn = true;
        t.mouse = {MouseBinding{5, Mods::control, Command::full}};
    });
    ASSERT_TRUE(input.filter());
    EXPECT_FALSE(input.filter()->left);
    EXPECT_EQ(input.filter()->buttons, (std::vector<platform::InputSource::ButtonGrab>{{5, Mods::control}}));
}

TEST_F(ClickTapTest, ARefusedButtonMakesNoTap) {
    input.refusesButtons = true;
    model->change([](FenroSettings& s) {
        s.triggers.mouseOn = true;
        s.triggers.mouse = {MouseBinding{3, Mods{}, Command::full}};
    });
    EXPECT_FALSE(tap.setEnabled(true));
    EXPECT_FALSE(tap.enabled());
    EXPECT_FALSE(input.filter());
}

// Where left presses are decided away from the main thread: from the copy of the desktop.
TEST_F(ClickTapTest, ALeftPressDecidedFromTheCopyTogglesTheWindowFoundOnTheMainThread) {
    input.leftOffMainThread = true;
    setTriggers([](Triggers& t) {
        t.titleBarOn = true;
        t.titleBarCommand = Command::leftHalf;
    });
    EXPECT_FALSE(doubleClick({500, 210}));
    EXPECT_EQ(frameOf(window), leftHalf);
    // The copy follows the window to its new place at the next press.
    EXPECT_TRUE(doubleClick({500, 210}));
    EXPECT_FALSE(doubleClick({500, 35}));
    EXPECT_EQ(frameOf(window), start);
}

TEST_F(ClickTapTest, TheSecondPressFromTheCopyIsDecidedOnTheCopyRenewedAfterTheFirst) {
    input.leftOffMainThread = true;
    setTriggers([](Triggers& t) {
        t.titleBarOn = true;
        t.titleBarCommand = Command::leftHalf;
    });
    EXPECT_FALSE(doubleClick({500, 210}));
    ASSERT_EQ(frameOf(window), leftHalf);
    // The copy still has the window where it was. A double-click on its title bar in its new
    // place, heard off the main thread before the main thread renews the copy after the first
    // press: the second press waits for that copy.
    EXPECT_FALSE(tap.decideLeft(press({300, 35}, 1)));
    auto second = std::async(std::launch::async, [&] { return tap.decideLeft(press({300, 35}, 2)); });
    // The main thread is busy for a moment before its monitor renews the copy.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    tap.refreshSnapshot();
    EXPECT_TRUE(second.get()) << "the second press was decided on the copy from before the first";
    queue.runPending();
    EXPECT_EQ(frameOf(window), start);
}

TEST_F(ClickTapTest, AWindowOpenedSinceTheLastPressIsInTheCopyBeforeAnyPressOnIt) {
    input.leftOffMainThread = true;
    setTriggers([](Triggers& t) {
        t.titleBarOn = true;
        t.titleBarCommand = Command::leftHalf;
    });
    // Another application's window opens where no window was when the tap went on. The main
    // thread is then held up: no copy is renewed after the double-click's first press, and the
    // second is decided on the copy there is once its wait is over.
    const Rect opened{800, 500, 400, 300};
    const platform::WindowRef other = frontWindow(opened, "com.example.terminal", "Terminal");
    EXPECT_FALSE(tap.decideLeft(press({1000, 510}, 1)));
    EXPECT_TRUE(tap.decideLeft(press({1000, 510}, 2))) << "the copy did not have the window opened since the last press";
    queue.runPending();
    EXPECT_EQ(frameOf(other), leftHalf);
    // And one closed since is gone from it: a double-click where it was passes.
    desktop.closeWindow(other);
    EXPECT_FALSE(tap.decideLeft(press({1000, 510}, 1)));
    EXPECT_FALSE(tap.decideLeft(press({1000, 510}, 2)));
}

} // namespace
} // namespace fenro
