#pragma once

#include "platform/WindowRef.h"
#include "XcbReply.h"
#include "platform/x11/X11Geometry.h"
#include "wendrix/geometry/Point.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform::x11 {

#define FENRO_X11_ATOMS(X)                                                                                          \
    X(_NET_SUPPORTED) X(_NET_CLIENT_LIST) X(_NET_CLIENT_LIST_STACKING)                                              \
    X(_NET_ACTIVE_WINDOW) X(_NET_MOVERESIZE_WINDOW) X(_NET_REQUEST_FRAME_EXTENTS) X(_NET_FRAME_EXTENTS)             \
    X(_NET_WM_MOVERESIZE)                                                                                           \
    X(_GTK_FRAME_EXTENTS) X(_NET_WM_STATE) X(_NET_WM_STATE_FULLSCREEN) X(_NET_WM_STATE_HIDDEN)                      \
    X(_NET_WM_STATE_MAXIMIZED_VERT) X(_NET_WM_STATE_MAXIMIZED_HORZ) X(_NET_WM_STATE_SKIP_TASKBAR) X(WM_STATE)        \
    X(WM_CHANGE_STATE) X(_NET_WM_WINDOW_TYPE) X(_NET_WM_WINDOW_TYPE_NORMAL) X(_NET_WM_WINDOW_TYPE_DIALOG)           \
    X(_NET_WM_WINDOW_TYPE_UTILITY) X(_NET_WM_WINDOW_TYPE_TOOLBAR) X(_NET_WM_WINDOW_TYPE_MENU)                       \
    X(_NET_WM_WINDOW_TYPE_SPLASH) X(_NET_WM_WINDOW_TYPE_DOCK) X(_NET_WM_WINDOW_TYPE_DESKTOP)                        \
    X(_NET_WM_WINDOW_TYPE_NOTIFICATION) X(_NET_WM_ALLOWED_ACTIONS) X(_NET_WM_ACTION_MOVE) X(_NET_WM_ACTION_RESIZE)  \
    X(_NET_WM_ACTION_MINIMIZE) X(_NET_WM_ACTION_FULLSCREEN) X(_NET_WM_PID) X(_NET_WM_DESKTOP)                       \
    X(_NET_CURRENT_DESKTOP) X(_NET_WM_WINDOW_OPACITY) X(_NET_WM_STRUT_PARTIAL) X(_NET_WM_STRUT) X(_NET_WORKAREA)    \
    X(_NET_RESTACK_WINDOW) X(_NET_WM_NAME) X(UTF8_STRING) X(_GTK_APPLICATION_ID) X(_KDE_NET_WM_DESKTOP_FILE) X(EDID) \
    X(_MOTIF_WM_HINTS) X(I3_FLOATING_WINDOW) X(_XSETTINGS_S0) X(_XSETTINGS_SETTINGS)

struct Atoms {
#define FENRO_X11_ATOM_FIELD(name) xcb_atom_t name = XCB_ATOM_NONE;
    FENRO_X11_ATOMS(FENRO_X11_ATOM_FIELD)
#undef FENRO_X11_ATOM_FIELD
};

// Everything read about one client window in one pipelined batch of requests.
struct WindowState {
    xcb_window_t id = 0;
    wendrix::Rect client;              // root coordinates, inside the window's own border
    double border = 0;                 // the window's own border (an X border width, kept by i3)
    FrameExtents decorations, shadow;
    bool managed = false;              // the window manager has set WM_STATE
    bool iconic = false;               // minimized
    bool fullScreen = false, maximized = false, skipTaskbar = false;
    bool maximizedHorizontally = false, maximizedVertically = false; // each of `maximized`'s two states
    std::vector<xcb_atom_t> types;
    bool transient = false;
    std::optional<std::vector<xcb_atom_t>> allowedActions;
    bool asksNotToMove = false;        // its Motif hints list the functions it allows, moving not among them
    std::optional<std::uint32_t> pid;  // _NET_WM_PID
    SizeHints hints;
    std::optional<std::uint32_t> desktop;
    std::optional<double> opacity;
    bool floatingMark = false;         // i3 floats it (I3_FLOATING_WINDOW): it may be moved there
    xcb_window_t parent = 0;           // the window it sits in (the root when not reparented)
    unsigned readFrom = 0;             // the sequence number of the first request that read it

