#pragma once

#include "platform/Subscription.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

// The running window manager's own tiling of windows dragged to a screen edge, as its setting
// stands now.
struct ManagerTiling {
    // The window manager as it names itself on the screen (_NET_WM_NAME of its check window);
    // empty when none runs or it gives no name.
    std::string manager;
    // Where its setting lives, as the user would find it ("xfconf xfwm4 /general/tile_on_move");
    // empty when this window manager has no such setting Fenro knows of.
    std::string setting;
    // Whether it tiles a window dropped at the left or right edge, and whether it fills the screen
    // with one dropped at the top; nothing when it has no such setting or it cannot be read.
    std::optional<bool> sides;
    std::optional<bool> top;
    // Whether its own settings tool is installed, so `openSettings` can open it.
    bool hasTool = false;

    friend bool operator==(const ManagerTiling&, const ManagerTiling&) = default;
};

// The window manager's edge tiling, read afresh and kept current. Main thread.
class EdgeTiling {
public:
    virtual ~EdgeTiling() = default;

    virtual ManagerTiling current() = 0;
    // Called on the main thread after the setting (or the window manager) may have changed.
    virtual Subscription onChanged(std::function<void()> handler) = 0;
    // Opens the window manager's own settings tool; false when none is installed or it did not
    // start.
    virtual bool openSettings() = 0;
};

} // namespace platform
