#include "platform/qt/AtSpiScreenReader.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>

namespace platform::qt {

namespace {

const QString a11yService = QStringLiteral("org.a11y.Bus");
const QString a11yPath = QStringLiteral("/org/a11y/bus");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString screenReaderKey = QStringLiteral("ScreenReaderEnabled");

} // namespace

// Holds the status and follows its change signal. Nothing here waits on the bus: the status is
// asked for without waiting (the bus may first have to start the accessibility bus), and the
// change signal is taken from whoever sends it and kept only when it comes from the peer that
// answered, since a subscription by the service's name would make the bus library ask for its
// owner with a call that waits.
class AtSpiScreenReader::Receiver : public QObject {
    Q_OBJECT
public:
    explicit Receiver(QDBusConnection bus) : bus_(std::move(bus)), owners_(a11yService, bus_, QDBusServiceWatcher::WatchForOwnerChange) {
        bus_.connect(QString(), a11yPath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                     SLOT(changed(QString, QVariantMap, QStringList, QDBusMessage)));
        connect(&owners_, &QDBusServiceWatcher::serviceOwnerChanged, this, [this](const QString&, const QString&, const QString& now) {
            // A new accessibility bus tells no change of what it starts with: ask it again.
            owner_.clear();
            enabled = false;
            if (!now.isEmpty()) ask();
        });
        ask();
    }

    bool enabled = false;

public Q_SLOTS:
    void changed(const QString& interface, const QVariantMap& values, const QStringList&, const QDBusMessage& message) {
        if (interface != statusInterface || owner_.isEmpty() || message.service() != owner_) return;
        const auto it = values.find(screenReaderKey);
        if (it != values.end() && it->metaType().id() == QMetaType::Bool) enabled = it->toBool();
    }

private:
    void ask() {
        QDBusMessage call = QDBusMessage::createMethodCall(a11yService, a11yPath, propertiesInterface, QStringLiteral("Get"));
        call << statusInterface << screenReaderKey;
        auto* asking = new QDBusPendingCallWatcher(bus_.asyncCall(call, 2000), this);
        connect(asking, &QDBusPendingCallWatcher::finished, this, [this, asking] {
            asking->deleteLater();
            const QDBusMessage reply = asking->reply();
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
            owner_ = reply.service();
            QVariant v = reply.arguments().front();
            if (v.canConvert<QDBusVariant>()) v = v.value<QDBusVariant>().variant();
            enabled = v.metaType().id() == QMetaType::Bool && v.toBool();
        });
    }

    QDBusConnection bus_;
    QDBusServiceWatcher owners_;
    QString owner_; // the unique name of the peer that answered
};

AtSpiScreenReader::AtSpiScreenReader(QDBusConnection bus) : receiver_(std::make_unique<Receiver>(std::move(bus))) {}

AtSpiScreenReader::~AtSpiScreenReader() = default;

bool AtSpiScreenReader::enabled() const { return receiver_->enabled; }

} // namespace platform::qt

#include "AtSpiScreenReader.moc"
