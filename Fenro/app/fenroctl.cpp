// fenroctl: the automation actions and queries of a running Fenro, from scripts and terminals,
// over the session bus. Plain-text output; exit 0 on success, else a reason on standard error
// and a status that tells why (see `usage`).

#include "fenro/app/automation/AutomationBus.h"
#include "fenro/app/automation/AutomationRow.h"
#include "fenro/controller/automation/AutomationEntity.h"
#include "fenro/controller/automation/FenroIntentError.h"
#include "fenro/controller/automation/LayoutNames.h"
#include "fenro/controller/automation/ShelfActionQuery.h"
#include "fenro/controller/automation/SideChoice.h"
#include "fenro/controller/automation/TileLayout.h"
#include "fenro/controller/automation/WindowChoice.h"
#include "fenro/shelf/ShelfCommand.h"
#include "platform/qt/QtText.h"
#include "wendrix/identity/MainBundle.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using fenro::FenroIntentError;
using platform::qt::qstr;
using platform::qt::stdstr;

// Long enough for anything an action may wait on in the running copy.
constexpr int callTimeoutMs = 120'000;

const char* const usage = R"(usage: fenroctl [--no-autostart] <command> [arguments]

Examples:
  fenroctl move leftHalf       Move window with Fenro
  fenroctl tile                Tile windows with Fenro
  fenroctl restore             Restore window with Fenro
  fenroctl shortcuts           Show Fenro shortcuts

Actions:
  move <layout> [front|underPointer]   a command's name or custom.<id> of a layout of yours
  restore                              put the front window back
  tile [grid|appGrid|columns|rows|cascade|appCascade|mirror]
  side [left|right]                    set the side app
  ignore [yes|no]                      ignore the front app, or stop ignoring it
  shortcuts                            show the shortcut sheet
  workspace <id>                       run a workspace
  shelf <action>                       run a shelf action
  column [1-9]                         focus a shelf column

Queries (id, title and subtitle per line, separated by tabs):
  layouts [all|suggested|ids <id>...]
  workspaces [all|suggested|ids <id>...]
  shelf-actions [all|suggested|ids <id>...]

--no-autostart: when Fenro is not running, do not let the session bus start it (actions then
end with status 69, queries give the fixed lists); shell completion calls fenroctl this way.
fenroctl --version prints the version; fenroctl(1) says more.
Exit status: 0 done; 1 refused or not understood; 69 Fenro cannot be reached (not running, or
the session bus went away); 75 Fenro is still starting (try again in a moment).
)";

// The commands, as the usage lists them.
constexpr const char* commands[] = {"move",      "restore", "tile",   "side",    "ignore",     "shortcuts",    "workspace",
                                    "shelf",     "column",  "layouts", "workspaces", "shelf-actions"};

// Whether calls may have the session bus start Fenro (its service file) when it is not running.
bool autoStart = true;

// Exit statuses a script can tell apart, as sysexits.h names them.
constexpr int exitNotRunning = 69; // EX_UNAVAILABLE: no Fenro on the session bus
constexpr int exitStarting = 75;   // EX_TEMPFAIL: Fenro is there, its controller not yet

int fail(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
}

// A name that is none of the listed ones, with the query that lists them.
int unknownName(const std::string& name, const char* what, const char* query) {
    return fail("\"" + name + "\" is not one of Fenro's " + what + ". `fenroctl " + query + "` lists them.");
}

int unknownLayout(const std::string& name) { return unknownName(name, "layouts", "layouts"); }

int notRunning() {
    fail("Fenro is not running. Start it, then try again.");
    return exitNotRunning;
}

// The session bus itself is not there (its daemon ended, or the address leads nowhere): Fenro may
// well run, but nothing reaches it until the bus is back.
int busGone(const QDBusMessage& reply) {
    const std::string why = stdstr(reply.errorMessage());
    fail("The session bus went away" + (why.empty() ? std::string() : " (" + why + ")") +
         ", so Fenro cannot be reached. Try again once the desktop's session bus is back.");
    return exitNotRunning;
}

int starting() {
    fail(FenroIntentError::of(FenroIntentError::Case::notReady).text());
    return exitStarting;
}

// The running copy answered that its controller is not there yet.
bool stillStarting(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ErrorMessage &&
           reply.errorName() == fenro::AutomationBus::errorName(FenroIntentError::of(FenroIntentError::Case::notReady));
}

// There is no bus to call on.
bool noBus(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ErrorMessage) return false;
    const QString name = reply.errorName();
    return name == QLatin1String("org.freedesktop.DBus.Error.NoServer") ||
           name == QLatin1String("org.freedesktop.DBus.Error.Disconnected");
}

