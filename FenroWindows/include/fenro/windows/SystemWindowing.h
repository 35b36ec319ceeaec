#pragma once

#include "fenro/drag/SystemTiling.h"
#include "fenro/triggers/TitleBar.h"
#include "platform/Preferences.h"
#include "platform/SystemServices.h"

#include <optional>

namespace fenro {

// The operating system's own window-management preferences. A preference counts only when it
// holds a number (non-zero is true); a missing value or one of another kind is unset.
struct SystemWindowing {
    static constexpr const char* windowManagerDomain = "com.apple.WindowManager";
    static constexpr const char* spacesDomain = "com.apple.spaces";
    static constexpr const char* dockDomain = "com.apple.dock";
    static constexpr const char* globalDomain = "NSGlobalDomain";

    // The strip of recent applications takes room at the side of the screen.
    static bool stageStrip(platform::Preferences& prefs);
    static bool stageManager(platform::Preferences& prefs);
    // Each display has its own Spaces.
    static bool separateSpaces(platform::Preferences& prefs);
    // Synchronises the window manager's domain first, so changes made elsewhere are seen; an
    // unset key counts as on and as not set.
    static SystemTiling tiling(platform::Preferences& prefs);
    // Dragging a window to the top of the screen enters the overview of Spaces; absent when unset.
    static std::optional<bool> missionControlDrag(platform::Preferences& prefs);
    // What the system itself does on a double-click of a title bar: the global domain's
    // "AppleActionOnDoubleClick" text, read afresh; a missing value or one that is no text is the
    // standard behaviour.
    static TitleBar::System titleBarAction(platform::Preferences& prefs);

    // A preference's truth when it holds a number.
    static std::optional<bool> flag(platform::Preferences& prefs, const char* domain, const char* key);
};

} // namespace fenro
