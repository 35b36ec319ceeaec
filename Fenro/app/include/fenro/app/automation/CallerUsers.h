#pragma once

#include <QDBusConnection>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace fenro {

// Who a caller on the bus is: the unix user the bus knows it as, asked without waiting. Main
// thread only.
class CallerUsers {
public:
    // The caller's user, or none when the bus could not say (the caller left, the bus failed).
    using Answer = std::function<void(std::optional<unsigned>)>;

    virtual ~CallerUsers() = default;

    // Asks for the user of `sender` (its unique name) on `connection` and returns at once;
    // `answer` is called later on this thread, at most once, and not at all once this object is
    // gone. A bus that never answers may never call it: the asker keeps its own time limit.
    virtual void ask(const QDBusConnection& connection, const QString& sender, Answer answer) = 0;

    // The bus's own answer (org.freedesktop.DBus.GetConnectionUnixUser).
    static std::unique_ptr<CallerUsers> ofBus();
    // `users`' answers, each held `ms` before it is given, with a line to `log` when one is held:
    // a slow bus, for the test build.
    static std::unique_ptr<CallerUsers> held(std::unique_ptr<CallerUsers> users, int ms, std::function<void(const std::string&)> log);
};

} // namespace fenro
