#pragma once

#include "platform/InstalledApps.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// Installed applications that a test adds; a launch is recorded and, when the application was
// added with a start, runs it (typically launching an application added to a simulated desktop).
class SimInstalledApps : public InstalledApps {
public:
    // `start` runs on every successful launch; `fails` makes every launch fail with that reason.
    void add(std::string id, std::string name, std::function<void()> start = {}, std::string fails = {});
    void remove(const std::string& id) { apps_.erase(id); }
    // Gives an added application its entry's icon (a file path or a theme name).
    void setIcon(const std::string& id, std::string icon);

    std::optional<InstalledApp> find(const std::string& id) override;
    // From `icons`, whether or not the application was added.
    std::optional<std::string> icon(const std::string& id) override;
    std::optional<std::string> launch(const std::string& id) override;
    // From `entries`: what a test put there for the file.
    std::optional<InstalledApp> entryAt(const std::filesystem::path& entry) override;

    // Every launch asked for, in order, whether it worked or not.
    std::vector<std::string> launches;
    // The icon of each application id.
    std::map<std::string, std::string, std::less<>> icons;
    // The application a desktop entry file holds, by its path; a path not here is unreadable.
    std::map<std::filesystem::path, InstalledApp> entries;

private:
    struct App {
        InstalledApp info;
        std::function<void()> start;
        std::string fails;
    };
    std::map<std::string, App, std::less<>> apps_;
};

} // namespace platform
