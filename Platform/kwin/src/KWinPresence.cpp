/*
 * Asks the session bus whether org.kde.KWin is registered; no connection or no valid reply counts
 * as no.
 */
#include "platform/kwin/KWinPresence.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace platform::kwin {

bool KWinPresence::onSessionBus() {
    const QString name = QStringLiteral("fenro-kwin-presence");
    bool owned = false;
    {
        // The block drops this handle first: Qt keeps a connection open while any handle to it
        // lives.
        const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        if (bus.isConnected())
            if (const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(QStringLiteral("org.kde.KWin")); reply.isValid())
                owned = reply.value();
    }
    QDBusConnection::disconnectFromBus(name);
    return owned;
}

} // namespace platform::kwin
