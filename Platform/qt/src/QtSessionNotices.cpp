#include "platform/qt/QtSessionNotices.h"

#include "wendrix/basics/Log.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>

#include <cstdint>
#include <map>
#include <optional>

namespace platform::qt {

namespace {

const QString logind = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString logindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString logindSession = QStringLiteral("org.freedesktop.login1.Session");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString screenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

void log(const std::string& line) { wendrix::Log::write("org.fenro.platform", "session", line); }

} // namespace

// Receives the D-Bus signals and logind's answer, and passes them to the handlers.
class QtSessionNotices::Receiver : public QObject {
    Q_OBJECT
public:
    std::uint64_t next = 1;
    std::map<std::uint64_t, std::function<void(bool)>> locked;
    std::map<std::uint64_t, std::function<void()>> woke;
    std::optional<QString> sessionPath;
    // logind's answer to GetSession while it is on its way.
    QDBusPendingCallWatcher* asking = nullptr;
    // Where the screen saver's signal is heard, while it counts.
    std::optional<QDBusConnection> screenSaverBus;

    // Takes logind's answer: the session it names is where the lock is read from from now on;
    // without one the screen saver's signal goes on standing in.
    void answered() {
        if (!asking) return;
        const QDBusPendingReply<QDBusObjectPath> reply = *asking;
        asking->deleteLater();
        asking = nullptr;
        const QString path = reply.isValid() ? reply.value().path() : QString();
        if (path.isEmpty()) {
            log("no logind session: the screen lock is read from the screen saver");
            return;
        }
        sessionPath = path;
        if (screenSaverBus)
            screenSaverBus->disconnect(screenSaver, screenSaverPath, screenSaver, QStringLiteral("ActiveChanged"), this,
                                       SLOT(screenSaverActive(bool)));
        screenSaverBus.reset();
    }

public Q_SLOTS:
    void prepareForSleep(bool starting) {
        if (starting) return;
        const auto copy = woke;
        for (const auto& [id, h] : copy) h();
    }
    void sessionProperties(const QString& interface, const QVariantMap& changed, const QStringList&, const QDBusMessage& message) {
        if (interface != logindSession || !sessionPath || message.path() != *sessionPath) return;
        const auto it = changed.find(QStringLiteral("LockedHint"));
        if (it == changed.end() || it->typeId() != QMetaType::Bool) return;
        tell(it->toBool());
    }
    // Until logind names the session, and for good when it names none.
    void screenSaverActive(bool active) {
        if (!sessionPath) tell(active);
    }

private:
    void tell(bool isLocked) {
        const auto copy = locked;
        for (const auto& [id, h] : copy) h(isLocked);
    }
};

// Nothing here waits for logind: GetSession is answered later, from the event loop. Every
// subscription is made at once, so that no signal sent while the answer is on its way is lost:
// the sessions' property changes from logind whatever their path (those of the session logind
// names count once it has named it), and the screen saver's signal (which counts until then).
QtSessionNotices::QtSessionNotices(QDBusConnection system, QDBusConnection session) : receiver_(std::make_shared<Receiver>()) {
    Receiver* r = receiver_.get();
    if (session.isConnected() &&
        session.connect(screenSaver, screenSaverPath, screenSaver, QStringLiteral("ActiveChanged"), r, SLOT(screenSaverActive(bool))))
        r->screenSaverBus = session;
    if (!system.isConnected()) {
        log("no logind session: the screen lock is read from the screen saver");
        return;
    }
    system.connect(logind, logindPath, logindManager, QStringLiteral("PrepareForSleep"), r, SLOT(prepareForSleep(bool)));
    if (!system.connect(logind, QString(), properties, QStringLiteral("PropertiesChanged"), QStringList{logindSession}, QString(), r,
                        SLOT(sessionProperties(QString, QVariantMap, QStringList, QDBusMessage)))) {
        log("no logind session: the screen lock is read from the screen saver");
        return;
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(logind, logindPath, logindManager, QStringLiteral("GetSession"));
    ask << QStringLiteral("auto");
    r->asking = new QDBusPendingCallWatcher(system.asyncCall(ask, 2000), r);
    QObject::connect(r->asking, &QDBusPendingCallWatcher::finished, r, [r] { r->answered(); });
}

QtSessionNotices::~QtSessionNotices() = default;

// The only wait for logind, and the program never makes it.
std::optional<QString> QtSessionNotices::lockSource() const {
    if (receiver_->asking) {
        receiver_->asking->waitForFinished();
        receiver_->answered();
    }
    return receiver_->sessionPath;
}

Subscription QtSessionNotices::onLocked(std::function<void(bool locked)> handler) {
    const auto id = receiver_->next++;
    receiver_->locked.emplace(id, std::move(handler));
    std::weak_ptr<Receiver> weak = receiver_;
    return Subscription([weak, id] {
        if (auto r = weak.lock()) r->locked.erase(id);
    });
}

Subscription QtSessionNotices::onWoke(std::function<void()> handler) {
    const auto id = receiver_->next++;
    receiver_->woke.emplace(id, std::move(handler));
    std::weak_ptr<Receiver> weak = receiver_;
    return Subscription([weak, id] {
        if (auto r = weak.lock()) r->woke.erase(id);
    });
}

} // namespace platform::qt

#include "QtSessionNotices.moc"
