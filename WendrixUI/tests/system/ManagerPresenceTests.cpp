/*
 * Checks the watch on whether a window manager is present. The answer comes from a check function,
 * or from the desktop if none is given, and is read at construction, on refresh(), on the
 * desktop's notice, and by a poll that runs while it is missing. A change goes to onChange as lost
 * or landed and to onPresent as a bool, and presence is noted in the defaults so that
 * lostSinceSeen() can report a loss once. The queue runs on a simulated clock, so time passes only
 * through advance().
 */
#include "wendrix/system/ManagerPresence.h"

#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

using platform::SimDefaults;
using platform::SimDesktop;
using platform::SimMainQueue;
using wendrix::GrantWatch;
using wendrix::ManagerPresence;
using Change = GrantWatch::Change;

namespace {

// The clock comes first because the queue and the desktop both use it and must not outlive it.
struct PresenceTest : ::testing::Test {
    platform::SimClock clock;
    SimMainQueue queue{clock};
    SimDesktop desktop{&clock};
    SimDefaults defaults;
    std::vector<Change> changes;
    std::vector<bool> published;
    int checks = 0;

    // onChange is set after construction, but the counter already includes the check made while
    // constructing. The pointer lets a test end the monitor early.
    std::unique_ptr<ManagerPresence> make() {
        auto m = std::make_unique<ManagerPresence>(
            desktop, queue,
            [this] {
                ++checks;
                return desktop.windowManagerPresent();
            },
            &defaults);
        m->onChange = [this](Change c) { changes.push_back(c); };
        return m;
    }
    // No value means the key was never written or was removed, which differs from a stored false.
    std::optional<bool> seen() { return defaults.boolean("grant.accessibility.seen"); }
};

} // namespace

TEST_F(PresenceTest, LosingAndRegainingTheWindowManagerOnTheNoticeAndThePoll) {
    auto monitor = make();
    auto subscription = monitor->onPresent([this](bool g) { published.push_back(g); });
    EXPECT_TRUE(monitor->present());
    EXPECT_FALSE(monitor->polling()) << "present at construction: no timer";
    EXPECT_EQ(seen(), true);
    EXPECT_EQ(queue.waiting(), 0u);

    // Removed so that a later write can be told from the one made at construction.
    defaults.remove("grant.accessibility.seen");
    desktop.setWindowManagerPresent(false); // sends the window manager notice
    EXPECT_FALSE(monitor->present()) << "the notice brings the answer at once";
    EXPECT_EQ(changes, std::vector<Change>{Change::lost});
    EXPECT_TRUE(monitor->polling());

    checks = 0;
    // The poll fires at 1, 2 and 3 seconds, which makes three checks.
    queue.advance(3.0);
    EXPECT_EQ(checks, 3) << "one check a second while missing";
    EXPECT_EQ(seen(), std::nullopt) << "a missing window manager writes nothing";

    desktop.setWindowManagerPresent(true);
    EXPECT_TRUE(monitor->present());
    EXPECT_EQ(changes, (std::vector<Change>{Change::lost, Change::landed}));
    EXPECT_FALSE(monitor->polling());
    EXPECT_EQ(seen(), true);
    EXPECT_EQ(queue.waiting(), 0u) << "the poll was cancelled, not left to run";

    checks = 0;
    queue.advance(10);
    EXPECT_EQ(checks, 0) << "no periodic work while one answers";
    // Subscribing did not send the current answer, or a leading true would stand here.
    EXPECT_EQ(published, (std::vector<bool>{false, true}));
}

TEST_F(PresenceTest, RefreshesWithTheSameAnswerTellNobody) {
    desktop.setWindowManagerPresent(false);
    auto monitor = make();
    auto subscription = monitor->onPresent([this](bool g) { published.push_back(g); });
    EXPECT_TRUE(monitor->polling()) << "built while missing: polls at once";
    monitor->refresh();
    monitor->refresh();
    queue.advance(2);
    EXPECT_TRUE(changes.empty()) << "the state read at construction is no change";
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(queue.waiting(), 1u) << "refreshing never doubles the poll";
}

// The desktop's notice is the only news: no command, no tick while one answers reads it again.
TEST_F(PresenceTest, EachNoticeChecksOnceAndNothingElseDoes) {
    auto monitor = make();
    desktop.setWindowManagerPresent(false);
    desktop.setWindowManagerPresent(true); // two notices, each checked at once
    // One check at construction and one for each of the two notices. The loss starts the poll, but
    // no time passes before presence ends it.
    EXPECT_EQ(checks, 3) << "construction and one check per notice";
    EXPECT_EQ(changes, (std::vector<Change>{Change::lost, Change::landed}));
    queue.advance(10);
    EXPECT_EQ(checks, 3);
}

TEST_F(PresenceTest, LostSinceSeenIsTrueOncePerLoss) {
    auto monitor = make();
    EXPECT_FALSE(monitor->lostSinceSeen());
    desktop.setWindowManagerPresent(false);
    // Asking uses the loss up, so the next call says false. Presence has to be noted again before
    // another loss counts.
    EXPECT_TRUE(monitor->lostSinceSeen());
    EXPECT_FALSE(monitor->lostSinceSeen());
    desktop.setWindowManagerPresent(true);
    EXPECT_FALSE(monitor->lostSinceSeen());
    desktop.setWindowManagerPresent(false);
    EXPECT_TRUE(monitor->lostSinceSeen()) << "present again, then lost again";

    // Without defaults there is no record of an earlier presence, so even a missing window manager
    // is not reported as lost.
    ManagerPresence noMemory(desktop, queue);
    EXPECT_FALSE(noMemory.lostSinceSeen());
}

TEST_F(PresenceTest, AGoneMonitorIsNeverCheckedAgain) {
    desktop.setWindowManagerPresent(false);
    auto monitor = make();
    desktop.setWindowManagerPresent(true);
    monitor.reset();
    // Reset because construction and the notice have already been counted; from here a check could
    // only come from the monitor that is gone.
    checks = 0;
    queue.advance(5);
    EXPECT_EQ(checks, 0);
    desktop.setWindowManagerPresent(false);
    queue.advance(1);
    EXPECT_EQ(checks, 0) << "its notice registration went with it";
}

TEST_F(PresenceTest, WithoutACheckTheDesktopAnswers) {
    desktop.setWindowManagerPresent(false);
    // Neither a check nor defaults are passed, so present() and polling() follow the desktop's own
    // answer.
    ManagerPresence absent(desktop, queue);
    EXPECT_FALSE(absent.present());
    EXPECT_TRUE(absent.polling());
    desktop.setWindowManagerPresent(true);
    EXPECT_TRUE(absent.present()) << "the notice brings the new answer";
    EXPECT_FALSE(absent.polling());
}
