#pragma once

#include "platform/SessionNotices.h"

#include <QDBusConnection>

#include <memory>

namespace platform::qt {

// The screen lock and the wake from sleep over D-Bus. The lock comes from logind's session
// ("LockedHint" of the caller's session, found with GetSession("auto")); without a logind session
// from the screen saver's ActiveChanged signal on the session bus. The wake is logind's
// PrepareForSleep(false). Handlers run on the main thread, from the Qt event loop. logind's answer
// to GetSession comes to the event loop too: until it names the session the screen saver's
// signal stands in.
class QtSessionNotices : public SessionNotices {
public:
    // `system` is where logind answers, `session` where the screen saver does.
    explicit QtSessionNotices(QDBusConnection system = QDBusConnection::systemBus(),
                              QDBusConnection session = QDBusConnection::sessionBus());
    ~QtSessionNotices() override;
    QtSessionNotices(const QtSessionNotices&) = delete;
    QtSessionNotices& operator=(const QtSessionNotices&) = delete;

    Subscription onLocked(std::function<void(bool locked)> handler) override;
    Subscription onWoke(std::function<void()> handler) override;

    // Where the lock is read from: the logind session's object path, or nothing when the screen
    // saver's signal stands in. It waits for logind's answer when that is still on its way, so it
    // is for tests and diagnostics, not for the main thread of a running program.
    std::optional<QString> lockSource() const;

    class Receiver;

private:
    std::shared_ptr<Receiver> receiver_;
};

} // namespace platform::qt
