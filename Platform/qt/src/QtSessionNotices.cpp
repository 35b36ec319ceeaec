#include "platform/qt/QtSessionNotices.h"

#include "wendrix/basics/Log.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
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

// Receives the D-Bus signals and passes them to the handlers.
class QtSessionNotices::Receiver : public QObject {
    Q_OBJECT
public:
    std::uint64_t next = 1;
    std::map<std::uint64_t, std::function<void(bool)>> locked;
    std::map<std::uint64_t, std::function<void()>> woke;
    std::optional<QString> sessionPath;

public Q_SLOTS:
    void prepareForSleep(bool starting) {
        if (starting) return;
        const auto copy = woke;
        for (const auto& [id, h] : copy) h();
    }
    void sessionProperties(const QString& interface, const QVariantMap& changed, const QStringList&) {
        if (interface != logindSession) return;
        const auto it = changed.find(QStringLiteral("LockedHint"));
        if (it == changed.end() || it->typeId() != QMetaType::Bool) return;
        tell(it->toBool());
    }
    void screenSaverActive(bool active) { tell(active); }

private:
    void tell(bool isLocked) {
        const auto copy = locked;
        for (const auto& [id, h] : copy) h(isLocked);
    }
};

QtSessionNotices::QtSessionNotices(QDBusConnection system, QDBusConnection session) : receiver_(std::make_shared<Receiver>()) {
    Receiver* r = receiver_.get();
    if (system.isConnected()) {
        system.connect(logind, logindPath, logindManager, QStringLiteral("PrepareForSleep"), r, SLOT(prepareForSleep(bool)));
        QDBusMessage ask = QDBusMessage::createMethodCall(logind, logindPath, logindManager, QStringLiteral("GetSession"));
        ask << QStringLiteral("auto");
        const QDBusMessage answer = system.call(ask, QDBus::Block, 2000);
        if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()) {
            const QString path = answer.arguments().front().value<QDBusObjectPath>().path();
            if (!path.isEmpty() &&
                system.connect(logind, path, properties, QStringLiteral("PropertiesChanged"), r,
                               SLOT(sessionProperties(QString, QVariantMap, QStringList))))
                r->sessionPath = path;
        }
    }
    if (!r->sessionPath) {
        if (session.isConnected())
            session.connect(screenSaver, screenSaverPath, screenSaver, QStringLiteral("ActiveChanged"), r,
                            SLOT(screenSaverActive(bool)));
        log("no logind session: the screen lock is read from the screen saver");
    }
}

QtSessionNotices::~QtSessionNotices() = default;

std::optional<QString> QtSessionNotices::lockSource() const { return receiver_->sessionPath; }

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
