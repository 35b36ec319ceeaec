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

// The running window manager's own flip to the next desktop when a window dragged by the pointer
// is held at a screen edge, as its setting stands now.
struct ManagerFlip {
    // Where the setting lives, which says how it is turned off.
    enum class Store {
        none,        // this window manager has no such setting Fenro knows of
        openboxRc,   // openbox's rc.xml, <mouse><screenEdgeWarpTime> (milliseconds, 0 is off)
        xfconf,      // xfwm4's xfconf channel, /general/wrap_windows
        fluxboxInit, // fluxbox's init file, session.screen0.workspacewarping
    };
    Store store = Store::none;
    // The window manager as the settings name it ("Openbox", "xfwm4", "Fluxbox"); empty with none.
    std::string manager;
    // The setting as the user would find it ("screenEdgeWarpTime in /home/ann/.config/openbox/rc.xml");
    // empty with none.
    std::string setting;
    // The file read (openbox's rc.xml, fluxbox's init), as the user would write it ("~" for the
    // home folder); empty for xfconf and none.
    std::string file;
    // Whether it flips; nothing while it has not been read or when it cannot be read.
    std::optional<bool> on;

    friend bool operator==(const ManagerFlip&, const ManagerFlip&) = default;
};

// The window manager's edge tiling and edge flip, read afresh and kept current. Main thread.
class EdgeTiling {
public:
    virtual ~EdgeTiling() = default;

    virtual ManagerTiling current() = 0;
    virtual ManagerFlip flip() = 0;
    // Called on the main thread after either setting (or the window manager) may have changed.
    virtual Subscription onChanged(std::function<void()> handler) = 0;
    // Opens the window manager's own settings tool; false when none is installed or it did not
    // start.
    virtual bool openSettings() = 0;
};

} // namespace platform
