#pragma once

#include "platform/OwnWindows.h"

namespace platform::qt {

// This application's own top-level windows through Qt. A window's id and number are its native
// window id (the X window id, as the window server's list gives it); frames are outer frames
// (decorations included) in the global space whose origin is the primary screen's top-left.
// Windows not yet made native are left out. Main thread.
class QtOwnWindows : public OwnWindows {
public:
    std::vector<OwnWindow> ownWindows() override;
    std::optional<OwnWindow> ownWindow(std::uint64_t id) override;
    // The window that has the keyboard, when it is one of the application's own top-level
    // windows: on X11 as the server has it now, elsewhere Qt's focus window.
    std::optional<OwnWindow> keyOwnWindow() override;
    bool setOwnFrame(std::uint64_t id, const wendrix::Rect& frame) override;
};

} // namespace platform::qt
