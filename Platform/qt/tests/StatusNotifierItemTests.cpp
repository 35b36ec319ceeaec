#include "platform/qt/StatusNotifierItem.h"

#include "PrivateBus.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::qt::StatusNotifierItem;
using platform::testing::PrivateBus;

const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");

bool spin(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // A last check after time has run out. Callers that only wait for a reply ignore the result
    // and look at the reply instead.
    return done();
}

// A notification area's watcher, as a panel runs it: it takes items' registrations and says
// whether a host (the panel's own) is registered with it.
class FakeWatcher : public QDBusVirtualObject {
public:
    explicit FakeWatcher(bool host) : host(host) {}
    QString introspect(const QString&) const override { return {}; }
    // Answers just the two calls the tests need. Returning false tells Qt that the message was not
    // handled here.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("RegisterStatusNotifierItem") && !message.arguments().isEmpty()) {
            items.push_back(message.arguments().front().toString());
            connection.send(message.createReply());
            return true;
        }
        // `Get` carries an interface name and a property name; the size is checked before the
        // second is read, and the interface is not looked at.
        if (message.member() == QLatin1String("Get") && message.arguments().size() == 2 &&
            message.arguments()[1].toString() == QLatin1String("IsStatusNotifierHostRegistered")) {
            // A property's value travels as a D-Bus variant, hence the QDBusVariant around the
            // plain bool.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(host))));
            return true;
        }
        return false;
    }
    bool host;
    std::vector<QString> items;
};

// A watcher on a connection of its own, from its start to its end.
struct RunningWatcher {
    // The object is registered before the name is taken, so whoever sees the name appear can
    // already call the object. `started` tells whether the bus granted the name.
    RunningWatcher(const std::string& address, const QString& connectionName, bool host) : watcher(host), name(connectionName) {
        bus = QDBusConnection::connectToBus(QString::fromStdString(address), name);
        bus.registerVirtualObject(watcherPath, &watcher);
        started = bus.registerService(watcherName);
    }
    ~RunningWatcher() {
        // Qt must let go of `watcher` before it is destroyed. The connection closes once its last
        // reference is gone, and `bus` holds one until the members are destroyed; the daemon then
        // frees the name, which is how items learn that the watcher ended.
        bus.unregisterObject(watcherPath);
        QDBusConnection::disconnectFromBus(name);
    }
    // Tells the items that a host registered with it, as a panel's host does once it is up.
    void hostCameUp() {
        // Set before the signal goes out, so an item that reads the property in response already
        // gets true.
        watcher.host = true;
        bus.send(QDBusMessage::createSignal(watcherPath, watcherName, QStringLiteral("StatusNotifierHostRegistered")));
    }
    FakeWatcher watcher;
    QString name;
    QDBusConnection bus{QString()};
    bool started = false;
};

class StatusNotifierItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtTestApp();
        // Asked separately from the start, so that a missing daemon skips the test while one that
        // fails to start is a failure.
        if (!PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
        std::string why;
        bus = PrivateBus::start(&why);
        ASSERT_NE(bus, nullptr) << why;
        itemBus = QDBusConnection::connectToBus(QString::fromStdString(bus->address), QStringLiteral("sni-item"));
        ASSERT_TRUE(itemBus.isConnected());
        // Both callbacks write into this fixture's members, so the item must not outlive them.
        item = std::make_unique<StatusNotifierItem>(QStringLiteral("fenro"), [this](const std::string& line) { lines.push_back(line); }, itemBus);
        item->onActivated = [this](std::optional<QPoint> at) { clicks.push_back(at); };
    }
    void TearDown() override {
        // Destroyed here rather than with the fixture: `lines` and `clicks` are declared after
        // `item` and would be gone before it, leaving its callbacks nothing to write to. After a
        // skipped SetUp the pointer is null and the reset does nothing.
        item.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("sni-item"));
    }

    std::unique_ptr<RunningWatcher> startWatcher(bool host = true) {
        // `connectToBus` returns the existing connection when a name is already in use, so each
        // watcher gets a number: `sni-watcher-1`, then `sni-watcher-2`.
        auto w = std::make_unique<RunningWatcher>(bus->address, QStringLiteral("sni-watcher-%1").arg(++watchers), host);
        // An ASSERT needs a function returning void, so this records the failure and carries on.
        EXPECT_TRUE(w->started);
        return w;
    }
    // Asks the bus daemon itself who holds names, independently of what the item says of its
    // state.
    bool nameOnBus() {
        // Empty until the reply comes, which keeps "no answer yet" apart from "no owner". If none
        // comes in time the function returns false.
        std::optional<bool> has;
        QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                          QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
        ask << item->service();
        auto* waiting = new QDBusPendingCallWatcher(itemBus.asyncCall(ask), nullptr);
        QObject::connect(waiting, &QDBusPendingCallWatcher::finished, [&has, waiting] {
            has = waiting->reply().arguments().value(0).toBool();
            // The watcher is still emitting its signal at this point, so it is deleted later, from
            // the event loop.
            waiting->deleteLater();
        });
        spin([&] { return has.has_value(); });
        return has.value_or(false);
    }
    // Calls the item's `member` from `from` as a host does.
    void callItem(QDBusConnection& from, const QString& member, const QVariantList& args) {
        QDBusMessage call = QDBusMessage::createMethodCall(item->service(), QStringLiteral("/StatusNotifierItem"),
                                                           QStringLiteral("org.kde.StatusNotifierItem"), member);
        call.setArguments(args);
        // The reply is not awaited; tests see the effect through the item's callbacks.
        from.asyncCall(call);
    }
    std::string log() const {
        std::string out;
        for (const auto& l : lines) out += "  " + l + "\n";
        return out;
    }

    std::unique_ptr<PrivateBus> bus;
    QDBusConnection itemBus{QString()};
    std::unique_ptr<StatusNotifierItem> item;
    std::vector<std::string> lines;
    std::vector<std::optional<QPoint>> clicks;
    int watchers = 0;
};

