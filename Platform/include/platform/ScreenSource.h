#pragma once

#include "platform/Screen.h"
#include "platform/Subscription.h"
#include "wendrix/geometry/Point.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {

// The screens and the pointer. Main thread.
class ScreenSource {
public:
    virtual ~ScreenSource() = default;

    // Every screen, the primary one first; empty when there is none.
    virtual std::vector<Screen> screens() = 0;
    // The pointer in the global top-left space; nothing when it cannot be read.
    virtual std::optional<wendrix::Point> pointer() = 0;
    virtual void warpPointer(wendrix::Point point) = 0;
    // Where the global space starts in the coordinates the toolkit places windows in (on X11 the
    // root window's): the primary screen's top-left corner there; (0, 0) where the two are the
    // same.
    virtual wendrix::Point rootOrigin() { return {0, 0}; }
    // Called on the main thread after screens are added, removed or rearranged.
    virtual Subscription onScreensChanged(std::function<void()> handler) = 0;
    // Called on the main thread after another virtual desktop (Space) became the current one.
    virtual Subscription onSpaceChanged(std::function<void()> handler) = 0;
};

} // namespace platform
