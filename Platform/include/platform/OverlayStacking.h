#pragma once

#include "platform/Subscription.h"

#include <cstdint>
#include <functional>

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
    // Tells `placed` once `overlay`, as shown now (after its `raise`), sits where its owner put
    // it: at once where an overlay is placed as it is shown; where the window manager places it
    // for the program (KWin's script), once it has, which a busy machine can hold up for a while.
    // Told at most once, perhaps never (the placement lost): its owner bounds the wait. It may be
    // told after the overlay was hidden or shown anew: its owner tells its shows apart.
    virtual void whenPlaced(Window overlay, std::function<void()> placed) = 0;
    // Whether a compositing manager draws translucent windows.
    virtual bool compositing() = 0;
    // Calls `changed` on the main thread, later, each time a compositing manager starts or stops
    // drawing (`compositing` answers anew), until the subscription is dropped; never where that
    // does not change.
    virtual Subscription onCompositingChanged(std::function<void()> changed) {
        (void)changed;
        return {};
    }
};

} // namespace platform
