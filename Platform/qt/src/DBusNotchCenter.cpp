/*
 * Carries named notices over D-Bus as signals on one object path. A dotted name is split into a
 * signal's interface and member, and posting sends that signal with the object as its one string
 * argument. Observing connects the same pair to a single shared slot, which joins the two again
 * and passes name and object to `onNotice`.
 */
#include "platform/qt/DBusNotchCenter.h"

#include "wendrix/basics/Log.h"
#include "platform/qt/QtText.h"

#include <QDBusMessage>
#include <QObject>

#include <cstdio>

namespace platform::qt {

using platform::qt::stdstr;

// Receives the signals and hands them to the centre.
class DBusNotchCenter::Receiver : public QObject {
    Q_OBJECT
public:
    explicit Receiver(DBusNotchCenter& center) : center_(center) {}

public Q_SLOTS:
    void received(const QString& object, const QDBusMessage& message) {
        // Read at each delivery, so the handler may be set or replaced after observing began.
        if (!center_.onNotice) return;
        const std::string name = stdstr(message.interface() + QLatin1Char('.') + message.member());
        center_.onNotice(name, stdstr(object));
    }

private:
    DBusNotchCenter& center_;
};

DBusNotchCenter::DBusNotchCenter(QDBusConnection bus) : bus_(std::move(bus)), receiver_(std::make_unique<Receiver>(*this)) {}

DBusNotchCenter::~DBusNotchCenter() = default;

std::optional<DBusNotchCenter::Address> DBusNotchCenter::address(std::string_view name) {
    const auto dot = name.rfind('.');
    // Both halves must be non-empty: "tick", ".tick" and "a.b." all give nothing, and the callers
    // then return silently.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return std::nullopt;
    // Split at the last dot: "a.b.c" has it at 3, giving interface "a.b" and a member of 5 - 3 - 1
    // = 1 character, "c".
    return Address{QString::fromUtf8(name.data(), static_cast<qsizetype>(dot)),
                   QString::fromUtf8(name.data() + dot + 1, static_cast<qsizetype>(name.size() - dot - 1))};
}

void DBusNotchCenter::post(std::string_view name, std::string_view object) {
    const auto a = address(name);
    if (!a) return;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(path), a->interface, a->member);
    signal << QString::fromUtf8(object.data(), static_cast<qsizetype>(object.size()));
    if (!bus_.send(signal)) wendrix::Log::write("org.fenro.platform", "notch", "could not send " + std::string(name));
}

void DBusNotchCenter::observe(std::string_view name) {
    const auto a = address(name);
    if (!a) return;
    bus_.connect(QString(), QString::fromLatin1(path), a->interface, a->member, receiver_.get(),
                 SLOT(received(QString, QDBusMessage)));
}

void DBusNotchCenter::stopObserving(std::string_view name) {
    const auto a = address(name);
    if (!a) return;
    // Must repeat the arguments `observe` connected with, or the connection stays.
    bus_.disconnect(QString(), QString::fromLatin1(path), a->interface, a->member, receiver_.get(),
                    SLOT(received(QString, QDBusMessage)));
}

} // namespace platform::qt

#include "DBusNotchCenter.moc"
