/*
 * Keeps applications by id and simulates launching them. find() and launch() use apps_, while
 * icon() and entryAt() read the separate tables icons and entries, so setIcon() does not affect
 * icon().
 */
#include "platform/sim/SimInstalledApps.h"

namespace platform {

void SimInstalledApps::add(std::string id, std::string name, std::function<void()> start, std::string fails) {
    // The id is copied here because the next line moves it into the key; it also serves as the
    // name when none is given.
    InstalledApp info{id, name.empty() ? id : std::move(name), {}};
    apps_.insert_or_assign(std::move(id), App{std::move(info), std::move(start), std::move(fails)});
}

void SimInstalledApps::setIcon(const std::string& id, std::string icon) {
    const auto it = apps_.find(id);
    if (it != apps_.end()) it->second.info.icon = std::move(icon);
}

std::optional<InstalledApp> SimInstalledApps::find(const std::string& id) {
    const auto it = apps_.find(id);
    if (it == apps_.end()) return std::nullopt;
    return it->second.info;
}

std::optional<std::string> SimInstalledApps::icon(const std::string& id) {
    const auto it = icons.find(id);
    if (it == icons.end()) return std::nullopt;
    return it->second;
}

std::optional<InstalledApp> SimInstalledApps::entryAt(const std::filesystem::path& entry) {
    const auto it = entries.find(entry);
    if (it == entries.end()) return std::nullopt;
    return it->second;
}

// Returns nullopt on success and otherwise a string saying why it failed. The ask is logged in
// either case.
std::optional<std::string> SimInstalledApps::launch(const std::string& id) {
    launches.push_back(id);
    const auto it = apps_.find(id);
    if (it == apps_.end()) return "no application " + id;
    if (!it->second.fails.empty()) return it->second.fails;
    // A copy: the start may add or remove applications.
    const auto start = it->second.start;
    if (start) start();
    return std::nullopt;
}

} // namespace platform
