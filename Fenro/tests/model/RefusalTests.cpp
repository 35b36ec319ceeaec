#include "ModelFixture.h"

namespace fenro::test {
namespace {

using Refusals = ModelFixture;

TEST_F(Refusals, NoWindowManagerAsksFirstThenToastsAtMostEveryTenSeconds) {
    auto& m = make();
    frontWindow({100, 100, 400, 300});
    desktop.setWindowManagerPresent(false);

    m.run({Command::leftHalf});
    EXPECT_EQ(accessAsks, 1);
    EXPECT_EQ(desktop.beeps, 0);
    EXPECT_EQ(count("refused: no window manager moves windows"), 1);

    m.run({Command::leftHalf});
    EXPECT_EQ(desktop.beeps, 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].symbol, "lock.fill");
    EXPECT_EQ(toasts[0].text, "Fenro can't move windows yet. Click its tray icon to see what it needs.");

    clock.advance(platform::Clock::Seconds(9));
    m.run({Command::leftHalf});
    EXPECT_EQ(desktop.beeps, 2);
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_EQ(count("refused: no window manager moves windows"), 3);
    EXPECT_EQ(accessAsks, 1);

    clock.advance(platform::Clock::Seconds(2));
    m.change([](FenroSettings& s) { s.layout.explainRefusals = false; });
    m.refuseNoAccess();
    EXPECT_EQ(toasts.size(), 2u) << "the access toast does not depend on explained refusals";
}

TEST_F(Refusals, FullScreenIsReportedAtMostEveryTenSeconds) {
    auto& m = make();
    m.refuseFullScreen(wendrix::Rect{0, 0, 100, 100});
    clock.advance(platform::Clock::Seconds(3));
    m.refuseFullScreen(std::nullopt);
    EXPECT_EQ(count("refused: full screen"), 1);
    EXPECT_EQ(desktop.beeps, 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].frame, (wendrix::Rect{0, 0, 100, 100}));

    clock.advance(platform::Clock::Seconds(9));
    m.refuseFullScreen(std::nullopt);
    EXPECT_EQ(count("refused: full screen"), 2);
    EXPECT_EQ(desktop.beeps, 2);
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1].frame, (wendrix::Rect{0, 25, 1440, 875})) << "no frame: the screen under the pointer";
}

TEST_F(Refusals, ToastsNeedARefusalAndExplainedRefusals) {
    auto& m = make();
    m.refuse("no frame", Command::leftHalf, std::nullopt, std::nullopt);
    EXPECT_EQ(count("refused: no frame (leftHalf)"), 1);
    EXPECT_TRUE(toasts.empty());

    m.refuse("ignored app", std::nullopt, Refusal::ignored("Editor"), wendrix::Rect{1, 2, 3, 4});
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "Editor is on your ignore list");
    EXPECT_EQ(count("refused: ignored app"), 1);

    m.change([](FenroSettings& s) { s.layout.explainRefusals = false; });
    m.refuse("ignored app", std::nullopt, Refusal::ignored("Editor"), std::nullopt);
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_EQ(desktop.beeps, 3);
}

TEST_F(Refusals, TheToastWithoutAFrameGoesToTheScreenUnderThePointer) {
    desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "a", "A"},
                        platform::Screen{{1440, 0, 1920, 1080}, {1440, 0, 1920, 1040}, 0, "b", "B"}});
    auto& m = make();
    desktop.setPointer(wendrix::Point{2000, 500});
    EXPECT_EQ(m.pointerScreenArea(), (wendrix::Rect{1440, 0, 1920, 1040}));
    desktop.setPointer(wendrix::Point{-50, -50});
    EXPECT_EQ(m.pointerScreenArea(), (wendrix::Rect{0, 25, 1440, 875}));
    desktop.setScreens({});
    EXPECT_EQ(m.pointerScreenArea(), wendrix::Rect{});
}

} // namespace
} // namespace fenro::test
