#pragma once

#include "fenro/windows/WindowLayer.h"
#include "fenro/windows/AppWindow.h"
#include "platform/OwnWindow.h"
#include "platform/WindowKind.h"
#include "wendrix/geometry/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace fenro {

// Finding, testing, raising and moving other applications' windows. Stateless; every call is a
// request to the desktop. A read that follows a write on the same thread waits, bounded, for the
// window manager to deal with the write: the writes and their read-backs run off the main thread
// (through `WindowWork`, and the shelf's through `ShelfWriter`), and the main thread only reads.
struct WindowMover {
    // Why no front window can be acted on.
    enum class Refusal { noWindowManager, noWindow, fullScreen, fixed };

    // The window at a point.
    struct Hit {
        AppWindow window;
        wendrix::Rect frame;                     // the window's
        std::optional<platform::WindowKind> kind;
        bool onZoomButton = false;               // the point is on the window's zoom button
        std::optional<wendrix::Rect> zoomButton; // the window's zoom button
        std::optional<std::string> appId;
        std::optional<double> frameTop;          // the window manager's frame above the window
    };

    // What lies under the pointer: another application's window with its window-server number,
    // or one of this application's own windows.
    struct Under {
        struct Other {
            AppWindow window;
            std::int64_t number = 0;
        };
        struct Own {
            platform::OwnWindow window;
        };
        std::variant<Other, Own> value;

        const Other* other() const { return std::get_if<Other>(&value); }
        const Own* own() const { return std::get_if<Own>(&value); }
    };

    // ---- the front window and window tests ----

    // The focused (else main) window of the application, unless refused.
    static std::variant<AppWindow, Refusal> front(const WindowLayer& p, platform::Pid pid);
    // The focused (else main) window's frame, without the refusal tests.
    static std::optional<wendrix::Rect> frontFrame(const WindowLayer& p, platform::Pid pid);
    // The window as a handle when it is not full screen, not minimized and can be moved.
    static std::optional<AppWindow> movable(const WindowLayer& p, platform::WindowRef window, platform::Pid pid);
    static bool isFullScreen(const WindowLayer& p, platform::WindowRef window);
    // A normal window whose size can be set.
    static bool isResizableNormal(const WindowLayer& p, platform::WindowRef window);
    static std::optional<platform::WindowKind> kind(const WindowLayer& p, platform::WindowRef window);
    // Raises the window, makes it its application's main window and activates the application.
    static void raise(const WindowLayer& p, platform::WindowRef window, platform::Pid pid);

    // ---- frames ----

    static std::optional<wendrix::Rect> frame(const WindowLayer& p, const AppWindow& window);
    // Puts the window into `target`, kept inside `area`, and returns the frame read back: none
    // when the window is gone, or when the window manager has not dealt with the writes within
    // their bound (a read then gives the frame from before them).
    static std::optional<wendrix::Rect> place(const WindowLayer& p, const AppWindow& window, const wendrix::Rect& target,
                                             const wendrix::Rect& area);
    // Puts one of this application's own windows into `target` by its outer frame, as `place`
    // puts any window: one that keeps another size lies where `target` was, leaning on the
    // edges of `area` it touched (centred on an axis where it touched both), kept inside
    // `area`. The frame read back; none when the window is gone.
    static std::optional<wendrix::Rect> placeOwn(const WindowLayer& p, const platform::OwnWindow& window,
                                                const wendrix::Rect& target, const wendrix::Rect& area);
    static void setPosition(const WindowLayer& p, platform::WindowRef window, wendrix::Point origin);
    // Writes the size, then the position unless the frame's origin is exactly `lastOrigin`.
    static void resize(const WindowLayer& p, platform::WindowRef window, const wendrix::Rect& frame, wendrix::Point lastOrigin);
    // Animates a move in eased steps paced by the clock; returns the number of steps for the log.
    // The caller writes the final frame with `place` afterwards.
    static int glide(const WindowLayer& p, const AppWindow& window, bool reduceMotion, const wendrix::Rect& start,
                     const wendrix::Rect& target);

    // ---- the window at a point ----

    static std::optional<Hit> hit(const WindowLayer& p, wendrix::Point point);
    // Main thread: reads the application's own windows.
    static std::optional<Under> under(const WindowLayer& p, wendrix::Point point);
};

} // namespace fenro
