// Two-finger swipes over the shelf on the scripted desktop: when the scroll tap runs, which scrolls
// move which display's shelf and in which direction, and how a gesture ends.

#include "fenro/app/watchers/ShelfInput.h"

#include "fenro/app/shell/ModelController.h"

#include "ModelFixture.h"
#include "TestApp.h"
#include "fenro/controller/shelf/ShelfEngine.h"
#include "FakeShelfPort.h"
#include "platform/sim/SimDisplayLink.h"
#include "platform/sim/SimInput.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

using wendrix::Point;
using Mods = wendrix::Shortcut::Modifiers;
using ScrollTap = platform::InputSource::ScrollTap;

const Mods swipeKeys = Mods::control | Mods::option;

// The controller with a shelf of four windows on the main display (a second display without a
// shelf on request), a scripted mouse and keyboard, and the swipe input over them, switched on.
class ShelfInputTest : public test::ModelFixture {
protected:
    ShelfInputTest() : input(clock, &desktop) {
        arrangeServices = [this](FenroModel::Services& services) { services.displayLink = &link; };
    }
    void SetUp() override { launch(false); }
    void launch(bool twoDisplays) {
        if (twoDisplays) addSecondDisplay();
        auto& m = make();
        m.hooks.makeShelfPort = [this] { return port; };
        m.hooks.makeShelfWatchdog = [this] {
            return std::make_unique<ShelfWatchdog>(
                queue, ShelfWatchdog::Options{.checkEvery = 1e6, .stuckAfter = 1e9, .marker = {}, .end = [] {}});
        };
        m.start();
        for (int i = 0; i < 4; ++i) {
            ShelfWindow w;
            w.frame = {40.0 + 20 * i, 100, 500, 400};
            w.app = "org.example.app" + std::to_string(i);
            keys.push_back(port->add(w, 500 + i));
        }
        m.change([](FenroSettings& s) { s.shelf.displays.push_back("main"); });
        port->landWrites();
        ASSERT_TRUE(m.shelf());
        shelfInput.setModel(&m);
        shelfInput.setEnabled(true);
    }
    // A scroll `dt` seconds after the last event.
    bool scroll(double dx, double dy, double dt = 0.016, bool wheelStep = false) {
        clock.advance(platform::Clock::Seconds(dt));
        return input.scroll(dx, dy, wheelStep);
    }
    ShelfEngine& engine() { return *model->shelf(); }
    double offset() { return engine().currentOffset("main", clock.monotonic().count()); }
    wendrix::Rect placed(int key) { return engine().placements().at(key).frame.value_or(wendrix::Rect{}); }

    QApplication& app = testing::testApp();
    platform::SimDisplayLink link{queue};
    std::shared_ptr<FakeShelfPort> port = std::make_shared<FakeShelfPort>();
    std::vector<int> keys;
    platform::SimInput input;
    ShelfInput shelfInput{ShelfInput::Services{input, queue, clock}};
};