TEST_F(StatusNotifierItemTest, RegistersWithAWatcherThatStartsLaterAndAgainWithOneThatRestarts) {
    // No watcher is on the bus yet, so the item has nobody to register with and should say so in
    // `lines`.
    item->setVisible(true);
    ASSERT_TRUE(spin([&] { return !lines.empty(); })) << "nothing said of the missing watcher";
    EXPECT_FALSE(item->shown());
    EXPECT_NE(lines.back().find("no StatusNotifierItem watcher"), std::string::npos) << log();

    auto first = startWatcher();
    ASSERT_TRUE(spin([&] { return item->shown(); })) << log();
    // One registration exactly: an item that registered twice with the same watcher would fail
    // here.
    ASSERT_EQ(first->watcher.items.size(), 1u);
    EXPECT_EQ(first->watcher.items.front(), item->service());
    EXPECT_NE(lines.back().find("shown by the StatusNotifierItem host"), std::string::npos) << log();

    // The panel restarts: its watcher ends, and a new one takes the name.
    first.reset();
    ASSERT_TRUE(spin([&] { return !item->shown(); })) << log();
    auto second = startWatcher();
    ASSERT_TRUE(spin([&] { return item->shown(); })) << log();
    // The new watcher starts with an empty list, so its single entry is a fresh registration and
    // not the earlier one.
    ASSERT_EQ(second->watcher.items.size(), 1u);
    EXPECT_EQ(second->watcher.items.front(), item->service());
}

TEST_F(StatusNotifierItemTest, AWatcherWithoutAHostShowsItOnlyOnceAHostRegisters) {
    auto watcher = startWatcher(false);
    item->setVisible(true);
    ASSERT_TRUE(spin([&] { return watcher->watcher.items.size() == 1; })) << log();
    // The registration can be answered before the item has said anything: the line is looked for
    // among all said so far, not taken as the last one.
    ASSERT_TRUE(spin([&] {
        return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("which has no host") != std::string::npos; });
    })) << log();
    // The watcher has taken the registration, but with no host nobody draws the icon, so the item
    // must not count as shown.
    EXPECT_FALSE(item->shown());
    watcher->hostCameUp();
    EXPECT_TRUE(spin([&] { return item->shown(); })) << log();
}

TEST_F(StatusNotifierItemTest, HiddenItGivesUpItsNameAndShownItRegistersAgain) {
    auto watcher = startWatcher();
    item->setVisible(true);
    ASSERT_TRUE(spin([&] { return item->shown(); })) << log();
    EXPECT_TRUE(nameOnBus());

    item->setVisible(false);
    // Checked without running events: `shown` has to turn false within `setVisible` itself. Giving
    // up the name involves the bus, so the next check waits for it.
    EXPECT_FALSE(item->shown());
    EXPECT_TRUE(spin([&] { return !nameOnBus(); })) << "the name stays on the bus, so hosts keep showing the icon";

    item->setVisible(true);
    ASSERT_TRUE(spin([&] { return item->shown(); })) << log();
    // The same watcher ran throughout, so its list holds the registrations from both showings.
    EXPECT_EQ(watcher->watcher.items.size(), 2u);
}

