#include "platform/qt/AtSpiScreenReader.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>

namespace platform::qt {

namespace {

const QString a11yService = QStringLiteral("org.a11y.Bus");
const QString a11yPath = QStringLiteral("/org/a11y/bus");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString screenReaderKey = QStringLiteral("ScreenReaderEnabled");

} // namespace

// Holds the status and follows its change signal.
class AtSpiScreenReader::Receiver : public QObject {
    Q_OBJECT
public:
    explicit Receiver(QDBusConnection bus) : bus_(std::move(bus)) {
        bus_.connect(a11yService, a11yPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), this,
                     SLOT(changed(QString, QVariantMap, QStringList)));
        QDBusMessage call = QDBusMessage::createMethodCall(a11yService, a11yPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("Get"));
        call << statusInterface << screenReaderKey;
        const QDBusMessage reply = bus_.call(call, QDBus::Block, 2000);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            QVariant v = reply.arguments().front();
            if (v.canConvert<QDBusVariant>()) v = v.value<QDBusVariant>().variant();
            enabled = v.metaType().id() == QMetaType::Bool && v.toBool();
        }
    }

    bool enabled = false;

public Q_SLOTS:
    void changed(const QString& interface, const QVariantMap& values, const QStringList&) {
        if (interface != statusInterface) return;
        const auto it = values.find(screenReaderKey);
        if (it != values.end() && it->metaType().id() == QMetaType::Bool) enabled = it->toBool();
    }

private:
    QDBusConnection bus_;
};

AtSpiScreenReader::AtSpiScreenReader(QDBusConnection bus) : receiver_(std::make_unique<Receiver>(std::move(bus))) {}

AtSpiScreenReader::~AtSpiScreenReader() = default;

bool AtSpiScreenReader::enabled() const { return receiver_->enabled; }

} // namespace platform::qt

#include "AtSpiScreenReader.moc"
