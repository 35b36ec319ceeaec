/*
 * Tests how a PermissionMonitor notices that a permission was lost or regained, and whom it tells.
 * The clock, main queue, desktop and stored defaults are simulated, so time passes only when a
 * test advances the queue. A change on the desktop sends a notice, the notice schedules a check
 * 0.4 s later, and a check that finds a new answer reaches both onChange and the onGranted
 * subscribers. While the permission is missing, a one-second poll runs as well.
 */
#include "wendrix/system/PermissionMonitor.h"

#include "wendrix/system/Links.h"

#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimDesktopCalls.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

using platform::SimDefaults;
using platform::SimDesktop;
using platform::SimMainQueue;
using wendrix::GrantWatch;
using wendrix::Permission;
using wendrix::PermissionMonitor;
using Change = GrantWatch::Change;

namespace {

// The queue and the desktop are built from the clock, so it has to be declared before them. Tests
// keep their monitors as locals, which are destroyed before the fixture members they refer to.
struct MonitorTest : ::testing::Test {
    platform::SimClock clock;
    SimMainQueue queue{clock};
    SimDesktop desktop{&clock};
    SimDefaults defaults;
    std::vector<Change> changes;
    std::vector<bool> published;
    int checks = 0;

    std::unique_ptr<PermissionMonitor> make(const Permission& permission = Permission::accessibility()) {
        auto m = std::make_unique<PermissionMonitor>(
            permission, desktop, queue,
            [this] {
                ++checks;
                return desktop.windowManagerPresent();
            },
            &defaults);
        // The handler is attached only after construction, so the monitor's first reading cannot
        // arrive in changes; checks does count it.
        m->onChange = [this](Change c) { changes.push_back(c); };
        return m;
    }
    std::optional<bool> seen() { return defaults.boolean("grant.accessibility.seen"); }
};

} // namespace

TEST_F(MonitorTest, LosingAndRegainingTrustOnTheNoticeAndThePoll) {
    auto monitor = make();
    auto subscription = monitor->onGranted([this](bool g) { published.push_back(g); });
    EXPECT_TRUE(monitor->granted());
    EXPECT_FALSE(monitor->polling()) << "granted at construction: no timer";
    EXPECT_EQ(seen(), true);
    EXPECT_EQ(queue.waiting(), 0u);

    // With the flag from construction removed, a later nullopt proves that the loss wrote nothing,
    // and a later true that regaining trust stored it again.
    defaults.remove("grant.accessibility.seen");
    desktop.setWindowManagerPresent(false); // sends the trust-change notice
    queue.advance(0.39);
    EXPECT_TRUE(monitor->granted()) << "the check waits 0.4 s after the notice";
    queue.advance(0.01);
    EXPECT_FALSE(monitor->granted());
    EXPECT_EQ(changes, std::vector<Change>{Change::lost});
    EXPECT_TRUE(monitor->polling());

    checks = 0;
    // The loss was found at 0.4 s, so the polls up to 3.4 s fall at 1.4, 2.4 and 3.4.
    queue.advance(3.0);
    EXPECT_EQ(checks, 3) << "one check a second while missing";
    EXPECT_EQ(seen(), std::nullopt) << "a missing permission writes nothing";

    desktop.setWindowManagerPresent(true);
    // The notice's check falls due at 3.8 s, ahead of the next poll at 4.4 s, so the notice brings
    // the news here.
    queue.advance(0.4);
    EXPECT_TRUE(monitor->granted());
    EXPECT_EQ(changes, (std::vector<Change>{Change::lost, Change::landed}));
    EXPECT_FALSE(monitor->polling());
    EXPECT_EQ(seen(), true);
    EXPECT_EQ(queue.waiting(), 0u) << "the poll was cancelled, not left to run";

    checks = 0;
    queue.advance(10);
    EXPECT_EQ(checks, 0) << "no periodic work while granted";
    EXPECT_EQ(published, (std::vector<bool>{false, true}));
}

