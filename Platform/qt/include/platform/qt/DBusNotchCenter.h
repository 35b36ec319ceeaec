#pragma once

#include "wendrix/looks/NotchCenter.h"

#include <QDBusConnection>

#include <QString>

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::qt {

// The family's notch notifications as D-Bus signals on a bus (the session bus by default): the
// name's last part is the member, the rest the interface, on the path "/org/wendrix/notch", with
// the sender's process id text as the one string argument. Observed names come from any sender
// and reach `onNotice` on the main thread.
class DBusNotchCenter : public wendrix::NotchCenter {
public:
    static constexpr const char* path = "/org/wendrix/notch";

    explicit DBusNotchCenter(QDBusConnection bus = QDBusConnection::sessionBus());
    ~DBusNotchCenter() override;

    void post(std::string_view name, std::string_view object) override;
    void observe(std::string_view name) override;
    void stopObserving(std::string_view name) override;

    // An observed notification arrived: its full name and its object.
    std::function<void(std::string_view name, std::string_view object)> onNotice;

    // The interface and member a name travels as; nothing when the name has no dot.
    struct Address {
        QString interface;
        QString member;
    };
    static std::optional<Address> address(std::string_view name);

private:
    class Receiver;

    QDBusConnection bus_;
    std::unique_ptr<Receiver> receiver_;
};

} // namespace platform::qt
