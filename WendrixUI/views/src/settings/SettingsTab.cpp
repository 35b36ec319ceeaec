/*
 * Maps the settings tabs to their text names and back; a text that matches neither name gives
 * nullopt.
 */
#include "wendrix/views/settings/SettingsTab.h"

namespace wendrix {

std::string_view rawValue(SettingsTab tab) { return tab == SettingsTab::general ? "general" : "about"; }

std::optional<SettingsTab> settingsTabFrom(std::string_view raw) {
    if (raw == "general") return SettingsTab::general;
    if (raw == "about") return SettingsTab::about;
    return std::nullopt;
}

} // namespace wendrix
