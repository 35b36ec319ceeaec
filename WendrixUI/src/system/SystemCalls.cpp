/*
 * Turns a set of system services into a table of closures for login items, the desktop and
 * installed applications. SystemCalls::over works out once whether the guard is on and hands it to
 * three helpers, which each fill in their part of the table. Apart from setting login, a closure
 * goes to LiveGuard first and then to its service; when the service pointer is null it logs that
 * and gives back an empty, false or error result where one is due. The closures hold plain service
 * pointers, so the services must outlive the table and its copies.
 */
#include "wendrix/system/SystemCalls.h"

#include "wendrix/system/LiveGuard.h"
#include "wendrix/basics/Log.h"


namespace wendrix {
namespace {

constexpr std::string_view kSubsystem = "wendrix";

void logMissing(std::string_view call) {
    Log::write(kSubsystem, "system", std::string(call) + ": no system service for it, nothing done");
}

// The guard's check before a call touches anything (see `LiveGuard`).
using Check = std::function<void(std::string_view)>;

// Opening at login: its state, turning it on or off and the desktop's list of such programs.
void addLoginCalls(SystemCalls& calls, platform::LoginItemService* login, bool guard, const Check& check) {
    // The check is captured by value, as the reference passed in names a local of
    // SystemCalls::over that is gone by the time the closure runs.
    calls.loginStatus = [check, login] {
        check("open at login, read");
        if (!login) {
            logMissing("open at login, read");
            return LoginItem::Status::off;
        }
        return LoginItem::status(*login);
    };
    // With a service, the guard flag goes along to LoginItem::set, so this closure calls LiveGuard
    // itself only on the path without one.
    calls.setLogin = [guard, login](bool on) -> std::optional<LoginItem::Error> {
        if (!login) {
            LiveGuard::check(on ? "open at login on" : "open at login off", guard);
            logMissing("open at login");
            return LoginItem::Error{"no login-item service"};
        }
        return LoginItem::set(on, *login, guard);
    };
    calls.openLoginItems = [check, login] {
        check("Login Items");
        if (login) login->openSettings();
        else logMissing("Login Items");
    };
}

// Quitting, opening addresses and files, and the open and save panels.
void addDesktopCalls(SystemCalls& calls, platform::DesktopCalls* desktop, const Check& check) {
    calls.quit = [check, desktop] {
        check("Quit");
        if (desktop) desktop->quit();
        else logMissing("Quit");
    };
    calls.open = [check, desktop](const std::string& address) {
        check("open " + address);
        if (desktop) return desktop->open(address);
        logMissing("open");
        return false;
    };
    calls.reveal = [check, desktop](const std::vector<std::filesystem::path>& files) {
        check("Show in Finder");
        if (desktop) desktop->reveal(files);
        else logMissing("Show in Finder");
    };
    calls.openPanel = [check, desktop](const OpenAsk& ask) -> std::vector<std::filesystem::path> {
        check("the open panel");
        if (desktop) return desktop->openPanel(ask);
        logMissing("the open panel");
        return {};
    };
    calls.savePanel = [check, desktop](const SaveAsk& ask) -> std::optional<std::filesystem::path> {
        check("the save panel");
        if (desktop) return desktop->savePanel(ask);
        logMissing("the save panel");
        return std::nullopt;
    };
}

// The installed applications: finding, reading and starting one.
void addAppCalls(SystemCalls& calls, platform::InstalledApps* apps, const Check& check) {
    calls.findApp = [check, apps](const std::string& id) -> std::optional<platform::InstalledApp> {
        check("find the application " + id);
        if (apps) return apps->find(id);
        logMissing("find an application");
        return std::nullopt;
    };
    calls.appAt = [check, apps](const std::filesystem::path& entry) -> std::optional<platform::InstalledApp> {
        check("read the application " + entry.string());
        if (apps) return apps->entryAt(entry);
        logMissing("read an application");
        return std::nullopt;
    };
    // Here a filled result carries a message, so a missing service gives a text where the two
    // calls above give an empty optional.
    calls.launchApp = [check, apps](const std::string& id) -> std::optional<std::string> {
        check("open the application " + id);
        if (apps) return apps->launch(id);
        logMissing("open an application");
        return "no installed applications";
    };
}

} // namespace

SystemCalls SystemCalls::over(Services s, bool live, bool testHost) {
    // Both must hold: a live table outside the test host, or one that is not live under it, gives
    // false.
    const bool guard = live && testHost;
    const Check check = [guard](std::string_view call) { LiveGuard::check(call, guard); };
    SystemCalls calls;
    calls.isLive = live;
    calls.board = s.board;
    addLoginCalls(calls, s.login, guard, check);
    addDesktopCalls(calls, s.desktop, check);
    addAppCalls(calls, s.apps, check);
    return calls;
}

SystemCalls SystemCalls::live(Services services) {
    return over(std::move(services), true);
}

std::shared_ptr<platform::Pasteboard> SystemCalls::pasteboard(const SystemCalls& calls, bool testHost) {
    // The pasteboard is a plain member with no closure around it, so the guard condition is worked
    // out again here before it is handed out.
    LiveGuard::check("the general pasteboard", calls.isLive && testHost);
    return calls.board;
}

std::optional<std::string> SystemCalls::liveProblem(bool isLive, bool testHost) {
    if (isLive && testHost) return "a model under the test host holds the live system calls: pass recording ones";
    return std::nullopt;
}

// Tests the table as a whole and not one call: live and under the test host stops with the message
// from liveProblem, and the other combinations give back a copy.
SystemCalls SystemCalls::guarded(bool testHost) const {
    if (const auto problem = liveProblem(isLive, testHost)) LiveGuard::stop(*problem);
    return *this;
}

} // namespace wendrix
