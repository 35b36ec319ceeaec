#pragma once

#include <string_view>

namespace platform {

// The desktop entries (InstalledApps ids) of the programs that arrange the displays: the
// desktops' own (GNOME, Cinnamon, KDE Plasma, Xfce, MATE, LXQt, LXDE) before a stand-alone one,
// which any desktop may have installed beside its own.
inline constexpr std::string_view displaySettingsApps[] = {
    "gnome-display-panel",     "cinnamon-settings-display", "kcm_kscreen", "xfce-display-settings",
    "mate-display-properties", "lxqt-config-monitor",       "lxrandr",     "arandr",
};

} // namespace platform
