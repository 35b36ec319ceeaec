#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// The kit's ready-made settings tabs, stored by their raw values under `settingsTabKey`.
enum class SettingsTab { general, about };

inline constexpr std::string_view settingsTabKey = "settings.tab";

std::string_view rawValue(SettingsTab tab);
// The tab of a raw value; none for any other text.
std::optional<SettingsTab> settingsTabFrom(std::string_view raw);

} // namespace wendrix
