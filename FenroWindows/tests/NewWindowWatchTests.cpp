/*
 * Checks that NewWindowWatch reports the windows a watched process creates, and how it retries
 * when registering an observer is refused. The simulated desk decides whether a registration
 * succeeds and records the time of each attempt, while the simulated queue holds the retry timers.
 * Nothing waits in real time: a retry runs only when a test advances the queue. Reports arrive
 * through onWindow, which the shared scene sets to collect them in a list.
 */
#include "WindowScene.h"
#include "fenro/windows/NewWindowWatch.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

#include <memory>

using fenro::AppWindow;
using fenro::NewWindowWatch;
using platform::WindowKind;
using platform::WindowRef;
using platform::Pid;

namespace {

struct WatchScene : WindowScene {
    // Declared before watch because the watch is built on it, and because members are destroyed in
    // reverse order, so the queue outlives the watch.
    platform::SimMainQueue queue{clock};
    // Held by pointer so that a test can destroy the watch while the queue still has its timer.
    std::unique_ptr<NewWindowWatch> watch = std::make_unique<NewWindowWatch>(desk, queue);
    std::vector<AppWindow> reported;
    Pid app = desk.addApp("org.example.editor", "Editor");
    WatchScene() {
        // The callback captures this, so the scene has to stay where it was built.
        watch->onWindow = [this](const AppWindow& w) { reported.push_back(w); };
    }
};

} // namespace

TEST(NewWindowWatch, ReportsEveryWindowAWatchedProcessCreates) {
    WatchScene s;
    s.watch->watch(s.app, 5);
    // With no refusal set up, the registration succeeds inside the call, without the queue being
    // advanced.
    ASSERT_TRUE(s.watch->watching(s.app));
    const WindowRef first = s.desk.addWindow(s.app, {0, 0, 300, 200});
    s.desk.window(first).kind = WindowKind::dialog; // the kind does not matter here
    const WindowRef second = s.desk.addWindow(s.app, {10, 10, 300, 200});
    ASSERT_EQ(s.reported.size(), 2u);
    EXPECT_EQ(s.reported[0].ref, first);
    EXPECT_EQ(s.reported[0].pid, s.app);
    EXPECT_EQ(s.reported[1].ref, second);
}

TEST(NewWindowWatch, WatchingAgainOrWithoutTrustMakesNoAttemptAndSchedulesNothing) {
    WatchScene s;
    s.watch->watch(s.app, 5);
    s.watch->watch(s.app, 5);
    EXPECT_EQ(s.desk.observerAttempts(s.app).size(), 1u);
    EXPECT_EQ(s.desk.observerCount(s.app), 1u);
    EXPECT_EQ(s.queue.waiting(), 0u);

    const Pid other = s.desk.addApp("org.example.other");
    s.desk.setWindowManagerPresent(false);
    // A negative count refuses every attempt. Had watch tried at all, there would be a recorded
    // attempt and a waiting retry.
    s.desk.refuseObservers(other, -1);
    s.watch->watch(other, 5);
    EXPECT_TRUE(s.desk.observerAttempts(other).empty());
    EXPECT_EQ(s.queue.waiting(), 0u);
}

// The second argument of watch counts attempts, the first included: five tries half a second apart
// fall at 0, 0.5, 1.0, 1.5 and 2.0.
TEST(NewWindowWatch, RetriesARefusedRegistrationEveryHalfSecondWhileTriesRemain) {
    const struct {
        const char* what;
        int refusals;
        std::vector<double> attempts;
        bool watched;
    } cases[] = {
        {"refused once", 1, {0.0, 0.5}, true},
        {"refused always", -1, {0.0, 0.5, 1.0, 1.5, 2.0}, false},
    };
    for (const auto& c : cases) {
        WatchScene s;
        s.desk.refuseObservers(s.app, c.refusals);
        s.watch->watch(s.app, 5);
        // Runs well past the last try at 2.0, so a sixth attempt would show up.
        s.queue.advance(5.0);
        EXPECT_EQ(s.desk.observerAttempts(s.app), c.attempts) << c.what;
        EXPECT_EQ(s.watch->watching(s.app), c.watched) << c.what;
        EXPECT_EQ(s.queue.waiting(), 0u) << c.what;
    }
}

TEST(NewWindowWatch, UnwatchStopsReportsAndCancelsAPendingRetry) {
    WatchScene s;
    s.watch->watch(s.app, 5);
    s.watch->unwatch(s.app);
    EXPECT_EQ(s.desk.observerCount(s.app), 0u);
    s.desk.addWindow(s.app, {0, 0, 100, 100});
    EXPECT_TRUE(s.reported.empty());
    s.watch->watch(s.app, 5);
    s.desk.addWindow(s.app, {0, 0, 100, 100});
    EXPECT_EQ(s.reported.size(), 1u) << "watching again registers a new watch";

    // A retry scheduled before the unwatch must not watch the process again.
    const Pid late = s.desk.addApp("org.example.late");
    // Only the first attempt is refused, so a surviving retry would succeed and be noticed.
    s.desk.refuseObservers(late, 1);
    s.watch->watch(late, 5);
    s.watch->unwatch(late);
    s.queue.advance(2.5);
    EXPECT_FALSE(s.watch->watching(late));
    EXPECT_EQ(s.desk.observerAttempts(late).size(), 1u);

    // The same for unwatchAll.
    const Pid third = s.desk.addApp("org.example.third");
    s.desk.refuseObservers(third, 1);
    s.watch->watch(third, 5);
    s.watch->unwatchAll();
    s.queue.advance(2.5);
    EXPECT_FALSE(s.watch->watching(third));
    // This process was being watched again since the middle of the test, so unwatchAll ends live
    // watches as well as pending retries.
    EXPECT_FALSE(s.watch->watching(s.app));
}

TEST(NewWindowWatch, ARetryAfterTheWatchIsGoneDoesNothing) {
    WatchScene s;
    s.desk.refuseObservers(s.app, 1);
    s.watch->watch(s.app, 5);
    // The timer due at 0.5 stays behind in the queue and must cope with its watch being gone.
    s.watch.reset();
    s.queue.advance(1.0);
    EXPECT_EQ(s.desk.observerAttempts(s.app).size(), 1u);
    EXPECT_EQ(s.desk.observerCount(s.app), 0u);
}
