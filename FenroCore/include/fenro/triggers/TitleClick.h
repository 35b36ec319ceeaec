#pragma once

#include "fenro/triggers/Triggers.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/keys/Shortcut.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fenro {

// A double-click on another application's title bar. `acts` is the rule for a press whose window
// is known; `decide` answers a left press from a copy of the desktop taken beforehand, so it can
// run where the live desktop may not be asked (the pointer waits for the answer).
struct TitleClick {
    // One window as the copy keeps it.
    struct Window {
        wendrix::Rect frame;                      // outer frame, global top-left space
        std::int64_t number = 0;                  // the window server's number
        std::int64_t pid = 0;
        std::optional<std::string> appId;
        std::optional<wendrix::Rect> zoomButton;
        std::optional<double> frameTop;           // the window manager's frame above it
        friend bool operator==(const Window&, const Window&) = default;
    };
    // The trigger settings and the on-screen windows, front to back.
    struct Snapshot {
        Triggers triggers;
        std::int64_t ownPid = 0;
        std::vector<Window> windows;
    };

    // A second press on the title strip of a window whose application is not left alone. A press
    // on the window's zoom button is the caller's to pass by.
    static bool acts(wendrix::Point p, const wendrix::Rect& frame, std::optional<wendrix::Rect> zoomButton,
                     const std::optional<std::string>& appId, const Triggers& triggers,
                     std::optional<double> frameTop = std::nullopt);

    // The window whose title-bar command a left press runs, none when the press passes: title
    // bars on, the second press of a double-click, the topmost window of another process under
    // the point, inside its top 60 points and its title strip.
    static const Window* decide(const Snapshot& snapshot, wendrix::Point p, int clicks);
};

} // namespace fenro
