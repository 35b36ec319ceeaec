#pragma once

#include "platform/OwnWindows.h"

#include <memory>

namespace platform::qt {

// This application's own top-level windows through Qt. A window's id and number are its native
// window id (the X window id, as the window server's list gives it); frames are outer frames
// (decorations included) in the global space whose origin is the primary screen's top-left.
// Windows not yet made native are left out. Main thread.
//
// On X11 the list keeps each window's title bar and borders as last told: they are asked for
// again, without waiting, when the window's own notices say they may have changed (the window
// manager set new extents, took the window into a frame, showed it), and the answer is taken
// when it has come. The list, asked for at every pointer event, thus never waits on the server.
class QtOwnWindows : public OwnWindows {
public:
    QtOwnWindows();
    ~QtOwnWindows() override;
    QtOwnWindows(const QtOwnWindows&) = delete;
    QtOwnWindows& operator=(const QtOwnWindows&) = delete;

    std::vector<OwnWindow> ownWindows() override;
    std::optional<OwnWindow> ownWindow(std::uint64_t id) override;
    // The window that has the keyboard, when it is one of the application's own top-level
    // windows: on X11 as the server has it now, elsewhere Qt's focus window.
    std::optional<OwnWindow> keyOwnWindow() override;
    bool setOwnFrame(std::uint64_t id, const wendrix::Rect& frame) override;

    // How many times the list had to wait for a window's title bar and borders (a window whose
    // extents were never known yet): once a window, at most, while it lives.
    int marginWaits() const;

private:
    class Margins;
    std::unique_ptr<Margins> margins_;
};

} // namespace platform::qt
