#pragma once

#include "platform/WindowNotice.h"
#include "platform/WindowRef.h"
#include "wendrix/geometry/Rect.h"

#include <xcb/xcb.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace platform::x11 {

class X11Connection;
struct WindowState;

// The window notices of the X11 desktop, found on its watcher thread: a client new in or gone
// from _NET_CLIENT_LIST, or destroyed while its id came back listed for a new one (created,
// destroyed), _NET_ACTIVE_WINDOW naming another client (focused
// window changed), the frame's ConfigureNotify or a _NET_FRAME_EXTENTS change (moved, resized)
// and WM_STATE turning Iconic or Normal (minimized, restored). Each one found is handed to `post`
// with the client's process; the root window must select SubstructureNotify on the watcher's
// connection for the frames' ConfigureNotify to arrive.
class X11WindowNotices {
public:
    using Post = std::function<void(Pid pid, WindowNotice notice, xcb_window_t window)>;

    // `wanted` tells whether anyone listens for moves and sizes now; without listeners the
    // geometry of a configured frame is not read.
    X11WindowNotices(Post post, std::function<bool()> wanted);

    // Takes in the clients listed now, telling nothing.
    void begin(X11Connection& x);
    // After a _NET_CLIENT_LIST change, once the running applications were read anew from the
    // clients then `managed` (WM_STATE set). A window's creation is told only once its
    // application was read with it managed, so that the launch is told first. True when a client
    // was taken under management after that read (i3 lists a client before that, and sets
    // WM_STATE a moment later): the caller reads the applications again and calls this again.
    bool clientsChanged(X11Connection& x, const std::set<xcb_window_t>& managed);
    // After a _NET_ACTIVE_WINDOW change.
    void activeChanged(X11Connection& x);
    // Every event of the watcher's connection. True when a listed client has just been taken
    // under management (WM_STATE set): some window managers (i3) list a client before that, and
    // the caller then handles it as a client list change.
    bool take(X11Connection& x, const xcb_generic_event_t* e);
    // The clients moved or resized by the events taken from here on are read together by
    // `tellMoves`, which tells what changed: a tile moves several windows at once, and each read
    // is a wait for the server. Whether it asked the server anything (events may have come in
    // with the answers).
    void holdMoves() { holding_ = true; }
    bool tellMoves(X11Connection& x);

private:
    struct Client {
        std::optional<Pid> pid;
        xcb_window_t frame = 0;
        wendrix::Rect outer;
        bool iconic = false;
        // Listed before its application was read with it managed: its creation not told yet.
        bool untold = false;
        // Destroyed: gone at the next read of the client list even when that list names its id
        // (the server gives a closed client's ids to the next client: a new window may have it).
        bool destroyed = false;
    };
    // Whether its creation is still to be told although it is managed by now.
    bool track(X11Connection& x, xcb_window_t window, bool tell, bool seenManaged);
    void geometry(X11Connection& x, xcb_window_t window, Client& client);
    // Tells what changed of a client's frame, read as `state`.
    void geometryRead(xcb_window_t window, Client& client, const std::optional<WindowState>& state);

    Post post_;
    std::function<bool()> wanted_;
    std::map<xcb_window_t, Client> clients_;
    std::map<xcb_window_t, xcb_window_t> byFrame_; // frame -> client
    xcb_window_t active_ = 0;
    bool holding_ = false;
    std::vector<xcb_window_t> moved_; // clients to read at `tellMoves`, in the order moved
};

} // namespace platform::x11
