#pragma once

#include <cstdint>

namespace platform {

// Where the program's overlays sit among other applications' windows. Windows are the native
// window ids. Main thread.
class OverlayStacking {
public:
    using Window = std::uint64_t;

    virtual ~OverlayStacking() = default;
    // Puts `overlay` above every window and keeps it there: whenever another application's window
    // is stacked or mapped anew while the overlay is shown, it is raised again (pop-up menus and
    // other windows that bypass the window manager may still cover it). Until `place` is asked
    // for it.
    virtual void raise(Window overlay) = 0;
    // Puts `overlay` directly below (or above) the top-level frame holding `window`, once; nothing
    // when that window is gone.
    virtual void place(Window overlay, Window window, bool below) = 0;
    // Looks up ahead, without waiting, the frame holding `window`, which an overlay is about to be
    // placed against, so that the `place` that follows finds it at once.
    virtual void prepare(Window window) { (void)window; }
    // Whether a compositing manager draws translucent windows.
    virtual bool compositing() = 0;
};

} // namespace platform