    wendrix::Rect outer() const { return outerFrame(client, decorations, shadow); }
    bool hasType(xcb_atom_t a) const;
    bool allows(xcb_atom_t action) const;
};

// A window write not yet confirmed by the window manager: the outer frame it should end with.
struct PendingFrame {
    wendrix::Rect expected;
    WindowState state; // as read before the first of the writes
};

// One connection to the X server, used by one thread only.
class X11Connection {
public:
    // Nothing when the server cannot be reached.
    static std::unique_ptr<X11Connection> open(const std::string& display, std::string* whyNot = nullptr);
    // Always a connection; when the server cannot be reached every request on it fails.
    static std::unique_ptr<X11Connection> connect(const std::string& display);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* c() const { return c_; }
    xcb_window_t root() const { return root_; }
    const Atoms& atoms() const { return atoms_; }
    xcb_atom_t intern(const std::string& name);

    // ---- round trips ----
    // How many times this connection has waited for the server: a reply or a checked request
    // waited on counts one; replies to requests sent together with it come in with that wait.
    std::uint64_t roundTrips() const { return roundTrips_; }
    // The last geometry asks sent (at most `asksKept`), oldest first.
    const std::vector<GeometryAsk>& recentAsks() const { return asks_; }
    static constexpr std::size_t asksKept = 16;
    // A wait for the answer to request `sequence` begins.
    void waiting(unsigned sequence);
    // The requests up to `sequence` went out together: one wait brings in every answer.
    void pipelined(unsigned sequence) { batchEnd_ = std::max(batchEnd_, sequence); }

    // ---- what the server reports anyway ----
    // From now on, root properties and the states of the client windows read are kept, and
    // kept current by their PropertyNotify, ConfigureNotify and DestroyNotify: a later read of
    // something unchanged asks the server nothing. Events are taken in before each read. Each
    // event changes only what it can: a move or a size of a client or of the frame it sits in
    // is taken from its ConfigureNotify where that says it all, a property change has that
    // property alone asked for again.
    void keepWhatIsRead();
    // Between commands: takes in the events that came and puts in place the answers to parts of
    // states asked for again; the parts an event made stale are asked for again once the events
    // in hand are taken in, without waiting, so the next read finds them current. Never waits.
    // Whether no such question is still out.
    bool refreshKept();

    // ---- property reads (nothing on any error, a window that vanished included) ----
    std::optional<std::vector<std::uint32_t>> cardinals(xcb_window_t w, xcb_atom_t property, xcb_atom_t type);
    std::optional<std::string> text(xcb_window_t w, xcb_atom_t property);
    // Several texts in one batch, in order.
    std::vector<std::optional<std::string>> texts(const std::vector<std::pair<xcb_window_t, xcb_atom_t>>& asked);
    std::vector<xcb_window_t> windowList(xcb_atom_t property); // of the root window
    std::optional<xcb_window_t> activeWindow();

    // The client windows' states, in order; nothing for each one that cannot be read.
    std::vector<std::optional<WindowState>> read(const std::vector<xcb_window_t>& windows);
    std::optional<WindowState> read(xcb_window_t window);
    // A window's process: _NET_WM_PID, else the X-Resource extension's answer (cached per window).
    std::optional<std::uint32_t> pidOf(xcb_window_t window, const std::optional<std::uint32_t>& netWmPid);
    void forgetWindowsOtherThan(const std::vector<xcb_window_t>& live);
    // Drops all that is kept or noted about a window that no longer exists. The server gives a
    // closed client's ids to the next client: its first window likely has the same id, and is
    // a window to be selected, framed and read afresh.
    void forget(xcb_window_t w);

