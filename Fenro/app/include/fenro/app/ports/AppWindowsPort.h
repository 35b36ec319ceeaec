#pragma once

#include "fenro/app/ports/SettingsWindowTab.h"

#include <functional>
#include <optional>

namespace fenro {

// What the application delegate asks of the owner of its windows.
class AppWindowsPort {
public:
    virtual ~AppWindowsPort() = default;
    // Shows the settings window, on `tab` when one is given (it is stored first), else on the
    // remembered tab.
    virtual void openSettings(std::optional<SettingsWindowTab> tab, std::function<void()> openAccess) = 0;
    // Builds, while the program is idle, what the settings window's first opening would build then
    // (its content, laid out and drawn once out of sight), so that opening costs little more than
    // a later one; nothing where it was built or shown already. `openAccess` as for openSettings.
    virtual void prepareSettings(std::function<void()> openAccess) { (void)openAccess; }
    // Shows a fresh onboarding window at `step` (0 or more); `finish` takes the open-at-login
    // choice; `dismissed` is told when the user closes the window without finishing (its close
    // button, Escape), not when it is replaced or the program quits. Without `takesKeyboard` the
    // window shows behind the window in front, which keeps the keyboard.
    virtual void showOnboarding(int step, std::function<void(bool openAtLogin)> finish, std::function<void()> dismissed,
                                bool takesKeyboard) = 0;
};

} // namespace fenro
