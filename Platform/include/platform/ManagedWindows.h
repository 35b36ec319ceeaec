#pragma once

#include "platform/Overrides.h"
#include "platform/Subscription.h"
#include "platform/WindowKind.h"
#include "platform/WindowRef.h"
#include "platform/WindowWatch.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/geometry/Size.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What every implementation of `ManagedWindows` gives (see Overrides.h).
#define PLATFORM_MANAGED_WINDOWS(M)                                                                                    \
    /* ---- the window manager ---- */                                                                                 \
    /* Whether a window manager answers that moves windows when asked. */                                              \
    M(bool, windowManagerPresent, ())                                                                                  \
    /* Called on the main thread whenever the answer of `windowManagerPresent` may have changed. */                    \
    M(Subscription, onWindowManagerChanged, (std::function<void()> handler))                                           \
    /* ---- which windows ---- */                                                                                      \
    /* The process's managed windows in its own order (the oldest first); empty on error. */                           \
    M(std::vector<WindowRef>, windowsOf, (Pid pid))                                                                    \
    /* The process's window that has the keyboard focus, else nothing. */                                              \
    M(std::optional<WindowRef>, focusedWindowOf, (Pid pid))                                                            \
    /* The process's window that was active last (the one it shows in front), else nothing. */                         \
    M(std::optional<WindowRef>, mainWindowOf, (Pid pid))                                                               \
    /* The topmost managed window whose frame holds the point; nothing on error. */                                    \
    M(std::optional<WindowRef>, windowAt, (wendrix::Point point))                                                      \
    /* The process the window belongs to; nothing on error. */                                                         \
    M(std::optional<Pid>, processOf, (WindowRef window))                                                               \
    /* ---- one window ---- */                                                                                         \
    /* The frame's top-left corner. */                                                                                 \
    M(std::optional<wendrix::Point>, position, (WindowRef window))                                                     \
    M(std::optional<wendrix::Size>, size, (WindowRef window))                                                          \
    M(std::optional<WindowKind>, kind, (WindowRef window))                                                             \
    M(std::optional<bool>, minimized, (WindowRef window))                                                              \
    M(std::optional<bool>, fullScreen, (WindowRef window))                                                             \
    /* The frame of the window's own zoom button, where its title bar carries one. */                                  \
    M(std::optional<wendrix::Rect>, zoomButton, (WindowRef window))                                                    \
    /* The height of the window manager's frame above the window (its title bar), when known. */                       \
    M(std::optional<double>, frameTop, (WindowRef window))                                                             \
    /* Whether a move, or a change of size, would be taken; false on error. A minimized or */                          \
    /* maximized window is judged as it will be once shown or restored, which a write does first. */                   \
    M(bool, canMove, (WindowRef window))                                                                               \
    M(bool, canResize, (WindowRef window))                                                                             \
    /* ---- writes ---- */                                                                                             \
    M(void, move, (WindowRef window, wendrix::Point origin))                                                           \
    M(void, resize, (WindowRef window, wendrix::Size size))                                                            \
    M(void, setMinimized, (WindowRef window, bool minimized))                                                          \
    M(void, setFullScreen, (WindowRef window, bool fullScreen))                                                        \
    /* Puts the window above its application's other windows. */                                                       \
    M(void, raise, (WindowRef window))                                                                                 \
    /* Makes the window its application's active one. */                                                               \
    M(void, activate, (WindowRef window))                                                                              \
    /* ---- notices ---- */                                                                                            \
    /* A watch of one process's windows, calling `callback` on the main thread; nothing when it */                     \
    /* cannot be made. Main thread. */                                                                                 \
    M(std::unique_ptr<WindowWatch>, watchWindows, (Pid pid, WindowWatch::Callback callback))

