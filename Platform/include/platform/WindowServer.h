#pragma once

#include "platform/Overrides.h"
#include "platform/Subscription.h"
#include "wendrix/geometry/Rect.h"

#include <functional>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// One on-screen window as the window server describes it. A member is absent when the server
// left it out or gave it in another kind than the one named here.
struct WindowInfo {
    std::optional<std::int64_t> layer;     // 0 for ordinary application windows
    std::optional<std::int64_t> ownerPid;  // the owning process
    std::optional<wendrix::Rect> bounds;   // global top-left space
    std::optional<std::int64_t> number;    // the window server's number for the window
    std::optional<double> alpha;           // 0 is fully transparent
    // The height of the window manager's frame above the window (its title bar); 0 for a window
    // it draws no frame around, nothing when not known.
    std::optional<double> frameTop;

    friend bool operator==(const WindowInfo&, const WindowInfo&) = default;
};

// What every implementation of `WindowServer` gives (see Overrides.h).
#define PLATFORM_WINDOW_SERVER(M)                                                                                      \
    /* The on-screen windows, front to back, desktop elements excluded; nothing when the list */                       \
    /* cannot be obtained. */                                                                                          \
    M(std::optional<std::vector<WindowInfo>>, onScreenWindows, ())                                                     \
    /* Told on the main thread when the list may have changed: a window opened or closed, or was */                    \
    /* shown or hidden. (Moves are not told here.) */                                                                  \
    M(Subscription, onWindowsChanged, (std::function<void()> handler))

// The window server's stacking of every application's windows.
class WindowServer {
public:
    virtual ~WindowServer() = default;

    PLATFORM_WINDOW_SERVER(PLATFORM_PURE)
    // One window of that list by its number, as the list gives it; nothing when the list leaves
    // it out (gone, hidden, on another workspace, the desktop) or cannot be obtained. Where the
    // desktop can, only that window is read.
    virtual std::optional<WindowInfo> onScreenWindow(std::int64_t number) {
        for (auto& info : onScreenWindows().value_or(std::vector<WindowInfo>{}))
            if (info.number == number) return std::move(info);
        return std::nullopt;
    }
};

} // namespace platform
