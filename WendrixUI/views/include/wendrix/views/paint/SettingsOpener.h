#pragma once

#include <functional>

namespace wendrix {

// An action a view inside a window can use to ask for the settings window (the environment
// value `showSettings`). Any two openers compare equal, so putting one opener in place of
// another is no change of the environment.
struct SettingsOpener {
    std::function<void()> open;

    friend bool operator==(const SettingsOpener&, const SettingsOpener&) { return true; }
};

} // namespace wendrix