    // The settings blob the desktop's settings daemon publishes (XSETTINGS); empty without one.
    // While states are kept (`keepWhatIsRead`) it is read once and kept current by the change
    // notices of the selection's owner (XFixes) and of the owner's property: until the daemon
    // changes something, a call asks the server nothing.
    std::vector<std::uint8_t> xsettings();

    // Whether the window manager lists this atom in _NET_SUPPORTED (read once).
    bool wmSupports(xcb_atom_t a);
    void refreshSupported() { supported_.reset(); }

    // The window manager's frame of a client: its ancestor that is a child of the root.
    std::optional<xcb_window_t> frameOf(xcb_window_t window);
    // The frame found when the window was read, without asking the server.
    std::optional<xcb_window_t> frameKnown(xcb_window_t window) const {
        const auto it = frames_.find(window);
        return it == frames_.end() ? std::nullopt : std::optional<xcb_window_t>(it->second);
    }

    // ---- writes awaiting the window manager ----
    std::map<xcb_window_t, PendingFrame>& pending() { return pending_; }
    // Asks for StructureNotify on the client and its frame, once.
    void watchGeometry(xcb_window_t window);
    // Waits (bounded) until the window manager has dealt with the writes to `window`.
    void settle(xcb_window_t window, std::chrono::duration<double> bound);
    // Asks the window manager to take `window` out of the maximized state, if it is in it, and
    // waits (bounded) until it is out: a window manager that answered the barrier after the ask
    // is given a quarter of a second more, one that did not the whole bound.
    void unmaximize(xcb_window_t window, std::uint32_t source, std::chrono::duration<double> bound);
    // Whether asking for `expected` would leave the window where it is now (`now`): the window
    // manager answered the same ask from the same frame by leaving the window there last time
    // (a spot it does not let windows reach, say), and nothing has moved the window since.
    bool wouldStayAt(xcb_window_t window, const wendrix::Rect& expected, const wendrix::Rect& now) const;
    // ---- the same waits, never waiting (for a thread that runs an event loop) ----
    // Begins what `settle` does for the writes to `window` sent so far, without waiting:
    // `advanceSettles` moves it on as events are taken in and time passes, and ends it with
    // whether the window manager answered within `bound`. One begun for a window while another
    // one for it runs starts once that one has ended.
    void beginSettle(xcb_window_t window, std::chrono::duration<double> bound, std::function<void(bool answered)> done);
    // Takes a maximized client out of that state without waiting: ended once it is out, or once
    // the window manager left it in (a quarter of a second after it answered, else `bound`).
    void beginUnmaximize(xcb_window_t window, std::uint32_t source, std::chrono::duration<double> bound,
                         std::function<void(bool answered)> done);
    // Ends the window manager's own tiling of a client to a side of its monitor as a drag by the
    // pointer does, without waiting: ended once the window is out of that state, or once the
    // window manager left it in (a quarter of a second after it answered, else `bound`); see
    // `untile`.
    void beginUntile(xcb_window_t window, std::uint32_t source, std::chrono::duration<double> bound,
                     std::function<void()> letGoOfKeyboard, std::function<void(bool answered)> done);
    // The same, waiting (bounded): metacity lets no request of another client end a tiling its
    // own key made (taken out of the maximized state, the window is tiled again), only its key
    // or a drag by the pointer that pulls the window loose. A move by the pointer is asked for
    // here (_NET_WM_MOVERESIZE) as if it had begun far from where the pointer is; once the window
    // manager holds it, the pointer is put where it is (which moves it nowhere but tells the
    // window manager of a motion: far enough to pull the window loose), and the move is
    // cancelled. The window manager needs the keyboard for that move: where our own key grab holds
    // it (from the shortcut's press until its release), `letGoOfKeyboard` (if any) ends that grab;
    // while another client holds it, nothing is asked yet. Whether the window left the tiled state.
    bool untile(xcb_window_t window, std::uint32_t source, std::chrono::duration<double> bound,
                const std::function<void()>& letGoOfKeyboard);
    // Whether the last untiling of `window` gave up because another client held the keyboard
    // throughout; false where the window manager was asked.
    bool untileFoundKeyboardHeld(xcb_window_t window) const { return keyboardHeld_.contains(window); }
    // What ended of the settles begun: each one's `done` and its answer, for the caller to run.
    using Ended = std::vector<std::pair<std::function<void(bool)>, bool>>;
    // Moves every settle on as far as the events taken in and the time allow.
    Ended advanceSettles();
    // The earliest time a running settle waits until; none when none runs.
    std::optional<std::chrono::steady_clock::time_point> nextSettleTime() const;
    bool settling() const { return !settles_.empty(); }
    // Whether the last settle of `window` ended with its writes neither carried out nor answered
    // (the bound passed first): a read then still gives the frame from before them.
    bool unanswered(xcb_window_t window) const { return unanswered_.contains(window); }

