#pragma once

#include "fenro/windows/WindowLayer.h"
#include "fenro/windows/AppWindow.h"
#include "fenro/windows/ListedWindow.h"
#include "wendrix/geometry/Rect.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace fenro {

// The window server's stacking joined with the window manager's windows.
struct WindowList {
    // One window of the window server at a point.
    struct Entry {
        wendrix::Rect frame;
        std::int64_t number = 0;
        platform::Pid pid = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    struct Top {
        wendrix::Rect frame;
        std::int64_t number = 0;
        friend bool operator==(const Top&, const Top&) = default;
    };

    struct Standard {
        std::vector<std::pair<AppWindow, wendrix::Rect>> windows;
        int fullScreen = 0; // standard windows in full screen, counted but not listed
    };

    // Ordinary windows whose frame holds the point (max edges excluded), front to back.
    static std::vector<Entry> entriesAt(const WindowLayer& p, wendrix::Point point);
    // The first of those whose process is not `skip`.
    static std::optional<wendrix::Rect> frameAt(const WindowLayer& p, platform::Pid skip, wendrix::Point point);
    static std::optional<Top> topAt(const WindowLayer& p, platform::Pid skip, wendrix::Point point);

    // Every movable window of the processes `include` accepts, front to back; empty without a window manager.
    static std::vector<ListedWindow> windows(const WindowLayer& p, const std::function<bool(platform::Pid)>& include);
    // The process's movable standard windows with their frames, in the application's order.
    static std::vector<std::pair<platform::WindowRef, wendrix::Rect>> appWindows(const WindowLayer& p, platform::Pid pid);
    static Standard standardWindows(const WindowLayer& p, platform::Pid pid);
};

} // namespace fenro
