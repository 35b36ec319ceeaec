// Commands whose window writes the window manager answers late, out of order or never: the
// program goes on in the meantime, and each command ends once its answers are in (or its time
// limit passed).
#include "ModelFixture.h"

#include "fenro/windows/WindowMover.h"

#include <algorithm>
#include <deque>

namespace fenro::test {
namespace {

// Eight applications' windows on the scene's screen, the first one's application in front.
std::vector<platform::WindowRef> eightWindows(ModelScene& scene) {
    std::vector<platform::WindowRef> windows;
    platform::Pid first = 0;
    for (int i = 0; i < 8; ++i) {
        const auto app = scene.desktop.addApp("app" + std::to_string(i), "App " + std::to_string(i));
        windows.push_back(scene.desktop.addWindow(app, {100.0 + 20 * i, 100.0 + 20 * i, 400, 300}));
        scene.desktop.launch(app);
        if (i == 0) first = app;
    }
    scene.desktop.activate(first);
    return windows;
}

// What a scene ends with when every write lands at once: the windows' frames and the log.
struct AtOnce {
    std::vector<wendrix::Rect> frames;
    std::vector<std::string> lines;
};

AtOnce atOnce(const std::function<std::vector<platform::WindowRef>(ModelScene&)>& windows,
              const std::function<void(FenroModel&)>& commands) {
    ModelScene scene;
    scene.keepLog();
    scene.make();
    const auto made = windows(scene);
    scene.lines.clear();
    commands(*scene.model);
    AtOnce result;
    for (const auto w : made) result.frames.push_back(scene.desktop.window(w).frame);
    result.lines = scene.lines;
    return result;
}

class LateWrites : public ModelFixture {
protected:
    LateWrites() { desktop.holdAnswers(); }
};

TEST_F(LateWrites, ATileWhoseWritesLandLateAndOutOfOrderEndsWithEveryFrameAsIfTheyHadLandedAtOnce) {
    const auto expected = atOnce(eightWindows, [](FenroModel& m) { m.run({Command::tileAll}); });
    make();
    const auto windows = eightWindows(*this);
    lines.clear();

    model->run({Command::tileAll});
    ASSERT_EQ(desktop.answersWaiting(), 8u) << "every window's write goes out at once";
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("tileAll"); }))
        << "nothing is recorded before the writes land";

    // Back to front, with time passing between them but within the bound.
    while (desktop.answersWaiting() > 0) {
        queue.advance(0.1);
        desktop.answer(desktop.answersWaiting() - 1);
    }
    for (std::size_t i = 0; i < windows.size(); ++i) EXPECT_EQ(frameOf(windows[i]), expected.frames[i]) << "window " << i;
    EXPECT_EQ(count("tileAll: 8 windows"), 1);
    EXPECT_EQ(lines, expected.lines);
    EXPECT_EQ(model->commands().batch().keys().size(), 8u);
}

TEST_F(LateWrites, ATileWhoseWritesAreNeverAnsweredEndsWhenTheBoundPassesWithTheFramesTheWindowsHave) {
    make();
    const auto windows = eightWindows(*this);
    std::vector<wendrix::Rect> before;
    for (const auto w : windows) before.push_back(frameOf(w));
    lines.clear();

    std::vector<Intent::Outcome> outcomes;
    model->run({Command::tileAll}, [&](const Intent::Outcome& outcome) { outcomes.push_back(outcome); });
    const std::string ended = "tileAll: 8 windows: the window manager did not answer";
    queue.advance(WindowMover::commandBound - 0.1);
    EXPECT_EQ(count(ended), 0) << "still within the bound";
    EXPECT_TRUE(outcomes.empty());
    queue.advance(0.2);
    EXPECT_EQ(count(ended), 1) << "ended once the bound passed";
    EXPECT_EQ(outcomes, std::vector<Intent::Outcome>{Intent::Outcome::noAnswer()});
    const auto unanswered = std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& l) { return l.starts_with("no answer in time for a write"); });
    EXPECT_EQ(unanswered, 8);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(frameOf(windows[i]), before[i]);
        // What restore would bring back is where each window was found after the bound.
        EXPECT_EQ(model->commands().book().placed(AppWindow{windows[i], 0}), std::optional<wendrix::Rect>(before[i]));
    }
    // A late answer after the bound tells nothing more, and the placements it would have moved
    // on write nothing more: the next command on those windows may have begun.
    const auto writes = desktop.writes().size();
    desktop.answerAll();
    EXPECT_EQ(count(ended), 1);
    EXPECT_EQ(outcomes.size(), 1u) << "told once";
    EXPECT_EQ(desktop.writes().size(), writes);
}

