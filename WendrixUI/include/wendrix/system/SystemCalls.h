#pragma once

#include "platform/DesktopCalls.h"
#include "platform/InstalledApps.h"
#include "platform/LoginItemService.h"
#include "platform/Pasteboard.h"
#include "wendrix/system/LoginItem.h"
#include "wendrix/identity/TestHost.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

using OpenAsk = platform::OpenAsk;
using SaveAsk = platform::SaveAsk;

// The record of functions through which the kit and the application reach the system for
// everything with effects outside the process. Views and the controller hold a copy; tests put
// a recording value (`isLive` false) in place of the live one. Every live function stops the
// process under a test host before it touches anything (see `LiveGuard`).
struct SystemCalls {
    bool isLive = false;
    std::function<LoginItem::Status()> loginStatus;
    std::function<std::optional<LoginItem::Error>(bool on)> setLogin;
    std::function<void()> openLoginItems;
    std::function<void()> quit;
    // Opens an address with its default application; false when nothing took it.
    std::function<bool(const std::string& address)> open;
    std::function<void(const std::vector<std::filesystem::path>& files)> reveal;
    std::function<std::vector<std::filesystem::path>(const OpenAsk&)> openPanel;
    std::function<std::optional<std::filesystem::path>(const SaveAsk&)> savePanel;
    std::shared_ptr<platform::Pasteboard> board;
    // The installed application with this id (its name), and starting one: none when started,
    // otherwise why not.
    std::function<std::optional<platform::InstalledApp>(const std::string& id)> findApp;
    std::function<std::optional<std::string>(const std::string& id)> launchApp;
    // The application of a desktop entry file the user picked; none when it holds none.
    std::function<std::optional<platform::InstalledApp>(const std::filesystem::path& entry)> appAt;

    // The services the live value works through; handed in by the program at launch.
    struct Services {
        platform::DesktopCalls* desktop = nullptr;
        platform::LoginItemService* login = nullptr;
        std::shared_ptr<platform::Pasteboard> board;
        platform::InstalledApps* apps = nullptr;
    };

    // A value over the given services. `live` marks it as the real system's and puts the guard
    // in front of every call (`testHost`: the guard stops the process). A value that is not
    // live calls the services directly: tests pass simulated ones and read what they recorded.
    static SystemCalls over(Services services, bool live, bool testHost = TestHost::isActive);

    // The live value over the real services the program hands in: every call guarded, and one
    // without its service logs that nothing is there and does nothing.
    static SystemCalls live(Services services);

    // The value's pasteboard; a live value under a test host stops the process instead.
    static std::shared_ptr<platform::Pasteboard> pasteboard(const SystemCalls& calls, bool testHost = TestHost::isActive);
    // What is wrong when a model under a test host holds the live calls; nothing otherwise.
    static std::optional<std::string> liveProblem(bool isLive, bool testHost);
    // This value, unless it is live under a test host: then the process stops.
    SystemCalls guarded(bool testHost) const;
};

} // namespace wendrix
