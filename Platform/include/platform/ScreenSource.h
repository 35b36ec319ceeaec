#pragma once

#include "platform/Overrides.h"
#include "platform/Screen.h"
#include "platform/Subscription.h"
#include "wendrix/geometry/Point.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {

// What every implementation of `ScreenSource` gives (see Overrides.h).
#define PLATFORM_SCREEN_SOURCE(M)                                                                                      \
    /* Every screen, the primary one first; empty when there is none. */                                               \
    M(std::vector<Screen>, screens, ())                                                                                \
    /* The pointer in the global top-left space; nothing when it cannot be read. */                                    \
    M(std::optional<wendrix::Point>, pointer, ())                                                                      \
    M(void, warpPointer, (wendrix::Point point))                                                                       \
    /* Called on the main thread after screens are added, removed or rearranged. */                                    \
    M(Subscription, onScreensChanged, (std::function<void()> handler))                                                 \
    /* Called on the main thread after another virtual desktop (Space) became the current one. */                      \
    M(Subscription, onSpaceChanged, (std::function<void()> handler))

// The screens and the pointer. Main thread.
class ScreenSource {
public:
    virtual ~ScreenSource() = default;

    PLATFORM_SCREEN_SOURCE(PLATFORM_PURE)
    // Where the global space starts in the coordinates the toolkit places windows in (on X11 the
    // root window's): the primary screen's top-left corner there; (0, 0) where the two are the
    // same.
    virtual wendrix::Point rootOrigin() { return {0, 0}; }
};

} // namespace platform
