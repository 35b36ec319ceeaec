#pragma once

#include "platform/OverlayStacking.h"

namespace platform::qt {

// Overlay stacking on the application's own X11 connection: the frame holding a window is its
// ancestor that is a child of the root (a reparenting window manager's frame), and the overlay is
// restacked against it with one ConfigureWindow. Does nothing on other Qt platforms.
class X11OverlayStacking final : public OverlayStacking {
public:
    void raise(Window overlay) override;
    void place(Window overlay, Window window, bool below) override;
    bool compositing() override;
};

} // namespace platform::qt
