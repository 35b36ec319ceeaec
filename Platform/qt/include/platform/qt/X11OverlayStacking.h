#pragma once

#include "platform/OverlayStacking.h"

#include <memory>
#include <vector>

namespace platform::qt {

// Overlay stacking on the application's own X11 connection: the frame holding a window is its
// ancestor that is a child of the root (a reparenting window manager's frame), and the overlay is
// restacked against it with one ConfigureWindow. Changes in the stacking of the root's children
// come in on a connection of its own (Qt's answers every configure report of the root by reading
// the screens again); after each one that concerns a window of another application and not a
// window that bypasses the window manager, the overlays kept above that are shown are raised
// again. Whether a compositing manager runs is read once and kept current by its selection's
// change notices on the same connection. Does nothing on other Qt platforms.
class X11OverlayStacking final : public OverlayStacking {
public:
    X11OverlayStacking();
    ~X11OverlayStacking() override;
    X11OverlayStacking(const X11OverlayStacking&) = delete;
    X11OverlayStacking& operator=(const X11OverlayStacking&) = delete;

    void raise(Window overlay) override;
    void place(Window overlay, Window window, bool below) override;
    bool compositing() override;

private:
    struct Watch;
    void watch();
    void restacked();

    std::unique_ptr<Watch> watch_;
    std::vector<Window> kept_;
};

} // namespace platform::qt