TEST_F(LateWrites, AnAnswerWaitingWhenTheMainThreadComesBackFromAStallPastTheBoundIsTaken) {
    make();
    const auto window = frontWindow(start);
    lines.clear();
    model->run({Command::leftHalf});
    ASSERT_EQ(desktop.answersWaiting(), 1u);

    // The main thread is held up past the bound (a long paint on a loaded machine), and the window
    // manager's answer comes in after the bound's time but before the main thread runs again:
    // when it does, the timer and the answer are both due.
    clock.advance(platform::Clock::Seconds(WindowMover::commandBound + 0.5));
    queue.post([this] { desktop.answer(0); });
    queue.runPending();

    EXPECT_EQ(count("no answer in time for a write to window " + std::to_string(window.id)), 0);
    EXPECT_EQ(frameOf(window), leftHalf);
    EXPECT_EQ(model->commands().book().placed(AppWindow{window, pid}), std::optional<wendrix::Rect>(leftHalf))
        << "what restore and a press again start from is where the window manager put the window";
    EXPECT_EQ(model->commands().book().before(AppWindow{window, pid}), std::optional<wendrix::Rect>(start));
}

TEST_F(LateWrites, APressAgainWhileTheFirstWriteIsOutWaitsForItAndStartsFromWhereItLeftTheWindow) {
    // Two presses of the left half landing at once: the second one is a press again.
    const auto reference = atOnce(
        [](ModelScene& scene) {
            const auto app = scene.desktop.addApp("com.example.editor", "Editor");
            const auto w = scene.desktop.addWindow(app, start);
            scene.desktop.launch(app);
            scene.desktop.activate(app);
            return std::vector<platform::WindowRef>{w};
        },
        [](FenroModel& m) {
            m.change([](FenroSettings& s) { s.layout.pressAgain = PressAgain::cycleSizes; });
            m.run({Command::leftHalf});
            m.run({Command::leftHalf});
        });
    const wendrix::Rect twice = reference.frames[0];
    ASSERT_NE(twice, leftHalf) << "a press again moves on";

    make();
    model->change([](FenroSettings& s) { s.layout.pressAgain = PressAgain::cycleSizes; });
    const auto window = frontWindow(start);
    lines.clear();
    // Each press's asker hears of it once its own writes have landed, the second after both.
    std::vector<std::pair<int, Intent::Outcome>> told;
    model->run({Command::leftHalf}, [&](const Intent::Outcome& outcome) { told.emplace_back(1, outcome); });
    model->run({Command::leftHalf}, [&](const Intent::Outcome& outcome) { told.emplace_back(2, outcome); });
    ASSERT_EQ(desktop.answersWaiting(), 1u) << "the second press waits for the first one's write";
    EXPECT_TRUE(told.empty());
    desktop.answer(0);
    EXPECT_EQ(frameOf(window), leftHalf);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::make_pair(1, Intent::Outcome::placed({leftHalf})));
    ASSERT_EQ(desktop.answersWaiting(), 1u) << "then it runs from where the first one left the window";
    desktop.answer(0);
    EXPECT_EQ(frameOf(window), twice);
    ASSERT_EQ(told.size(), 2u) << "the second asker hears of it once both have landed";
    EXPECT_EQ(told[1], std::make_pair(2, Intent::Outcome::placed({twice})));
    EXPECT_EQ(lines, reference.lines);
}

TEST_F(LateWrites, ALayoutOfYoursOnAWindowWithAWriteOutWaitsForIt) {
    make();
    const auto window = frontWindow(start);
    model->run({Command::rightHalf});
    model->commands().runLayoutOfYoursOnWindow(quarterLayout(), window, pid, 0, true);
    ASSERT_EQ(desktop.answersWaiting(), 1u) << "the layout waits for the half's write";
    desktop.answer(0);
    EXPECT_EQ(frameOf(window), (wendrix::Rect{720, 25, 720, 875}));
    ASSERT_EQ(desktop.answersWaiting(), 1u);
    desktop.answer(0);
    EXPECT_EQ(frameOf(window), topLeft);
    // Restore still goes back to where the window was before the first of the two.
    EXPECT_EQ(model->commands().book().before(AppWindow{window, pid}), std::optional<wendrix::Rect>(start));
}

TEST_F(LateWrites, CommandsOnDifferentWindowsRunSideBySide) {
    make();
    const auto windows = eightWindows(*this);
    model->commands().runOnWindow(Command::leftHalf, windows[1], desktop.window(windows[1]).pid);
    model->commands().runOnWindow(Command::rightHalf, windows[2], desktop.window(windows[2]).pid);
    EXPECT_EQ(desktop.answersWaiting(), 2u);
    desktop.answer(1);
    EXPECT_EQ(frameOf(windows[2]), (wendrix::Rect{720, 25, 720, 875}));
    EXPECT_EQ(frameOf(windows[1]), (wendrix::Rect{120, 120, 400, 300})) << "its write is still out";
    desktop.answer(0);
    EXPECT_EQ(frameOf(windows[1]), leftHalf);
}

} // namespace
} // namespace fenro::test