    // What one connection learns of the window manager's barrier answers, every connection of
    // the process shares (each thread writing to windows has its own): a window manager that left
    // one unanswered is not asked again on a new connection, to wait out the same bound.
    void shareBarrierAnswers(std::shared_ptr<std::atomic<bool>> unanswered) { sharedUnanswered_ = std::move(unanswered); }
    // Takes in every queued event (and drops errors of requests whose answers nobody reads).
    void drainEvents();
    // What a read takes in first: every report up to now. Within a command (between
    // `beginCommand` and `endCommand`, nested or not) the socket is looked at by the command's
    // first read only; later reads take what came in with answers. What the server reports
    // after the command began is not the command's business, and each look at an empty socket
    // is a system call. Waits always read the socket.
    void takeReports();
    void beginCommand() { ++commands_; }
    void endCommand() {
        if (commands_ > 0 && --commands_ == 0) readInCommand_ = false;
    }
    // Takes in events until `done` holds or the deadline passes; whether it held. Never sleeps
    // while an event it waits for sits in xcb's queue already.
    bool waitUntil(const std::function<bool()>& done, std::chrono::steady_clock::time_point deadline);
    // Sends a message about `window` to the window manager (remembered as the last one about it).
    void sendToRoot(xcb_window_t window, xcb_atom_t type, std::uint32_t d0, std::uint32_t d1 = 0, std::uint32_t d2 = 0,
                    std::uint32_t d3 = 0, std::uint32_t d4 = 0);
    // Asks the window manager by a _NET_MOVERESIZE_WINDOW message to put a top-level window's
    // frame at `origin` and the window at `size`, as `flags` say (kept among the recent asks).
    void moveResize(xcb_window_t window, std::uint32_t flags, wendrix::Point origin, wendrix::Size size);
    // Asks the window manager to put a top-level window's frame at `origin` (north-west gravity)
    // and the window at `size`, by a configure request on the window itself (remembered as the
    // last message about it).
    void configureClient(xcb_window_t window, wendrix::Point origin, wendrix::Size size);

private:
    X11Connection() = default;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    Atoms atoms_;
    int commands_ = 0;
    bool readInCommand_ = false;
    std::optional<std::set<xcb_atom_t>> supported_;
    std::map<xcb_window_t, std::optional<std::uint32_t>> pids_;
    std::map<xcb_window_t, PendingFrame> pending_;
    // The last settled write a window manager did not carry out as asked: what it was asked for
    // and where it left the window.
    struct Refusal {
        wendrix::Rect asked, kept;
    };
    std::map<xcb_window_t, Refusal> refused_;
    std::set<xcb_window_t> unanswered_;
    std::set<xcb_window_t> keyboardHeld_; // see `untileFoundKeyboardHeld`
    // The window manager's reports of where it put a client window: the sequence of the last
    // one that said something, and the geometry the last real one gave.
    struct Report {
        std::optional<unsigned> at;
        std::optional<wendrix::Rect> geometry;
    };
    std::map<xcb_window_t, Report> reports_;
    std::map<xcb_window_t, unsigned> lastMessage_; // the sequence of the last message sent about a window
    // Notes a ConfigureNotify as a report; a real one that only restacks the window says nothing.
    void noteReport(const xcb_configure_notify_event_t* c);
    // Whether the window manager reported where it put `window` since the last message about it.
    bool reportedSinceLastMessage(xcb_window_t window) const;
    std::set<xcb_window_t> watched_;
    // Takes in one queued event: counts the answers to our barriers, notes geometry changes and
    // keeps the kept states current.
    void take(xcb_generic_event_t* e);
    // The parts of a kept state, each read by requests of its own and made stale by the events
    // that can change it: the geometry (the window's size, border and place), its parent, and each
    // property `fetch` reads.
    enum Property : unsigned { frameExtents, gtkExtents, netState, wmState, windowType, transientFor, allowedActions, netPid,
                               normalHints, netDesktop, motifHints, opacity, floating, propertyCount };
    static constexpr unsigned geometryAt = 0, geometryPart = 1u << geometryAt, parentPart = 1u << 1;
    static constexpr unsigned propertyPart(unsigned p) { return 1u << (2 + p); }
    static constexpr unsigned partCount = 2 + propertyCount, allParts = (1u << partCount) - 1;
    // The kept properties with their types, by `Property`.
    std::array<std::pair<xcb_atom_t, xcb_atom_t>, propertyCount> properties() const;
    // The part a change of `property` of a client makes stale; 0 for one no state holds.
    unsigned partOf(xcb_atom_t property) const;
    // A window's state with what it was made of: what is kept of a window, or read of it afresh.
    struct Kept {
        WindowState state;
        unsigned stale = 0;                      // the parts an event changed since they were read
        std::array<unsigned, partCount> readAt{}; // per part: the sequence it was read or told at
        bool iconicByWmState = false, hiddenByNetState = false; // the two that make `state.iconic`
        wendrix::Point parentAt;                 // the origin of the window's parent, in root coordinates
    };
    // Reads the states from the server, every request sent before the first answer is awaited:
    // of a state `kept` holds, its stale parts (what depends on its frame, where that changed,
    // included); of any other, all of it.
    std::vector<std::optional<Kept>> fetch(const std::vector<xcb_window_t>& windows,
                                           const std::map<xcb_window_t, Kept>* kept = nullptr);
    // Beside a window manager that frames windows but tells no extents (i3), the extents of the
    // states `which` names are what their frames (their parents) add around them.
    void frameFromParents(std::vector<std::optional<Kept>>& states, const std::vector<std::size_t>& which);
    // The requests that read the `parts` of one window's state.
    struct Asked {
        unsigned parts = 0;
        xcb_get_geometry_cookie_t geometry{};
        xcb_translate_coordinates_cookie_t translate{};
        xcb_query_tree_cookie_t tree{};
        std::array<xcb_get_property_cookie_t, propertyCount> properties{};
        std::vector<unsigned> sequences() const;
        unsigned sequenceOf(unsigned part) const; // of the request that reads `part` (the first one for the geometry)
    };
    Asked ask(xcb_window_t w, unsigned parts = allParts);
    // Takes the answers to `k`, folding those of the parts `use` names into `into` (a window read
    // afresh: every part); false when the window is gone. `untoldExtents`, when given, says
    // whether it is framed by a window manager that tells no frame extents (its decorations are
    // then left as they were).
    bool answer(const Asked& k, unsigned use, Kept& into, bool* untoldExtents = nullptr);
    // Parts of kept states asked for again as an event made them stale, answers not taken yet; a
    // part asked for before a later change of it is outdated (its answer is dropped). The asks
    // sent together share one request sent after them (`last`): answered, so are they.
    struct AskedAgain {
        xcb_window_t window = 0;
        Asked asked;
        unsigned last = 0;
        unsigned outdated = 0;
    };
    std::vector<AskedAgain> askedAgain_; // in the order sent
    std::set<xcb_window_t> toAsk_;       // windows with stale parts not asked for yet
    bool askedAgain(xcb_window_t w) const;
    // The parts of `w` asked for again whose answers will still count.
    unsigned inFlight(xcb_window_t w) const;
    // Marks `parts` of `w`'s kept state stale as of an event of sequence `sequence`: those read
    // after it stay as read, those asked for before it are outdated.
    void markStale(xcb_window_t w, unsigned parts, unsigned sequence);
    // Asks for the stale parts of `windows` not asked for yet; whether anything was asked.
    bool askStale(const std::vector<xcb_window_t>& windows);
    void askStale();
    // Closes the asks just sent with one request of their own: answered, so are they.
    void closeBatch();
    // A real ConfigureNotify of a kept client or of the frame it sits in directly: what it says
    // of the client's geometry, taken without asking where the kept geometry is current and the
    // window's parent is one whose moves are heard; else (a frame sized anew included) the
    // geometry is asked for again.
    void configured(const xcb_configure_notify_event_t* c);
    void dropAskedAgain(xcb_window_t w);
    // Puts in place the answers asked again that came in (all of them when `wait`).
    void takeAskedAgain(bool wait);
    // Finds the window manager's frames (children of the root) of newly read windows.
    void findFrames(const std::vector<xcb_window_t>& windows);
    void sendBarrier();
    // Whether barriers are sent: the window manager lists frame-extents requests and has not
    // left one of ours unanswered since it last answered one.
    bool barrierAnswers();
    // Stops waiting on the barriers sent up to the `upTo`th: none is sent any more until one is
    // answered.
    void giveUpOnBarriers(std::uint64_t upTo);
    // A settle that never waits, and where it stands.
    struct Settling {
        enum class Phase { queued, report, barrier, grace, unmaximizeBarrier, unmaximizeState, untileKeyboard, untileGrab,
                           untileCancel, untileState };
        xcb_window_t window = 0;
        Phase phase = Phase::queued;
        bool unmaximize = false, untile = false;
        std::uint32_t source = 0;       // an un-maximize's or untiling's source indication
        std::chrono::duration<double> bound{0};
        std::chrono::steady_clock::time_point deadline{}, until{};
        PendingFrame want{};
        bool barrier = false, answered = false;
        std::chrono::steady_clock::time_point began{}; // when its wait for the window manager began
        std::chrono::steady_clock::duration grace{}; // see `graceAfter`
        std::uint64_t ticket = 0;       // the barrier it waits for
        std::function<void(bool)> done{};
        std::function<void()> letGoOfKeyboard{}; // an untiling's, until it is called
    };
    std::list<Settling> settles_;
    std::uint64_t barriersSent_ = 0, barrierAnswersIn_ = 0;
    // Moves one settle on; whether it ended.
    bool advance(Settling& s, std::chrono::steady_clock::time_point now);
    // What one step of a settle came to: it ended, it waits for the server or the time, or it
    // moved on to a phase that is tried at once.
    enum class Step { ended, waits, next };
    // The steps of a settle's phases, each from its phase's start.
    // The window is gone, unmanaged, or where the settle asked: no refusal is kept for it.
    bool landedWhereAsked(const Settling& s);
    // Whether the window's kept state, made stale by a report, is asked for again and its answer
    // not in yet: the settle waits for it (until its deadline) rather than read, which would wait.
    bool stateOnItsWay(Settling& s, std::chrono::steady_clock::time_point now);
    Step awaitReport(Settling& s, std::chrono::steady_clock::time_point now);
    Step awaitBarrier(Settling& s, std::chrono::steady_clock::time_point now);
    Step awaitGrace(Settling& s, std::chrono::steady_clock::time_point now);
    Step awaitUnmaximizeBarrier(Settling& s, std::chrono::steady_clock::time_point now);
    Step awaitFreeKeyboard(Settling& s, std::chrono::steady_clock::time_point now);
    Step awaitUntileGrab(Settling& s, std::chrono::steady_clock::time_point now);
    Step awaitUntileCancel(Settling& s, std::chrono::steady_clock::time_point now);
    bool startSettle(Settling& s, std::chrono::steady_clock::time_point now);
    bool readAgainInGrace(Settling& s, std::chrono::steady_clock::time_point now);
    // Moves `s` on until it ends, waiting on the server in between (the blocking forms).
    void runToEnd(Settling s);
    // How long a window left short of where it was asked is given to change again, the window
    // manager's first answer having come `answeredAfter` the wait began.
    static std::chrono::steady_clock::duration graceAfter(bool barrier, std::chrono::steady_clock::duration answeredAfter);
    // Whether no client holds the keyboard now: asked of the server by grabbing it for a moment.
    // Where it is held, `letGo` (called once, then emptied) may end our own key grab first.
    bool keyboardFree(std::function<void()>* letGo = nullptr);
    // Asks the window manager for a move of `window` by the pointer, begun far from the pointer;
    // false (nothing asked) when the pointer is not on this screen.
    bool sendUntileMove(xcb_window_t window, std::uint32_t source);
    // A motion of the pointer where it is, then the move's end.
    void sendUntileMotionAndCancel(xcb_window_t window, std::uint32_t source);
    void forgetConfigured(xcb_window_t window);
    bool barrierUnanswered_ = false;
    std::shared_ptr<std::atomic<bool>> sharedUnanswered_;
    void noteBarrierUnanswered(bool unanswered);
    xcb_window_t barrier_ = 0;
    std::uint64_t roundTrips_ = 0;
    std::vector<GeometryAsk> asks_;
    void noteAsk(GeometryAsk ask);
    unsigned covered_ = 0, batchEnd_ = 0; // answers in hand, requests sent as one batch
    // The kept states: each part current until an event says it changed.
    bool keeping_ = false;
    std::map<xcb_window_t, Kept> kept_;
    struct RootProperty {
        std::optional<std::vector<std::uint32_t>> values;
        unsigned readAt = 0; // the sequence number of the request that read it
    };
    std::map<std::pair<xcb_atom_t, xcb_atom_t>, RootProperty> rootProperties_;
    std::set<xcb_window_t> selected_;          // windows whose changes we are told of
    std::map<xcb_window_t, xcb_window_t> frames_; // client → the window manager's frame
    std::map<xcb_window_t, wendrix::Size> frameSizes_; // a frame's size as its last real report told it
    std::set<xcb_window_t> configured_;        // windows that reported a geometry change lately
    bool configuredNoted(xcb_window_t window) const;
    bool hasRes_ = false;
    // XFixes' first event number; 0 without the extension (the XSETTINGS blob is not kept then).
    std::uint8_t fixesEvent_ = 0;
    // The XSETTINGS blob as kept, with the window that published it (0: no daemon).
    struct XSettingsKept {
        xcb_window_t owner = 0;
        std::vector<std::uint8_t> blob;
    };
    std::optional<XSettingsKept> xsettings_;
    bool xsettingsSelected_ = false; // told of changes of the selection's owner
};

// The reply to `cookie`, counted as a round trip of `x` unless an earlier wait brought it in.
template <class Reply, class F, class Cookie>
Freed<Reply> reply(X11Connection& x, F f, Cookie cookie) {
    x.waiting(cookie.sequence);
    return reply<Reply>(x.c(), f, cookie);
}

} // namespace platform::x11
