#include "platform/qt/AtSpiScreenReader.h"

#include "PrivateBus.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::qt::AtSpiScreenReader;
using platform::testing::PrivateBus;

// The accessibility bus's status object: Get answers whether the screen reader runs, at once or,
// while held, once it is let go.
class FakeStatus : public QDBusVirtualObject {
public:
    explicit FakeStatus(bool on, bool held = false) : on_(on), held_(held) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("Get")) return false;
        const QVariantList args = message.arguments();
        if (args.size() != 2 || args[0].toString() != QLatin1String("org.a11y.Status") ||
            args[1].toString() != QLatin1String("ScreenReaderEnabled")) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), QString()));
            return true;
        }
        if (held_) {
            waiting_.emplace_back(message, connection);
            asked_ = true;
            return true;
        }
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(on_.load()))));
        return true;
    }

    bool asked() const { return asked_; }

    // Answers what waits; on the object's own thread.
    void letGo() {
        QMetaObject::invokeMethod(this, [this] {
            held_ = false;
            for (auto& [message, connection] : waiting_) connection.send(message.createReply(QVariant::fromValue(QDBusVariant(on_.load()))));
            waiting_.clear();
        }, Qt::QueuedConnection);
    }

private:
    std::atomic<bool> on_;
    bool held_;
    std::atomic<bool> asked_ = false;
    std::vector<std::pair<QDBusMessage, QDBusConnection>> waiting_;
};

bool spinReader(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The status as the accessibility bus answers it, then as its change signal tells it; another
// interface's change and a status without the key leave it alone; no accessibility bus: off.
TEST(AtSpiScreenReader, FollowsTheAccessibilityBussStatus) {
    qtTestApp();
    // A bus that starts no service of the system's own (the real accessibility bus among them).
    const std::filesystem::path none = std::filesystem::temp_directory_path() / ("fenro-a11y-" + std::to_string(::getpid()));
    std::filesystem::create_directories(none);
    auto bus = PrivateBus::start(nullptr, PrivateBus::Activation{none, {}});
    std::filesystem::remove_all(none);
    if (!bus) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    QDBusConnection subject = QDBusConnection::connectToBus(QString::fromStdString(bus->address), QStringLiteral("reader-subject"));
    QDBusConnection peer = QDBusConnection::connectToBus(QString::fromStdString(bus->address), QStringLiteral("reader-peer"));
    QDBusConnection stranger = QDBusConnection::connectToBus(QString::fromStdString(bus->address), QStringLiteral("reader-stranger"));
    ASSERT_TRUE(subject.isConnected());
    {
        AtSpiScreenReader none(subject);
        // The bus answers the reader before it answers this, on the same connection.
        ASSERT_TRUE(subject.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).value());
        QCoreApplication::processEvents();
        EXPECT_FALSE(none.enabled()) << "no accessibility bus";
    }
    QThread thread;
    auto* status = new FakeStatus(true);
    status->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, status, &QObject::deleteLater);
    thread.start();
    const auto stopThread = qScopeGuard([&thread] {
        thread.quit();
        thread.wait();
    });
    ASSERT_TRUE(peer.registerService(QStringLiteral("org.a11y.Bus")));
    ASSERT_TRUE(peer.registerVirtualObject(QStringLiteral("/org/a11y/bus"), status));
    {
        AtSpiScreenReader reader(subject);
        EXPECT_TRUE(spinReader([&] { return reader.enabled(); }));
        const auto tell = [](QDBusConnection& from, const QString& interface, const QVariantMap& values) {
            QDBusMessage m = QDBusMessage::createSignal(QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties"),
                                                        QStringLiteral("PropertiesChanged"));
            m.setArguments({interface, values, QStringList{}});
            from.send(m);
        };
        tell(peer, QStringLiteral("org.a11y.Status"), {{QStringLiteral("ScreenReaderEnabled"), false}});
        EXPECT_TRUE(spinReader([&] { return !reader.enabled(); }));
        tell(peer, QStringLiteral("org.a11y.Other"), {{QStringLiteral("ScreenReaderEnabled"), true}});
        tell(peer, QStringLiteral("org.a11y.Status"), {{QStringLiteral("IsEnabled"), true}});
        tell(stranger, QStringLiteral("org.a11y.Status"), {{QStringLiteral("ScreenReaderEnabled"), true}});
        spinReader([] { return false; });
        EXPECT_FALSE(reader.enabled()) << "another interface, another key or a peer that is not the accessibility bus";
        tell(peer, QStringLiteral("org.a11y.Status"), {{QStringLiteral("ScreenReaderEnabled"), true}});
        EXPECT_TRUE(spinReader([&] { return reader.enabled(); }));
        // The accessibility bus goes and comes back: off while it is gone, then asked again.
        ASSERT_TRUE(peer.unregisterService(QStringLiteral("org.a11y.Bus")));
        EXPECT_TRUE(spinReader([&] { return !reader.enabled(); }));
        ASSERT_TRUE(peer.registerService(QStringLiteral("org.a11y.Bus")));
        EXPECT_TRUE(spinReader([&] { return reader.enabled(); }));
    }
    peer.unregisterObject(QStringLiteral("/org/a11y/bus"));
    ASSERT_TRUE(peer.unregisterService(QStringLiteral("org.a11y.Bus")));
    // An accessibility bus slow to answer (the bus may first have to start it) holds nothing up:
    // the reader is made before the answer and follows it once it comes.
    auto* slow = new FakeStatus(true, true);
    slow->moveToThread(&thread);
    ASSERT_TRUE(peer.registerService(QStringLiteral("org.a11y.Bus")));
    ASSERT_TRUE(peer.registerVirtualObject(QStringLiteral("/org/a11y/bus"), slow));
    {
        AtSpiScreenReader reader(subject);
        EXPECT_TRUE(spinReader([&] { return slow->asked(); }));
        EXPECT_FALSE(reader.enabled());
        slow->letGo();
        EXPECT_TRUE(spinReader([&] { return reader.enabled(); })) << "the answer that came late is taken";
    }
    peer.unregisterObject(QStringLiteral("/org/a11y/bus"));
    QMetaObject::invokeMethod(slow, [slow] { delete slow; }, Qt::BlockingQueuedConnection);
    QDBusConnection::disconnectFromBus(QStringLiteral("reader-peer"));
    QDBusConnection::disconnectFromBus(QStringLiteral("reader-stranger"));
    QDBusConnection::disconnectFromBus(QStringLiteral("reader-subject"));
}

} // namespace