TEST_F(ShelfInputTest, OnlyTheSwipeKeysExactlyWithAShelfRunningAndShortcutsOnMakeATap) {
    struct Case {
        const char* what;
        Mods keys;
        bool paused;
        bool tap;
    };
    const Case cases[] = {
        {"the swipe keys", swipeKeys, false, true},
        {"with shift as well", swipeKeys | Mods::shift, false, false},
        {"control alone", Mods::control, false, false},
        {"the swipe keys while paused", swipeKeys, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model->setPaused(c.paused);
        input.setModifiers(c.keys);
        EXPECT_EQ(shelfInput.held(), c.tap);
        EXPECT_EQ(input.scrollTap(), c.tap ? ScrollTap::taking : ScrollTap::none);
        if (c.tap) {
            EXPECT_EQ(input.scrollTapKeys(), swipeKeys);
        }
        input.setModifiers({});
        EXPECT_EQ(input.scrollTap(), ScrollTap::none) << "gone with the keys";
    }
    model->setPaused(false);

    // Other swipe keys in the settings.
    model->change([](FenroSettings& s) { s.shelf.swipeKeys = Mods::command | Mods::shift; });
    input.setModifiers(swipeKeys);
    EXPECT_FALSE(shelfInput.held());
    input.setModifiers(Mods::command | Mods::shift);
    EXPECT_EQ(input.scrollTap(), ScrollTap::taking);
    EXPECT_EQ(input.scrollTapKeys(), Mods::command | Mods::shift);
}

TEST_F(ShelfInputTest, TheShelfFollowsTheFingersAndTheScrollsAreTaken) {
    input.moveTo({700, 400});
    const double before = offset();
    const wendrix::Rect first = placed(keys[1]);
    input.setModifiers(swipeKeys);
    EXPECT_FALSE(scroll(-3, 0)) << "taken, though the swipe has not started yet";
    EXPECT_FALSE(scroll(-2, 0.5));
    EXPECT_TRUE(shelfInput.swipe().engaged);
    EXPECT_EQ(shelfInput.display(), "main");
    EXPECT_DOUBLE_EQ(offset(), before + 5) << "fingers to the left: the shelf scrolls on";
    EXPECT_DOUBLE_EQ(placed(keys[1]).x, first.x - 5) << "and its windows move left with them";
    EXPECT_FALSE(scroll(-10, 0));
    EXPECT_DOUBLE_EQ(offset(), before + 15);
    EXPECT_TRUE(input.passed().empty()) << "nothing reached the application under the pointer";

    // Without the keys the scrolls go to the application and the shelf stays where it is.
    input.setModifiers({});
    const double settled = engine().state().sets.at("main").current().offset;
    EXPECT_TRUE(scroll(-10, 0));
    EXPECT_EQ(engine().state().sets.at("main").current().offset, settled);
    EXPECT_EQ(input.passed().size(), 1u);
}

TEST_F(ShelfInputTest, AMostlyVerticalScrollIsTakenAndScrollsNothing) {
    input.setModifiers(swipeKeys);
    const double before = offset();
    EXPECT_FALSE(scroll(1, 3));
    EXPECT_FALSE(scroll(0, 2));
    EXPECT_FALSE(scroll(20, 0));
    EXPECT_TRUE(shelfInput.swipe().vertical);
    EXPECT_DOUBLE_EQ(offset(), before);
    EXPECT_TRUE(engine().held().empty());
    EXPECT_TRUE(input.passed().empty());
}

TEST_F(ShelfInputTest, AGestureEndsWhenTheKeysChangeOrNoScrollFollows) {
    // Released keys: the velocity of the last tenth of a second, measured at the release.
    input.setModifiers(swipeKeys);
    scroll(-4, 0, 0.5);  // engages: one step of 4
    scroll(-6, 0, 0.2);  // outside the last tenth of a second at the release
    scroll(-6, 0, 0.05);
    scroll(-6, 0, 0.05);
    ASSERT_TRUE(engine().held().contains("main"));
    clock.advance(platform::Clock::Seconds(0.02));
    input.setModifiers(Mods::control);
    EXPECT_FALSE(shelfInput.held());
    EXPECT_EQ(input.scrollTap(), ScrollTap::none);
    EXPECT_FALSE(shelfInput.display());
    EXPECT_EQ(shelfInput.swipe(), ShelfSwipe{});
    EXPECT_FALSE(engine().held().contains("main")) << "handed to the spring";
    const double expected = 12 / (0.05 + 0.02 + 1.0 / 120);
    ASSERT_TRUE(engine().glides().contains("main"));
    EXPECT_NEAR(engine().glides().at("main").velocity, expected, 1e-6);

    // No scroll for a tenth of a second: the gesture ends and the next one starts afresh.
    queue.advance(1);
    input.setModifiers(swipeKeys);
    scroll(-8, 0);
    ASSERT_TRUE(engine().held().contains("main"));
    queue.advance(ShelfInput::gestureEnd - 0.01);
    EXPECT_TRUE(engine().held().contains("main")) << "not yet";
    scroll(-8, 0, 0);
    queue.advance(ShelfInput::gestureEnd - 0.01);
    EXPECT_TRUE(engine().held().contains("main")) << "each scroll starts the wait again";
    queue.advance(0.02);
    EXPECT_FALSE(engine().held().contains("main"));
    EXPECT_FALSE(shelfInput.swipe().engaged);
    EXPECT_TRUE(shelfInput.held()) << "the keys are still held";
    EXPECT_EQ(input.scrollTap(), ScrollTap::taking);
}

// The desktop says nothing when the fingers leave the pad: the wait after the last scroll ends
// the gesture, and the spring gets the velocity the gesture had at that scroll, so a flick carries
// on.
TEST_F(ShelfInputTest, AGestureEndedByTheWaitHandsOnTheVelocityOfItsLastScroll) {
    input.setModifiers(swipeKeys);
    scroll(-4, 0, 0.5);  // engages: one step of 4
    scroll(-6, 0, 0.02);
    scroll(-6, 0, 0.02);
    scroll(-6, 0, 0.02);
    ASSERT_TRUE(engine().held().contains("main"));
    queue.advance(ShelfInput::gestureEnd + 0.001);
    EXPECT_FALSE(engine().held().contains("main")) << "ended by the wait";
    EXPECT_TRUE(shelfInput.held()) << "with the keys still down";
    const double expected = 22 / (0.06 + 1.0 / 120);
    ASSERT_TRUE(engine().glides().contains("main"));
    EXPECT_NEAR(engine().glides().at("main").velocity, expected, 1e-6);
}

// A wheel turned slowly, step by step, with the keys held: its steps are one gesture however far
// apart they come, and the shelf settles a column on when the keys are let go. Scrolls from a pad
// as far apart are gestures of their own, each too small to leave the column.
TEST_F(ShelfInputTest, AWheelsStepsAreOneGestureUntilTheKeysAreLetGo) {
    for (const bool wheel : {false, true}) {
        SCOPED_TRACE(wheel ? "wheel steps" : "scrolls on a pad");
        const double before = engine().state().sets.at("main").current().offset;
        input.setModifiers(swipeKeys);
        for (int i = 0; i < 100; ++i) {
            queue.advance(0.3);
            EXPECT_FALSE(scroll(-5, 0, 0, wheel));
        }
        queue.advance(0.3);
        EXPECT_EQ(engine().held().contains("main"), wheel) << "the steps held till the keys go";
        if (wheel) EXPECT_DOUBLE_EQ(offset(), before + 500);
        input.setModifiers({});
        queue.advance(5);
        const double after = engine().state().sets.at("main").current().offset;
        if (wheel) {
            EXPECT_GT(after, before) << "a column on";
            EXPECT_DOUBLE_EQ(offset(), after) << "settled there";
        } else {
            EXPECT_DOUBLE_EQ(after, before) << "each small gesture sprang back";
        }
    }
}

TEST_F(ShelfInputTest, SwitchingOffWhileTheKeysAreHeldEndsTheGestureAndRemovesTheTap) {
    input.setModifiers(swipeKeys);
    scroll(-10, 0);
    ASSERT_TRUE(engine().held().contains("main"));
    // What the application does when shortcuts are paused.
    model->setPaused(true);
    shelfInput.setEnabled(false);
    EXPECT_FALSE(shelfInput.enabled());
    EXPECT_FALSE(shelfInput.held());
    EXPECT_EQ(input.scrollTap(), ScrollTap::none);
    EXPECT_FALSE(engine().held().contains("main"));
    EXPECT_EQ(input.monitorCount(), 0u);
    EXPECT_TRUE(scroll(-10, 0));
    input.setModifiers({});
    input.setModifiers(swipeKeys);
    EXPECT_EQ(input.scrollTap(), ScrollTap::none) << "nothing listens to the keys";
}

TEST_F(ShelfInputTest, ARefusedOrMissingTapLeavesEveryScrollToTheApplication) {
    // Only listening: the shelf scrolls, and the application scrolls too.
    input.scrollTapAnswer = ScrollTap::listening;
    input.setModifiers(swipeKeys);
    EXPECT_TRUE(shelfInput.listenOnly());
    const double before = offset();
    EXPECT_TRUE(scroll(-10, 0));
    EXPECT_DOUBLE_EQ(offset(), before + 10);
    EXPECT_EQ(input.passed().size(), 1u);
    input.setModifiers({});

    // No tap at all: said once per press, and tried again at the next.
    input.scrollTapAnswer = ScrollTap::none;
    takeLines();
    input.setModifiers(swipeKeys);
    EXPECT_EQ(count("shelf swipe tap not created"), 1);
    EXPECT_TRUE(shelfInput.held()) << "the keys are still followed";
    input.setModifiers({});
    input.scrollTapAnswer = ScrollTap::taking;
    input.setModifiers(swipeKeys);
    EXPECT_EQ(input.scrollTap(), ScrollTap::taking);
    EXPECT_FALSE(shelfInput.listenOnly());
}

// What the application delegate switches the input by.
TEST_F(ShelfInputTest, TheControllerTellsWhetherAShelfRuns) {
    ModelController controller(*model);
    std::vector<bool> runs;
    const auto watch = controller.watchShelf([&](bool on) { runs.push_back(on); });
    model->change([](FenroSettings& s) { s.shelf.displays.clear(); });
    port->landWrites();
    model->change([](FenroSettings& s) { s.shelf.displays.push_back("main"); });
    EXPECT_EQ(runs, (std::vector<bool>{true, false, true}));
}

class ShelfInputTwoDisplays : public ShelfInputTest {
protected:
    void SetUp() override { launch(true); }
};

TEST_F(ShelfInputTwoDisplays, AGestureOverADisplayWithoutAShelfScrollsNothingUntilItReachesOne) {
    input.moveTo({2000, 400});
    input.setModifiers(swipeKeys);
    const double before = offset();
    EXPECT_FALSE(scroll(-10, 0)) << "taken all the same";
    EXPECT_FALSE(shelfInput.display());
    EXPECT_TRUE(engine().held().empty());
    input.moveTo({700, 400});
    EXPECT_FALSE(scroll(-10, 0));
    EXPECT_EQ(shelfInput.display(), "main");
    EXPECT_DOUBLE_EQ(offset(), before + 10) << "the swipe starts on the display with the shelf";
    // Once chosen, the display stays for the gesture.
    input.moveTo({2000, 400});
    scroll(-5, 0);
    EXPECT_DOUBLE_EQ(offset(), before + 15);
}

} // namespace
} // namespace fenro
