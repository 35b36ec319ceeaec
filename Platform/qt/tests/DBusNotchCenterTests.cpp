/*
 * Starts a throwaway dbus-daemon for each fixture test and checks how notices travel between
 * separate DBusNotchCenter objects connected to it. The fixture reads the address the daemon
 * prints, hands out named connections to it, and drops those connections before it stops the
 * daemon. Notices reach onNotice while the Qt event loop runs, so the tests spin it: waitFor when
 * something should arrive, settle when nothing more should. The address test needs no bus.
 */
#include "QtTestApp.h"

#include "platform/qt/DBusNotchCenter.h"
#include "wendrix/looks/NotchClaim.h"
#include "wendrix/looks/NotchHold.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform::qt {
namespace {

using Notice = std::pair<std::string, std::string>;

// A private session bus of its own, stopped with the fixture.
struct PrivateBus : ::testing::Test {
    QProcess daemon;
    QString address;

    void SetUp() override {
        qtTestApp();
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus-daemon)";
        // With --nofork the daemon stays the child that QProcess tracks, so terminate() in
        // TearDown reaches it; the address goes to standard output, where readLine picks it up.
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(daemon.waitForStarted(5000));
        // The address is printed some time after the process has started, so a whole line is
        // awaited for up to five seconds.
        QDeadlineTimer deadline(5000);
        while (!daemon.canReadLine() && !deadline.hasExpired()) daemon.waitForReadyRead(100);
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty()) << "the bus printed no address";
    }
    void TearDown() override {
        // Qt keeps connections by name for the whole process; dropping them lets a later test use
        // a name again on another bus.
        for (const QString& name : names) QDBusConnection::disconnectFromBus(name);
        // A skipped SetUp never started the daemon, and then there is nothing to stop.
        if (daemon.state() != QProcess::NotRunning) {
            daemon.terminate();
            daemon.waitForFinished(3000);
        }
    }
    QDBusConnection connect(const QString& name) {
        names.push_back(name);
        QDBusConnection c = QDBusConnection::connectToBus(address, name);
        EXPECT_TRUE(c.isConnected()) << c.lastError().message().toStdString();
        return c;
    }
    // Runs the event loop until `done` or two seconds have passed.
    template <class F>
    static bool waitFor(F done) {
        QDeadlineTimer deadline(2000);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked once more after the loop, so a condition met by the last round of events counts
        // even when the time has run out.
        return done();
    }
    // Lets signals in flight arrive.
    static void settle() {
        QDeadlineTimer deadline(300);
        while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    std::vector<QString> names;
};

TEST(DBusNotchCenterAddress, TheLastPartIsTheMemberAndTheRestTheInterface) {
    const auto a = DBusNotchCenter::address(wendrix::NotchClaim::claim);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->interface, QStringLiteral("org.wendrix.pellucor.notch"));
    EXPECT_EQ(a->member, QStringLiteral("claim"));
    // Without a dot there is no interface part, and with a dot at the end the member would be
    // empty; neither gives an address.
    EXPECT_FALSE(DBusNotchCenter::address("nodots"));
    EXPECT_FALSE(DBusNotchCenter::address("trailing."));
}

TEST_F(PrivateBus, AClaimIsAnnouncedOnceAnsweredWhileHeldAndReleasedOnce) {
    // The holder, answering queries through its hold.
    DBusNotchCenter holderCenter(connect(QStringLiteral("holder")));
    wendrix::NotchHold hold(4242);
    holderCenter.onNotice = [&](std::string_view name, std::string_view) {
        if (name == wendrix::NotchClaim::query) wendrix::NotchHold::carryOut(hold.queried(), holderCenter);
    };
    // Another application of the family, listening.
    DBusNotchCenter watcher(connect(QStringLiteral("watcher")));
    std::vector<Notice> heard;
    watcher.onNotice = [&](std::string_view name, std::string_view object) { heard.emplace_back(name, object); };
    watcher.observe(wendrix::NotchClaim::claim);
    watcher.observe(wendrix::NotchClaim::release);
    // Gives both subscriptions time to take effect before the first claim is sent.
    settle();

    const Notice claim{std::string(wendrix::NotchClaim::claim), "4242"};
    const Notice release{std::string(wendrix::NotchClaim::release), "4242"};

    wendrix::NotchHold::carryOut(hold.setClaimed(true), holderCenter);
    wendrix::NotchHold::carryOut(hold.setClaimed(true), holderCenter);
    ASSERT_TRUE(waitFor([&] { return !heard.empty(); }));
    // The first notice has come; the extra time would let a second claim show up before the list
    // is compared.
    settle();
    EXPECT_EQ(heard, (std::vector<Notice>{claim})) << "claiming twice sends one claim";

    heard.clear();
    // The query carries 77 but the answer carries the holder's own 4242. The watcher does not
    // observe queries, so its own post adds nothing to the list.
    watcher.post(wendrix::NotchClaim::query, "77");
    ASSERT_TRUE(waitFor([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, (std::vector<Notice>{claim})) << "a query while claimed is answered with the same pid text";

    heard.clear();
    wendrix::NotchHold::carryOut(hold.setClaimed(false), holderCenter);
    ASSERT_TRUE(waitFor([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, (std::vector<Notice>{release}));

    heard.clear();
    wendrix::NotchHold::carryOut(hold.setClaimed(false), holderCenter);
    watcher.post(wendrix::NotchClaim::query, "77");
    settle();
    EXPECT_TRUE(heard.empty()) << "releasing while unclaimed sends nothing; after release no query is answered";
}

TEST_F(PrivateBus, StoppingObservingStopsTheNotices) {
    DBusNotchCenter a(connect(QStringLiteral("a")));
    DBusNotchCenter b(connect(QStringLiteral("b")));
    int heard = 0;
    b.onNotice = [&](std::string_view, std::string_view) { ++heard; };
    b.observe(wendrix::NotchClaim::query);
    settle();
    a.post(wendrix::NotchClaim::query, "1");
    // Shows that delivery works first, so the silence after stopObserving means something.
    ASSERT_TRUE(waitFor([&] { return heard == 1; }));
    b.stopObserving(wendrix::NotchClaim::query);
    settle();
    a.post(wendrix::NotchClaim::query, "1");
    settle();
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace platform::qt