// The running copy is not on the bus (or there is no bus).
bool absent(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ErrorMessage) return false;
    const QString name = reply.errorName();
    return name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
           name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
           name == QLatin1String("org.freedesktop.DBus.Error.NoServer") ||
           name == QLatin1String("org.freedesktop.DBus.Error.Disconnected") ||
           name == QLatin1String("org.freedesktop.DBus.Error.NotSupported");
}

// The bus tried to start Fenro for the call (its service file) and the start failed.
bool notStarted(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ErrorMessage &&
           reply.errorName().startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn."));
}

// The one connection to the session bus, under a name of its own so that `main` can end it.
const QString connectionName = QStringLiteral("fenroctl");
// Whether a call opened it. Qt's bus machinery runs a thread of its own from its first use, even a
// use that finds nothing to end; a run that never calls (a usage error, a name it knows to be
// wrong, --version) leaves it unstarted.
bool connected = false;

QDBusMessage call(const QString& method, const QVariantList& arguments) {
    connected = true;
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
    if (!bus.isConnected()) {
        return QDBusMessage::createError(QStringLiteral("org.freedesktop.DBus.Error.NoServer"), bus.lastError().message());
    }
    QDBusMessage message =
        QDBusMessage::createMethodCall(QString::fromLatin1(fenro::AutomationBus::serviceName),
                                       QString::fromLatin1(fenro::AutomationBus::objectPath),
                                       QString::fromLatin1(fenro::AutomationBus::interfaceName), method);
    message.setArguments(arguments);
    message.setAutoStartService(autoStart);
    return bus.call(message, QDBus::Block, callTimeoutMs);
}

// Carries out an action; `unknown`, when given, speaks for the running copy's answer that it has
// no such layout.
int action(const QString& method, const QVariantList& arguments, const std::function<int()>& unknown = {}) {
    const QDBusMessage reply = call(method, arguments);
    if (noBus(reply)) return busGone(reply);
    if (absent(reply)) return notRunning();
    if (notStarted(reply)) return fail("Fenro could not be started: " + stdstr(reply.errorMessage()));
    if (stillStarting(reply)) return starting();
    const QString noLayout = fenro::AutomationBus::errorName(FenroIntentError::of(FenroIntentError::Case::noLayout));
    if (unknown && reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == noLayout) return unknown();
    if (reply.type() == QDBusMessage::ErrorMessage) return fail(stdstr(reply.errorMessage()));
    return 0;
}

void print(const std::vector<fenro::AutomationEntity>& entities) {
    for (const auto& e : entities) {
        std::string line = e.id + "\t" + e.title;
        if (e.subtitle && !e.subtitle->empty()) line += "\t" + *e.subtitle;
        std::printf("%s\n", line.c_str());
    }
}

// A query: the running copy's answer, or the fixed lists when it is not there.
int query(const QString& method, const std::vector<std::string>& words) {
    QString which = QStringLiteral("all");
    QStringList ids;
    std::vector<std::string> idList;
    if (!words.empty()) which = qstr(words[0]);
    for (std::size_t i = 1; i < words.size(); ++i) {
        ids << qstr(words[i]);
        idList.push_back(words[i]);
    }
    if (which != QLatin1String("all") && which != QLatin1String("suggested") && which != QLatin1String("ids")) {
        return fail("No choice named \"" + stdstr(which) + "\": all, suggested or ids.");
    }
    const QDBusMessage reply = call(method, {which, ids});
    if (stillStarting(reply)) return starting();
    if (absent(reply) || notStarted(reply)) {
        const bool isAll = which == QLatin1String("all");
        const bool isSuggested = which == QLatin1String("suggested");
        if (method == QLatin1String("Layouts")) {
            print(isAll ? fenro::LayoutNames::all() : isSuggested ? fenro::LayoutNames::suggested() : fenro::LayoutNames::forIds(idList));
        } else if (method == QLatin1String("ShelfActions")) {
            print(isAll ? fenro::ShelfActionQuery::all()
                        : isSuggested ? fenro::ShelfActionQuery::suggested() : fenro::ShelfActionQuery::forIds(idList));
        }
        return 0;
    }
    if (reply.type() == QDBusMessage::ErrorMessage) return fail(stdstr(reply.errorMessage()));
    if (reply.arguments().isEmpty()) return fail("The answer holds nothing.");
    fenro::AutomationRows rows;
    reply.arguments().at(0).value<QDBusArgument>() >> rows;
    std::vector<fenro::AutomationEntity> entities;
    for (const auto& row : rows) {
        fenro::AutomationEntity e{stdstr(row.id), stdstr(row.title), std::nullopt};
        if (!row.subtitle.isEmpty()) e.subtitle = stdstr(row.subtitle);
        entities.push_back(std::move(e));
    }
    print(entities);
    return 0;
}

