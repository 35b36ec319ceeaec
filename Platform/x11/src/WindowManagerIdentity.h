#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {

class X11Connection;

// Who the window manager is, learned in this one place: the check window it names on the root
// (one that names itself there too: a window manager that quit leaves the root's property naming
// a window that is gone, or one that no longer names itself), its name, and what that window
// manager is known to do. Beside it, whether it has published its client list (a window manager
// takes its keys before it lists the windows it manages) and whether it announced new key
// bindings.
//
// Watched on one connection, on one thread (the desktop's watcher): `begin` reads the root and
// `take` follows each event of that connection. What it knows is answered to every thread
// (`known`) without asking the server. `readNow` reads the window manager on a thread's own
// connection, for a caller that must not wait for the watcher.
class WindowManagerIdentity {
public:
    // What the window manager does its own way, known by its name alone: nothing it publishes
    // tells these apart.
    struct Facts {
        // It tiles the windows it does not mark as floating (I3_FLOATING_WINDOW): only those
        // may be moved (i3).
        bool tilesWindows = false;
        // It frames docks but keeps them out of its client list (i3).
        bool keepsDocksUnlisted = false;
        // It puts the window itself, not its frame, where a move message says: the outer corner
        // of the window's own border (i3).
        bool placesTheClientWhereAsked = false;
        // Its _NET_CLIENT_LIST_STACKING follows the stacking. Fluxbox lists its clients there in
        // the order they were mapped and never restacks the list; nothing in the list tells it
        // apart, and checking it against the server's stacking on every read would cost every
        // window manager a round trip.
        bool listsTheStacking = true;
        // It gives a window any size another client asks, the application's own limits aside:
        // the asks keep to those limits then (fluxbox, i3 for the windows it floats).
        bool givesAnySizeAsked = false;
        // A configure request on the window is the quicker ask. Openbox answers a move message
        // only after a round trip of its own to the server, a configure request at once, and
        // treats both alike (north-west gravity): on an idle machine the message took it half
        // a millisecond longer, as long as its own key bindings take from the key to the frame.
        bool configureRequestIsQuicker = false;
        // It leaves the application's size increments out of another client's ask (xfwm4: only
        // its own moves and sizes keep to them).
        bool leavesIncrementsOut = false;
        // It holds a window its own key tiled to a side against every other client's request
        // until its own key or the pointer lets it go (metacity; marco, which calls itself
        // "Metacity (Marco)", does not).
        bool holdsSideTiling = false;
        bool operator==(const Facts&) const = default;
    };
    // The facts of the window manager of this name (none: no window manager).
    static Facts factsOf(const std::optional<std::string>& name);

    struct Known {
        xcb_window_t check = 0;           // its check window; 0: none names itself
        std::optional<std::string> name;  // _NET_WM_NAME of the check window (UTF-8); none without one
        Facts facts;
        // Whether its client list counts: written since the check window last changed, or,
        // when both were there before the watch began, naming windows and only live ones (a stale
        // one names the windows that closed after its window manager quit, or none; one that is
        // up keeps its list to the live ones). Only the watch knows it: false from `readNow`.
        bool clientList = false;
    };

    // What one event of the watched connection changed.
    struct Change {
        bool manager = false;       // the check window (or none) and what follows from it, read again
        bool rootWord = false;      // the root's check window or client list changed (`manager` among them)
        bool keysAnnounced = false; // the window manager marked that it took its key bindings anew
    };

    // ---- the watch, on the watched connection's thread ----
    // Reads the root and watches the check window for its end. The connection's owner selects
    // the root's property changes (and may select more) before this.
    void begin(X11Connection& x);
    // One event of that connection, read again where it changed something.
    Change take(const xcb_generic_event_t* e);

    // ---- any thread ----
    // As the watch last read it; nothing before `begin`.
    Known known() const;
    // Read now on `x`, the calling thread's own connection; `clientList` is not read.
    Known readNow(X11Connection& x);

private:
    // The window the root names as its check window, when that window names itself, and its name.
    static Known readCheck(X11Connection& x, xcb_atom_t checkAtom);
    xcb_atom_t checkAtom(X11Connection& x);
    void readManager();
    // Whether the client list counts (see `Known::clientList`), read as far as that needs.
    bool readClientList();
    void publish(const Known& k);

    // Whether the client list was written since the check window last changed: not known until
    // the check window changes while watched.
    enum class ListSince { unknown, notWritten, written };

    X11Connection* watch_ = nullptr;
    // Atoms are the server's: interned once on any of its connections, they serve them all.
    std::atomic<xcb_atom_t> checkAtom_{XCB_ATOM_NONE};
    std::vector<xcb_atom_t> announcementAtoms_;
    ListSince listSince_ = ListSince::unknown;
    Known read_; // the watch's own copy
    mutable std::mutex mutex_;
    Known published_;
};

} // namespace platform::x11
