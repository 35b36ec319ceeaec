#include "platform/qt/QtSessionNotices.h"

#include "PrivateBus.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QThread>

#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::qt::QtSessionNotices;

using platform::testing::PrivateBus;

QDBusConnection connectTo(const PrivateBus& bus, const QString& name) {
    return QDBusConnection::connectToBus(QString::fromStdString(bus.address), name);
}

// logind's manager as far as the notices ask it: GetSession answers one session path.
class FakeLogind : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("GetSession")) return false;
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath("/org/freedesktop/login1/session/_31"))));
        return true;
    }
};

// logind's manager slow to answer: it holds GetSession's call until the test answers it.
class SlowLogind : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        if (message.member() != QLatin1String("GetSession")) return false;
        const std::lock_guard lock(mutex);
        held = message;
        came.notify_all();
        return true;
    }
    // The call held, once it came within five seconds.
    std::optional<QDBusMessage> ask() {
        std::unique_lock lock(mutex);
        if (!came.wait_for(lock, std::chrono::seconds(5), [&] { return held.has_value(); })) return std::nullopt;
        return held;
    }

private:
    std::mutex mutex;
    std::condition_variable came;
    std::optional<QDBusMessage> held;
};

class SessionNotices : public ::testing::Test {
protected:
    void SetUp() override {
        qtTestApp();
        bus = PrivateBus::start();
        if (!bus) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
        static int n = 0;
        const QString suffix = QString::number(++n);
        subject = std::make_unique<QDBusConnection>(connectTo(*bus, "subject" + suffix));
        peer = std::make_unique<QDBusConnection>(connectTo(*bus, "peer" + suffix));
        ASSERT_TRUE(subject->isConnected());
        ASSERT_TRUE(peer->isConnected());
    }
    void TearDown() override {
        notices.reset();
        if (thread.isRunning()) {
            thread.quit();
            thread.wait();
        }
        if (peer) QDBusConnection::disconnectFromBus(peer->name());
        if (subject) QDBusConnection::disconnectFromBus(subject->name());
    }
    void make() {
        notices = std::make_unique<QtSessionNotices>(*subject, *subject);
        subscriptions.push_back(notices->onLocked([this](bool l) { seen.push_back(l ? "locked" : "unlocked"); }));
        subscriptions.push_back(notices->onWoke([this] { seen.push_back("woke"); }));
        // The notices' subscriptions go to the bus without a wait: a call on the same connection
        // is answered once the bus has taken them in, so that no signal sent after it is dropped.
        const QDBusMessage answer = subject->call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("GetId")));
        ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
    }
    // A logind of kind `Logind` on the peer's connection, answering on a thread of its own (which
    // deletes it as it finishes); none when the bus refused the name or the object.
    template <class Logind>
    Logind* serveLogind() {
        if (!peer->registerService("org.freedesktop.login1")) return nullptr;
        auto* logind = new Logind;
        logind->moveToThread(&thread);
        QObject::connect(&thread, &QThread::finished, logind, &QObject::deleteLater);
        thread.start();
        return peer->registerVirtualObject("/org/freedesktop/login1", logind) ? logind : nullptr;
    }
    void emitSignal(const QString& path, const QString& interface, const QString& name, const QVariantList& args) {
        QDBusMessage m = QDBusMessage::createSignal(path, interface, name);
        m.setArguments(args);
        peer->send(m);
    }
    // Runs the event loop until `count` notices came, or a second passed.
    void settle(std::size_t count) {
        QElapsedTimer t;
        t.start();
        while (seen.size() < count && t.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<QDBusConnection> subject, peer;
    QThread thread;
    std::unique_ptr<QtSessionNotices> notices;
    std::vector<platform::Subscription> subscriptions;
    std::vector<std::string> seen;
};

TEST_F(SessionNotices, WithoutLogindTheScreenSaverTellsTheLockAndSleepEndsInAWake) {
    ASSERT_TRUE(peer->registerService("org.freedesktop.login1"));
    ASSERT_TRUE(peer->registerService("org.freedesktop.ScreenSaver"));
    make();
    EXPECT_EQ(notices->lockSource(), std::nullopt);
    const QString ss = "org.freedesktop.ScreenSaver";
    emitSignal("/org/freedesktop/ScreenSaver", ss, "ActiveChanged", {true});
    emitSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", {true});
    emitSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", {false});
    emitSignal("/org/freedesktop/ScreenSaver", ss, "ActiveChanged", {false});
    settle(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"locked", "woke", "unlocked"}));
}

TEST_F(SessionNotices, TheLogindSessionsLockedHintTellsTheLock) {
    ASSERT_TRUE(serveLogind<FakeLogind>());
    make();
    ASSERT_EQ(notices->lockSource(), std::optional<QString>("/org/freedesktop/login1/session/_31"));
    const QString props = "org.freedesktop.DBus.Properties", session = "org.freedesktop.login1.Session";
    const QString path = "/org/freedesktop/login1/session/_31";
    emitSignal(path, props, "PropertiesChanged", {session, QVariantMap{{"Active", true}}, QStringList{}});
    emitSignal(path, props, "PropertiesChanged", {session, QVariantMap{{"LockedHint", true}}, QStringList{}});
    emitSignal("/org/freedesktop/login1/session/_32", props, "PropertiesChanged",
               {session, QVariantMap{{"LockedHint", false}}, QStringList{}}); // another session's
    emitSignal(path, props, "PropertiesChanged", {session, QVariantMap{{"LockedHint", false}}, QStringList{}});
    emitSignal("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", {true});
    settle(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"locked", "unlocked"}));
}

// logind's answer comes to the event loop: the notices are made, and their subscriptions taken in,
// while logind still holds it. Until it names the session the screen saver's signal stands in;
// from then on the session's LockedHint tells the lock and the screen saver no longer does.
TEST_F(SessionNotices, TheNoticesDoNotWaitForLogindAndReadTheLockFromTheSessionOnceItAnswers) {
    ASSERT_TRUE(peer->registerService("org.freedesktop.ScreenSaver"));
    auto* logind = serveLogind<SlowLogind>();
    ASSERT_TRUE(logind);
    make();
    const auto ask = logind->ask();
    ASSERT_TRUE(ask) << "GetSession never came to logind";
    emitSignal("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", {true});
    settle(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"locked"})) << "the screen saver stands in while logind has not answered";

    const QString props = "org.freedesktop.DBus.Properties", session = "org.freedesktop.login1.Session";
    const QString path = "/org/freedesktop/login1/session/_31";
    ASSERT_TRUE(peer->send(ask->createReply(QVariant::fromValue(QDBusObjectPath(path)))));
    // Sent after the answer by the same peer, so they come after it.
    emitSignal("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", {true});
    emitSignal(path, props, "PropertiesChanged", {session, QVariantMap{{"LockedHint", false}}, QStringList{}});
    emitSignal(path, props, "PropertiesChanged", {session, QVariantMap{{"LockedHint", true}}, QStringList{}});
    settle(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"locked", "unlocked", "locked"}));
    EXPECT_EQ(notices->lockSource(), std::optional<QString>(path));
}

} // namespace
