#pragma once

#include "fenro/windows/WindowLayer.h"
#include "fenro/windows/AppWindow.h"
#include "platform/MainQueue.h"
#include "platform/OwnWindow.h"
#include "platform/WindowKind.h"
#include "wendrix/geometry/Rect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace fenro {

// Finding, testing, raising and moving other applications' windows. Stateless; every call is a
// request to the desktop. A placement goes on step by step as the window manager deals with its
// writes: on the main thread it never waits (each step continues from the window manager's
// notices), and on the shelf's writer threads (`ShelfWriter`) its steps follow one another there.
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
    // What a placement read back: none when the window is gone, or when the window manager left
    // the writes unanswered within their bound (a read then gives the frame from before them).
    using Placed = std::function<void(std::optional<wendrix::Rect>)>;
    // How long one step of a placement gives the window manager to deal with its writes.
    static constexpr double answerBound = 1.0;
    // How long a command gives a placement (its glide, its writes and their read-backs) before it
    // goes on without it.
    static constexpr double commandBound = 3.0;
    // Puts the window into `target`, kept inside `area`. Returns at once; `done` hears the frame
    // read back once the window manager has dealt with the writes (see `ManagedWindows::whenSettled`:
    // on the main thread later, from its notices; elsewhere before this returns).
    // Once `gaveUp` holds, no further step writes, and `done` is not told (its caller went on).
    static void place(const WindowLayer& p, const AppWindow& window, const wendrix::Rect& target, const wendrix::Rect& area,
                      Placed done, std::shared_ptr<const bool> gaveUp = nullptr);
    // Puts one of this application's own windows into `target` by its outer frame, as `place`
    // puts any window: one that keeps another size lies where `target` was, leaning on the
    // edges of `area` it touched (centred on an axis where it touched both), kept inside
    // `area`. The frame read back; none when the window is gone.
    static std::optional<wendrix::Rect> placeOwn(const WindowLayer& p, const platform::OwnWindow& window,
                                                const wendrix::Rect& target, const wendrix::Rect& area);
    static void setPosition(const WindowLayer& p, platform::WindowRef window, wendrix::Point origin);
    // Writes the size, then the position unless the frame's origin is exactly `lastOrigin`.
    static void resize(const WindowLayer& p, platform::WindowRef window, const wendrix::Rect& frame, wendrix::Point lastOrigin);
    // Animates a move in eased steps paced by timers on `queue`; `done` hears the number of steps
    // for the log. The caller writes the final frame with `place` afterwards.
    static void glide(const WindowLayer& p, platform::MainQueue& queue, const AppWindow& window, bool reduceMotion,
                      const wendrix::Rect& start, const wendrix::Rect& target, std::function<void(int steps)> done,
                      std::shared_ptr<const bool> gaveUp = nullptr);

    // ---- the window at a point ----

    static std::optional<Hit> hit(const WindowLayer& p, wendrix::Point point);
    // Main thread: reads the application's own windows.
    static std::optional<Under> under(const WindowLayer& p, wendrix::Point point);
};

} // namespace fenro
