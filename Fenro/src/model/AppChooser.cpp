/*
 * Turns application files picked in a dialog into entries for the ignore list, skipping those that
 * can't be identified.
 */
#include "fenro/controller/model/AppChooser.h"

namespace fenro {

std::vector<IgnoredApp> AppChooser::choose(const Dialogs& dialogs) {
    std::vector<IgnoredApp> apps;
    for (const auto& file : dialogs.chooseApplication(true))
        if (auto app = entry(dialogs.system, file)) apps.push_back(std::move(*app));
    return apps;
}

std::optional<IgnoredApp> AppChooser::entry(const wendrix::SystemCalls& calls, const std::filesystem::path& file) {
    if (!calls.appAt) return std::nullopt;
    const auto app = calls.appAt(file);
    if (!app || app->id.empty()) return std::nullopt;
    // An app without a name is listed under its id; the scope starts as keys.
    return IgnoredApp{app->id, app->name.empty() ? app->id : app->name, IgnoreScope::keys};
}

} // namespace fenro
