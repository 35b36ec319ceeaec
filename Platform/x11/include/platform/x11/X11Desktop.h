#pragma once

#include "platform/Desktop.h"
#include "platform/MainQueue.h"
#include "platform/Subscription.h"
#include "platform/x11/X11Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::x11 {

class X11Connection;
struct WindowState;

// The real desktop over X11 and any EWMH window manager: other applications' windows, the
// stacking, the running applications, the screens and the pointer, and small system services.
//
// Frames are outer frames (decorations included, client-side shadows left out) in the global
// top-left space whose origin is the primary monitor's top-left corner. Writes go to the window
// manager as _NET_MOVERESIZE_WINDOW requests; a later read of the window waits (bounded, a
// second at most) until the window manager has dealt with them.
//
// Each thread that calls in gets an X connection of its own. Notices are watched on a thread of
// the desktop's own and delivered through `queue` on the main thread.
class X11Desktop : public Desktop {
public:
    // Nothing when the X server cannot be reached (the reason in `whyNot`). An empty display
    // name means $DISPLAY.
    static std::unique_ptr<X11Desktop> open(MainQueue& queue, const std::string& display = {},
                                            std::string* whyNot = nullptr);
    ~X11Desktop() override;

    // ---- the desktop's interfaces ----
    // Of those: the top of _NET_FRAME_EXTENTS is `frameTop`; frames drawn by the window manager
    // carry no zoom button of the window's own (`zoomButton` gives none); `raise` is a
    // _NET_RESTACK_WINDOW where the window manager takes it, else a configure request; `activate`
    // of a window is a _NET_ACTIVE_WINDOW.
    PLATFORM_DESKTOP_OVERRIDES
    // The running window manager's name (_NET_WM_NAME of its check window), read now; nothing
    // without one. A change of window manager is told through `onWindowManagerChanged`.
    std::optional<std::string> windowManagerName() override;
    // Its check window, read now. Openbox restarted in its place makes the new one under the old
    // number (the server hands the reconnecting client the same numbers).
    std::optional<std::uint64_t> windowManagerWindow() override;
    std::optional<WindowRef> windowNumbered(std::int64_t number) override;
    bool exists(WindowRef window) override;
    // From the window's size hints (increments, minimum, maximum, base size) and decorations.
    std::optional<wendrix::Size> keptSize(WindowRef window, wendrix::Size size) override;
    // One _NET_MOVERESIZE_WINDOW.
    bool setFrame(WindowRef window, const wendrix::Rect& frame) override;
    // On the thread kept free (`keepThisThreadFree`): from the window's ConfigureNotify, a
    // _NET_REQUEST_FRAME_EXTENTS barrier's answer or the window's own geometry changes, with a
    // timer on the queue for the bound; elsewhere, waiting on this thread's connection.
    void whenSettled(WindowRef window, double bound, std::function<void(bool answered)> done) override;
    // A _NET_WM_STATE message, then the window's state property (as `whenSettled`). A window
    // the window manager holds tiled to a side against such a message (metacity's own key put
    // it there) is first let go as a drag by the pointer lets it go (see X11Connection::untile).
    void leaveMaximized(WindowRef window, double bound, std::function<void()> done) override;
    // On the thread kept free: the writes wait in the connection's buffer until the last
    // `endWrites`, and the reads meanwhile are one command's (`OneCommand`). Elsewhere each write
    // goes out at once, as its caller waits for it.
    void beginWrites() override;
    void endWrites() override;
    // The calling thread (the one that runs the event loop, and the queue's) never waits on the
    // window manager from now on: its reads give what the server holds now, and a settle of its
    // writes ends later from the window manager's notices, which `takeEvents` takes in.
    void keepThisThreadFree();
    // How the keyboard is let go where our own key grab holds it (see X11HotKeys::letGoOfKeyboard):
    // a window the window manager holds tiled is let go by a move that needs the keyboard.
    void setKeyboardLetGo(std::function<void()> letGo);
    // Reads that window alone: listed by the window manager as one of its clients.
    std::optional<WindowInfo> onScreenWindow(std::int64_t number) override;
    std::optional<std::string> themeName() override;
    // Whether the desktop's screen reader runs, as `setScreenReader` hands it in; off without one.
    bool screenReader() override { return screenReader_ && screenReader_(); }
    void setScreenReader(std::function<bool()> running) { screenReader_ = std::move(running); }

    // The primary monitor's top-left corner in root coordinates: where the global space starts.
    wendrix::Point rootOrigin() override;
    // The desktop's double-click time (seconds) and distance (points): XSETTINGS
    // "Net/DoubleClickTime" and "Net/DoubleClickDistance", else 0.4 s and 5.
    std::pair<double, double> doubleClick();

