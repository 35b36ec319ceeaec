#include "CtlBus.h"

#include "fenro/app/automation/AutomationBus.h"
#include "fenro/app/automation/AutomationRow.h"
#include "fenro/app/automation/TerminalText.h"
#include "platform/qt/QtText.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QFileInfo>

#include <cstdlib>

namespace fenro::ctl {

namespace {

using platform::qt::qstr;
using platform::qt::stdstr;

// Long enough for anything an action may wait on in the running copy.
constexpr int callTimeoutMs = 120'000;

// The one connection, under a name of its own so that it can be ended.
const QString connectionName = QStringLiteral("fenroctl");

const QString noServer = QStringLiteral("org.freedesktop.DBus.Error.NoServer");

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Where the bus library looks when no address is named: the session's own bus in the runtime
// folder. Without either it would ask dbus-launch to start a bus of its own, one Fenro is not on.
bool sessionBusNamed() {
    if (!environment("DBUS_SESSION_BUS_ADDRESS").empty()) return true;
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    return !runtime.empty() && QFileInfo(qstr(runtime + "/bus")).exists();
}

QString errorOf(FenroIntentError::Case kind) { return AutomationBus::errorName(FenroIntentError::of(kind)); }

} // namespace

CtlBus::~CtlBus() {
    if (connected_) QDBusConnection::disconnectFromBus(connectionName);
}

QDBusMessage CtlBus::call(const QString& method, const QVariantList& arguments) {
    if (!sessionBusNamed()) return QDBusMessage::createError(noServer, QString());
    if (!app_) {
        app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        AutomationRow::registerTypes();
    }
    connected_ = true;
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
    if (!bus.isConnected()) return QDBusMessage::createError(noServer, bus.lastError().message());
    QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(AutomationBus::serviceName),
                                                          QString::fromLatin1(AutomationBus::objectPath),
                                                          QString::fromLatin1(AutomationBus::interfaceName), method);
    message.setArguments(arguments);
    message.setAutoStartService(autoStart_);
    return bus.call(message, QDBus::Block, callTimeoutMs);
}

CtlBus::Answer CtlBus::answer(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ErrorMessage) return Answer::done;
    const QString name = reply.errorName();
    if (name == noServer || name == QLatin1String("org.freedesktop.DBus.Error.Disconnected")) return Answer::noBus;
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") || name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NotSupported"))
        return Answer::notRunning;
    if (name.startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn."))) return Answer::notStarted;
    if (name == errorOf(FenroIntentError::Case::notReady)) return Answer::starting;
    if (name == errorOf(FenroIntentError::Case::noAnswer)) return Answer::noAnswer;
    if (name == errorOf(FenroIntentError::Case::noLayout)) return Answer::noLayout;
    if (name == errorOf(FenroIntentError::Case::noWorkspace)) return Answer::noWorkspace;
    return Answer::refused;
}

std::string CtlBus::noBusText() {
    const std::string address = environment("DBUS_SESSION_BUS_ADDRESS");
    if (address.empty() && !sessionBusNamed())
        return "Fenro cannot be reached: there is no session bus to call it on (DBUS_SESSION_BUS_ADDRESS is not set). "
               "Run fenroctl in the desktop's session, or set DBUS_SESSION_BUS_ADDRESS to its bus.";
    const std::string where = address.empty() ? environment("XDG_RUNTIME_DIR") + "/bus" : address;
    return "The session bus went away (nothing answers at " + TerminalText::shown(where, TerminalText::echoed) +
           (address.empty() ? "" : ", the address DBUS_SESSION_BUS_ADDRESS gives") +
           "), so Fenro cannot be reached. Try again once the desktop's session bus is back.";
}

} // namespace fenro::ctl