TEST_F(StatusNotifierItemTest, AHostsClicksComeWithThePlaceItNames) {
    auto watcher = startWatcher();
    item->setVisible(true);
    ASSERT_TRUE(spin([&] { return item->shown(); })) << log();
    // Activate, the right button's ContextMenu and the middle's SecondaryActivate each open it;
    // 0, 0 says the host does not know where.
    callItem(watcher->bus, QStringLiteral("Activate"), {1200, 14});
    callItem(watcher->bus, QStringLiteral("ContextMenu"), {30, 40});
    callItem(watcher->bus, QStringLiteral("SecondaryActivate"), {0, 0});
    ASSERT_TRUE(spin([&] { return clicks.size() == 3; }));
    // The calls went out on one connection to one receiver, and D-Bus keeps their order, so each
    // click can be matched by its index.
    EXPECT_EQ(clicks[0], QPoint(1200, 14));
    EXPECT_EQ(clicks[1], QPoint(30, 40));
    EXPECT_EQ(clicks[2], std::nullopt);
}

TEST_F(StatusNotifierItemTest, TheIconReachesTheHostAsPicturesInNetworkByteOrder) {
    // A picture with a known pixel: opaque red at the top-left, transparent elsewhere.
    QImage image(64, 64, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the area left unpainted must be cleared first.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is copied into a pixmap. The red
        // square fills the top-left quarter, large enough that the corner pixel stays pure red
        // when the picture is scaled down.
        QPainter p(&image);
        p.fillRect(QRect(0, 0, 32, 32), QColor(255, 0, 0));
    }
    item->setIcon(QIcon(QPixmap::fromImage(image)));
    item->setTitle(QStringLiteral("Fenro · 2 of 5"));
    auto watcher = startWatcher();
    item->setVisible(true);
    ASSERT_TRUE(spin([&] { return item->shown(); })) << log();

    // The item is served by this same thread, so a blocking call would wait for an answer that
    // cannot be produced meanwhile. Without a reply the chain of defaults ends in an invalid
    // QVariant, and the comparisons fail instead of crashing.
    auto get = [&](const QString& property) {
        QDBusMessage ask = QDBusMessage::createMethodCall(item->service(), QStringLiteral("/StatusNotifierItem"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        ask << QStringLiteral("org.kde.StatusNotifierItem") << property;
        std::optional<QDBusMessage> reply;
        auto* waiting = new QDBusPendingCallWatcher(watcher->bus.asyncCall(ask), nullptr);
        QObject::connect(waiting, &QDBusPendingCallWatcher::finished, [&reply, waiting] {
            reply = waiting->reply();
            waiting->deleteLater();
        });
        spin([&] { return reply.has_value(); });
        return reply.value_or(QDBusMessage()).arguments().value(0).value<QDBusVariant>().variant();
    };

    // Qt hands over a compound type it has no conversion for as a QDBusArgument, to be taken apart
    // by hand. The signature is an array of structures holding width, height and bytes, and the
    // reads below must follow that order.
    const QDBusArgument pictures = get(QStringLiteral("IconPixmap")).value<QDBusArgument>();
    ASSERT_EQ(pictures.currentSignature(), QStringLiteral("a(iiay)"));
    std::vector<int> sides;
    pictures.beginArray();
    while (!pictures.atEnd()) {
        int w = 0, h = 0;
        QByteArray bytes;
        pictures.beginStructure();
        pictures >> w >> h >> bytes;
        pictures.endStructure();
        sides.push_back(w);
        ASSERT_EQ(w, h);
        // Four bytes for each pixel and no padding between rows: side 16 gives 1024 bytes. In this
        // order opaque red is ff ff 00 00, while a little-endian copy of the image's memory would
        // start with 00 00 ff ff.
        ASSERT_EQ(bytes.size(), w * h * 4);
        // Alpha, red, green, blue, most significant first.
        EXPECT_EQ(QByteArray(bytes.constData(), 4), QByteArray("\xff\xff\x00\x00", 4)) << "side " << w;
        // The last pixel starts four bytes before the end, at index 1020 for side 16, and its
        // first byte is the alpha.
        EXPECT_EQ(static_cast<unsigned char>(bytes[bytes.size() - 4]), 0u) << "side " << w << ": the bottom-right is transparent";
    }
    pictures.endArray();
    // Checks the order as well as the set of sizes: smallest first, up to the full side of the
    // source picture.
    EXPECT_EQ(sides, (std::vector<int>{16, 22, 24, 32, 48, 64}));
    EXPECT_EQ(get(QStringLiteral("Title")).toString(), QStringLiteral("Fenro · 2 of 5"));
    EXPECT_EQ(get(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
    EXPECT_EQ(get(QStringLiteral("ItemIsMenu")).toBool(), false);
}

} // namespace