std::optional<bool> yesNo(const std::string& word) {
    if (word == "yes" || word == "true" || word == "on") return true;
    if (word == "no" || word == "false" || word == "off") return false;
    return std::nullopt;
}

} // namespace

namespace {

int run(std::vector<std::string> args) {
    while (!args.empty() && args[0] == "--no-autostart") {
        autoStart = false;
        args.erase(args.begin());
    }
    if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        std::fputs(usage, args.empty() ? stderr : stdout);
        return args.empty() ? 1 : 0;
    }
    if (args[0] == "--version") {
        // The program's info dictionary, read as fenro --version reads it ("1.0" when it has none).
        const auto version = wendrix::json::string(wendrix::MainBundle::info(), "CFBundleShortVersionString");
        std::printf("fenroctl %s\n", version ? version->c_str() : "1.0");
        return 0;
    }
    const std::string command = args[0];
    if (std::find(std::begin(commands), std::end(commands), command) == std::end(commands)) {
        std::fprintf(stderr, "unknown command: %s\n\n", command.c_str());
        std::fputs(usage, stderr);
        return 1;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    auto argument = [&](std::size_t i, const char* fallback) { return i < rest.size() ? rest[i] : std::string(fallback); };
    auto tooMany = [&](std::size_t most) { return rest.size() > most; };

    if (command == "move") {
        if (rest.empty() || tooMany(2)) return fail("usage: fenroctl move <layout> [front|underPointer]");
        if (fenro::LayoutNames::check(rest[0])) return unknownLayout(rest[0]);
        const std::string window = argument(1, "front");
        if (!fenro::WindowChoice::fromRaw(window)) return fail("No window named \"" + window + "\": front or underPointer.");
        return action(QStringLiteral("MoveWindow"), {qstr(rest[0]), qstr(window)}, [&] { return unknownLayout(rest[0]); });
    }
    if (command == "restore" && !tooMany(0)) return action(QStringLiteral("RestoreWindow"), {});
    if (command == "tile" && !tooMany(1)) {
        const std::string layout = argument(0, "grid");
        if (!fenro::TileLayout::fromRaw(layout)) return fail("No tile layout named \"" + layout + "\".");
        return action(QStringLiteral("TileWindows"), {qstr(layout)});
    }
    if (command == "side" && !tooMany(1)) {
        const std::string side = argument(0, "left");
        if (!fenro::SideChoice::fromRaw(side)) return fail("No side named \"" + side + "\": left or right.");
        return action(QStringLiteral("SetSideApp"), {qstr(side)});
    }
    if (command == "ignore" && !tooMany(1)) {
        const auto on = yesNo(argument(0, "yes"));
        if (!on) return fail("usage: fenroctl ignore [yes|no]");
        return action(QStringLiteral("IgnoreApp"), {*on});
    }
    if (command == "shortcuts" && !tooMany(0)) return action(QStringLiteral("ShowShortcuts"), {});
    if (command == "workspace" && rest.size() == 1) return action(QStringLiteral("RunWorkspace"), {qstr(rest[0])});
    if (command == "shelf" && rest.size() == 1) {
        if (!fenro::ShelfCommand::fromRaw(rest[0])) return unknownName(rest[0], "shelf actions", "shelf-actions");
        return action(QStringLiteral("ShelfAction"), {qstr(rest[0])});
    }
    if (command == "column" && !tooMany(1)) {
        const std::string word = argument(0, "1");
        const bool digit = word.size() == 1 && word[0] >= '1' && word[0] <= '9';
        if (!digit) return fail("No column \"" + word + "\": columns are numbered 1 to 9.");
        return action(QStringLiteral("FocusColumn"), {word[0] - '0'});
    }
    if (command == "layouts") return query(QStringLiteral("Layouts"), rest);
    if (command == "workspaces") return query(QStringLiteral("Workspaces"), rest);
    if (command == "shelf-actions") return query(QStringLiteral("ShelfActions"), rest);
    std::fputs(usage, stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    fenro::AutomationRow::registerTypes();
    const int status = run(std::vector<std::string>(argv + 1, argv + argc));
    // The connection ends while the application still runs, so Qt's bus thread has let go of it
    // (and of any message still queued for it) before the process ends.
    if (connected) QDBusConnection::disconnectFromBus(connectionName);
    return status;
}