TEST_F(MonitorTest, RefreshesWithTheSameAnswerTellNobody) {
    desktop.setWindowManagerPresent(false);
    // The notice went out before the monitor existed, so the one job waiting at the end is the
    // poll.
    auto monitor = make();
    auto subscription = monitor->onGranted([this](bool g) { published.push_back(g); });
    EXPECT_TRUE(monitor->polling()) << "built while missing: polls at once";
    monitor->refresh();
    monitor->refresh();
    queue.advance(2);
    EXPECT_TRUE(changes.empty()) << "the state read at construction is no change";
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(queue.waiting(), 1u) << "refreshing never doubles the poll";
}

TEST_F(MonitorTest, EveryNoticeSchedulesItsOwnCheck) {
    auto monitor = make();
    desktop.setWindowManagerPresent(false);
    desktop.setWindowManagerPresent(true); // two notices, each with its own delayed check
    // Both checks run after the permission is back, so each finds the answer unchanged and no loss
    // is reported.
    queue.advance(0.4);
    EXPECT_EQ(checks, 3) << "construction and one check per notice";
    EXPECT_TRUE(changes.empty());
}

// The queue is never advanced here, so no delayed check or poll has run: the answers do not depend
// on them.
TEST_F(MonitorTest, LostSinceSeenIsTrueOncePerLoss) {
    auto monitor = make();
    EXPECT_FALSE(monitor->lostSinceSeen());
    desktop.setWindowManagerPresent(false);
    EXPECT_TRUE(monitor->lostSinceSeen());
    EXPECT_FALSE(monitor->lostSinceSeen());
    desktop.setWindowManagerPresent(true);
    EXPECT_FALSE(monitor->lostSinceSeen());
    desktop.setWindowManagerPresent(false);
    EXPECT_TRUE(monitor->lostSinceSeen()) << "granted again, then lost again";

    PermissionMonitor noMemory(Permission::accessibility(), desktop, queue);
    EXPECT_FALSE(noMemory.lostSinceSeen());
}

TEST_F(MonitorTest, AGoneMonitorIsNeverCheckedAgain) {
    desktop.setWindowManagerPresent(false);
    auto monitor = make();
    desktop.setWindowManagerPresent(true);
    // Both a poll and a notice's delayed check are pending at this point, and neither may run once
    // the monitor is gone.
    monitor.reset();
    checks = 0;
    queue.advance(5);
    EXPECT_EQ(checks, 0);
    desktop.setWindowManagerPresent(false);
    queue.advance(1);
    EXPECT_EQ(checks, 0) << "its notice registration went with it";
}

TEST_F(MonitorTest, DefaultChecksAndSettingsPagesByPermission) {
    struct Case {
        Permission permission;
        bool granted;
        std::string page;
    };
    // With no window manager, screen recording is the one row granted by default. The calendar id
    // has no page of its own and gets the general privacy page.
    const Case cases[] = {
        {Permission::accessibility(), false, wendrix::Links::accessibility()},
        {Permission::screenRecording(), true, wendrix::Links::screenCapture()},
        {Permission::photos(), false, wendrix::Links::photos()},
        {Permission{"calendar", {}}, false, wendrix::Links::privacy()},
    };
    desktop.setWindowManagerPresent(false);
    for (const auto& c : cases) {
        PermissionMonitor monitor(c.permission, desktop, queue);
        EXPECT_EQ(monitor.granted(), c.granted) << c.permission.id;
        EXPECT_EQ(monitor.polling(), !c.granted) << c.permission.id;
        EXPECT_EQ(monitor.paneURL(), c.page) << c.permission.id;
    }
    EXPECT_EQ(PermissionMonitor(Permission::fullDiskAccess(), desktop, queue).paneURL(),
              wendrix::Links::fullDiskAccess());
}

TEST_F(MonitorTest, OpenHandsThePageToTheGivenCalls) {
    platform::SimDesktopCalls sims;
    auto monitor = make(Permission::screenRecording());
    const auto calls = wendrix::SystemCalls::over({&sims, nullptr, nullptr}, false, true);
    monitor->openUsing(calls);
    monitor->openUsing(calls);
    EXPECT_EQ(sims.opened, (std::vector<std::string>(2, wendrix::Links::screenCapture())));

    const auto live = wendrix::SystemCalls::over({&sims, nullptr, nullptr}, true, false);
    monitor->openUsing(live);
    EXPECT_EQ(sims.opened.size(), 2u) << "the live opener has no settings page to open here";
}