    // ---- the window manager, whose own keys come before ours ----
    // What the root says of the window manager: its check window (0 when none names itself
    // there: no window manager, or one that quit) and whether it has published its client list.
    // A window manager takes its keys before it lists the windows it manages, and one that quit
    // leaves its list behind on the root: a list counts only once written after the check window
    // last changed, or, when both were there before the desktop was opened, while it names
    // windows and only ones that exist.
    struct ManagerSeen {
        std::uint32_t check = 0;
        bool clientList = false;
        bool operator==(const ManagerSeen&) const = default;
    };
    // As the notice thread last read it: nothing waits here.
    ManagerSeen windowManagerSeen();
    // `changed` is called on the main thread after each change of the root's check window or
    // client list (a window manager starts, manages its first windows, quits or is replaced),
    // once what the root says then has been read.
    Subscription onWindowManagerSeenChanged(std::function<void()> changed);
    // `announced` is called on the main thread when the window manager marks on the root that it
    // read its configuration again, and took its key bindings anew (openbox rewrites _OB_THEME
    // and _OB_CONFIG_FILE when it is reconfigured).
    Subscription onKeyBindingsAnnounced(std::function<void()> announced);

    // The reference of an X client window (its window number is the X window id).
    static WindowRef windowRef(std::uint32_t xid);

    // How many times the calling thread's connection has waited for the server so far.
    std::uint64_t roundTrips();
    // The last geometry asks the calling thread's connection sent the window manager, oldest
    // first (at most 16).
    std::vector<GeometryAsk> recentAsks();
    // The calling thread's connection between commands (the main loop's, on the main thread):
    // its descriptor is readable when the server reports something, and `takeEvents` takes that
    // in and asks again, without waiting, for what changed of the windows read before, so the
    // next command finds their states current without a wait. Never waits; whether nothing is
    // still asked.
    int fileDescriptor();
    bool takeEvents();
    // One command on the calling thread's connection, such as the handling of a key press:
    // while it lives, the server's reports are read from the socket at the command's first read
    // only, and later reads take what came in with the answers they waited for (what the server
    // reports after the command began is not its business, and every look at an empty socket is
    // a system call). Waits for the window manager read the socket as ever.
    class OneCommand {
    public:
        explicit OneCommand(X11Desktop& desktop);
        ~OneCommand();
        OneCommand(const OneCommand&) = delete;
        OneCommand& operator=(const OneCommand&) = delete;

    private:
        X11Desktop& desktop_;
    };

    struct Impl;

private:
    explicit X11Desktop(std::unique_ptr<Impl> impl);
    bool readWindowManagerPresent(X11Connection& x);
    // Position, size or both in one message to the window manager; unchanged values are not sent.
    void writeGeometry(WindowRef window, std::optional<wendrix::Point> point, std::optional<wendrix::Size> size);
    // The steps of a write. Whether it goes on: a window the window manager holds tiled is let go
    // first (`s` its state then), or, on the free thread, the write waits until it is
    // (`writeOnceLetGo`).
    bool letGoForWrite(WindowRef window, std::uint32_t id, std::optional<WindowState>& s, std::optional<wendrix::Point> point,
                       std::optional<wendrix::Size> size);
    void writeOnceLetGo(WindowRef window, std::uint32_t id, std::optional<wendrix::Point> point, std::optional<wendrix::Size> size);
    // Whether the write goes on once a maximized window is taken out of that state.
    bool leaveMaximizedForWrite(X11Connection& x, std::uint32_t id, std::optional<WindowState>& s);
    // The message itself, unless the window manager would leave the window as it is.
    void sendGeometry(X11Connection& x, std::uint32_t id, const WindowState& s, std::optional<wendrix::Point> point,
                      std::optional<wendrix::Size> size);
    std::vector<Screen> readScreens(X11Connection& x);
    // Whether the window manager holds the window where it is against every write of ours
    // until it is let go (X11Connection::untile).
    bool heldByWindowManager(const WindowState& s);
    // Off the free thread: lets a window the window manager holds tiled go, and takes a
    // maximized one out of that state, waiting (bounded); `s` is its state then (none when it went).
    void leaveWaiting(X11Connection& x, std::uint32_t id, std::optional<WindowState>& s, double bound);
    std::vector<std::uint8_t> xsettingsBlob();
    std::unique_ptr<Impl> impl_;
    std::function<bool()> screenReader_;
};

} // namespace platform::x11