// Other applications' top-level windows as their window manager keeps them: which there are,
// their frames, kinds and states, and the requests that move, size, raise, activate, minimize
// and make them full screen.
//
// Frames are outer frames (the window manager's decorations included) in the global top-left
// space. A read is a round trip to the display server, and gives nothing when the window is gone
// or the answer is unreadable. A write is a request to the window manager and returns at once:
// `whenSettled` tells when the window manager has dealt with it, and a read then gives its
// outcome. Failures are never raised. Safe to call from any thread.
class ManagedWindows {
public:
    virtual ~ManagedWindows() = default;

    PLATFORM_MANAGED_WINDOWS(PLATFORM_PURE)

    // ---- what an implementation may give, with defaults ----

    // The window manager that answers on this desktop, by its own name (empty when it gives
    // none); nothing when none answers. It may answer without being one that moves windows when
    // asked (then `windowManagerPresent` is false). Changes come with `onWindowManagerChanged`.
    virtual std::optional<std::string> windowManagerName() { return std::nullopt; }
    // The window the window manager answering now marks its presence with, read now: another
    // window manager, even one of the same name, marks it with another. One started again in its
    // own place may make its new mark under the old number, so a restart is known by its windows
    // let go of, not by this. Nothing when none answers, or where the desktop has no such window.
    // Changes come with `onWindowManagerChanged`.
    virtual std::optional<std::uint64_t> windowManagerWindow() { return std::nullopt; }
    // Whether windows here carry a zoom button of their own in their title bars (`zoomButton`).
    // Where a window manager draws the frames around them they carry none.
    virtual bool windowsHaveZoomButtons() { return false; }
    // The window the window server's list gives `number` (WindowInfo::number), where the desktop
    // tells it without a read; nothing where it cannot (callers then find the window by its place).
    virtual std::optional<WindowRef> windowNumbered(std::int64_t) { return std::nullopt; }
    // Whether the window still exists, managed or not: a window manager that ends lets go of its
    // windows, and they wait unmanaged until the next one takes them in.
    virtual bool exists(WindowRef window) { return processOf(window).has_value(); }
    // Where the desktop can tell ahead: the frame size the window will keep when asked for
    // `size` (its own size limits applied). Nothing where it cannot; callers then write and read back.
    virtual std::optional<wendrix::Size> keptSize(WindowRef, wendrix::Size) { return std::nullopt; }
    // Position and size as one request where the desktop can; false where it cannot, and nothing
    // is written then (callers move and resize apart).
    virtual bool setFrame(WindowRef, const wendrix::Rect&) { return false; }
    // Calls `done` once the window manager has dealt with the writes sent to the window so far,
    // as its own notices tell; `answered` is false where it left them unanswered within `bound`
    // seconds, and a read may then still give the frame from before them (its answer still to
    // come). On a thread that waits on nothing (the main thread), this never waits: `done` runs
    // later on that thread, from the window manager's notices or a timer for the bound. On any
    // other thread, and where writes land as they are made, `done` runs before this returns.
    virtual void whenSettled(WindowRef, double bound, std::function<void(bool answered)> done) {
        (void)bound;
        done(true);
    }
    // Writes made on the calling thread from `beginWrites` to its `endWrites` (nested or not) may
    // wait and go out together at the end, and reads meanwhile take only what the server told with
    // the answers they wait for: the window manager takes in a many-window command's writes as one
    // batch, not one request at a time between our reads of the windows it has just moved. Where
    // each write goes out at once, nothing.
    virtual void beginWrites() {}
    virtual void endWrites() {}
    // Takes a maximized window out of that state (its place and decorations change with it),
    // `done` once it is out, once the window manager left it in within `bound` seconds, or at
    // once when it was not maximized. Never waits where `whenSettled` never waits.
    virtual void leaveMaximized(WindowRef, double bound, std::function<void()> done) {
        (void)bound;
        done();
    }

    // Position, then size; nothing when either is unreadable.
    std::optional<wendrix::Rect> frame(WindowRef window) {
        const auto p = position(window);
        if (!p) return std::nullopt;
        const auto s = size(window);
        if (!s) return std::nullopt;
        return wendrix::Rect(*p, *s);
    }
};

} // namespace platform
