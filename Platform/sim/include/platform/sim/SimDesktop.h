#pragma once

#include "platform/Desktop.h"
#include "platform/OwnWindows.h"
#include "platform/sim/SimClock.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// What a request to the simulated desktop asked, by the name of the call.
enum class SimAsk {
    // reads
    windowsOf,
    focusedWindowOf,
    mainWindowOf,
    position,
    size,
    kind,
    minimized,
    fullScreen,
    zoomButton,
    frameTop,
    // checks
    canMove,
    canResize,
    // writes
    move,
    resize,
    setFrame,
    setMinimized,
    setFullScreen,
    raise,
    activate,
};

// A value a request read or wrote.
using SimValue = std::variant<bool, double, wendrix::Point, wendrix::Size, wendrix::Rect, WindowKind>;

// One window of the simulated desktop, with the policies its application applies to it.
struct SimWindow {
    Pid pid = 0;
    std::int64_t number = 0;
    wendrix::Rect frame;
    std::optional<WindowKind> kind = WindowKind::normal; // nothing: unreadable
    bool minimized = false;
    bool fullScreen = false;
    bool positionSettable = true;
    bool sizeSettable = true;
    std::optional<wendrix::Size> minSize; // the application never lets the window get smaller
    // The application's size steps (a terminal's cells), told ahead as the size the window keeps
    // of a size asked (`keptSize`); writes still give the size asked, as a window manager that
    // applies the steps only later does.
    std::optional<wendrix::Size> sizeSteps;
    bool refusesSize = false;             // size writes are accepted and ignored
    wendrix::Point shiftOnResize;         // the application moves the window by this on every size write
    double writeDelay = 0;                // seconds every write to the window takes on the clock
    bool vanished = false;                // the window is gone: every request about it fails
    std::optional<int> vanishAfterWrites; // the window closes after this many more writes
    bool onScreen = true;                 // false: on another Space, not in the window server's list
    bool managed = true;                  // false: the window manager let go of it; not among its application's windows
    std::optional<std::int64_t> layer = 0;
    std::optional<double> alpha = 1.0;
    std::optional<wendrix::Rect> zoomButton; // frame of the title bar's zoom button
    std::optional<double> frameTop;          // the window manager's frame above it, when known
    // Faults: a read of one of these gives this value instead (nothing, or a value of another
    // kind than the read gives: unreadable).
    std::map<SimAsk, std::optional<SimValue>> overrides;
    // Sizes the application reports on the next size reads, one per read, before its real size:
    // an application that settles on its size late.
    std::deque<wendrix::Size> sizeReads;
    // The window manager leaves the writes to the window unanswered within their bound
    // (`whenSettled` tells so): the size reads above are from before them.
    bool writesUnanswered = false;
    // `canMove` and `canResize` checks that fail with an error.
    std::set<SimAsk> checkErrors;
    bool refusesRaise = false; // the raise action is accepted and does nothing
    // For this application's own windows only.
    bool ignoresMouse = false;
    bool visible = true;
    bool normal = true; // false: a tool window or popup
};

// One application of the simulated desktop.
struct SimApp {
    RunningApp info;
    std::vector<WindowRef> windows; // in the application's own order
    std::optional<WindowRef> focused;
    std::optional<WindowRef> main;
};

// One request made to the simulated window manager, in the order made.
struct SimRequest {
    enum class Kind { read, check, write };
    Kind kind = Kind::read;
    WindowRef window; // none for a read of an application's windows
    Pid pid = 0;      // the application read, for those
    SimAsk ask = SimAsk::position;
    std::optional<SimValue> value; // what was written
    double seconds = 0;            // the clock when the request began

    friend bool operator==(const SimRequest&, const SimRequest&) = default;
};

// A deterministic desktop in memory that implements every platform interface the window layer
// and the controller use: screens and pointer, applications, windows with their stacking, frames
// and states, the window server's list and small system services. Every request is recorded; faults are switched on per window or per desktop.
//
// The desktop must outlive every subscription it handed out.
class SimDesktop : public Desktop, public OwnWindows {
public:
    // Writes that take time move `clock` on; without a clock they take none.
    explicit SimDesktop(SimClock* clock = nullptr);

    // ---- building the scene ----
    static constexpr Pid kOwnPid = 1;
    Pid addApp(std::string appId, std::string name = {});
    SimApp& app(Pid pid);
    // A new window in front of every other; it becomes its application's focused and main
    // window and the last in the application's own order. Observers of the application that
    // asked for it are told `created`.
    WindowRef addWindow(Pid pid, const wendrix::Rect& frame);
    // A new window, as `addWindow`, under the reference of a window closed before: the X server
    // gives a closed window's number to a later window. Throws when `closed` is not a closed window.
    WindowRef reuseWindow(WindowRef closed, Pid pid, const wendrix::Rect& frame);
    // A window of this application itself.
    WindowRef addOwnWindow(const wendrix::Rect& frame, bool ignoresMouse = false);
    SimWindow& window(WindowRef window);
    // Puts a window in front of every other (no request is recorded).
    void bringToFront(WindowRef window);
    // Front-to-back order of every window.
    std::vector<WindowRef> stacking() const;
    // The application quits: its windows vanish and the termination notice goes out.
    void quit(Pid pid);
    void launch(Pid pid); // sends the launch notice of an added application

    // ---- window and desktop changes that observers and notices are told about ----
    // (Writes through `ManagedWindows` change windows without telling watches.)
    void announce(WindowRef window);                             // created (again, or late): managed
    void closeWindow(WindowRef window);                          // destroyed
    // The close of a window of `pid` told only now, to that process's watches: as an X server's
    // notice that comes after the window's number went to a later window (`reuseWindow`).
    void tellClosedLate(WindowRef window, Pid pid);
    // Destroyed told while the window still exists, as a window manager that lets go of a window
    // tells it: no longer `managed`; the window goes once its `vanished` is set.
    void withdrawWindow(WindowRef window);
    void moveWindow(WindowRef window, const wendrix::Rect& frame); // moved and/or resized
    void minimizeWindow(WindowRef window, bool minimized);      // minimized or restored
    void focusWindow(WindowRef window);                          // focusChanged
    void unhide(Pid pid);                                      // the shown notice
    void changeSpace();                                        // the Space-change notice
    // The next `times` observers made for the process are refused (-1: every one).
    void refuseObservers(Pid pid, int times);
    // The clock's time at each attempt to make an observer for the process.
    std::vector<double> observerAttempts(Pid pid) const;
    // Every (window, notice) registered by the live watches of the process; the application's
    // own notices with no window.
    std::vector<std::pair<WindowRef, WindowNotice>> registrations(Pid pid) const;
    std::size_t observerCount(Pid pid) const;

    // A gate holding every write and action to one window: the calling thread waits at it until
    // the test opens it.
    void closeGate(WindowRef window);
    void openGate(WindowRef window);
    // Whether some thread waits at the window's gate now.
    bool waitingAtGate(WindowRef window) const;

    void setWindowManagerPresent(bool trusted); // sends the trust-change notice when it changes
    // The window manager that answers ("Openbox" unless set; nothing: none answers). Sends the
    // trust-change notice when it changes.
    void setWindowManagerName(std::optional<std::string> name);
    // The trust-change notice with nothing changed, as a window manager that writes what it
    // supports again tells it, or as a notice of a change told late.
    void retellWindowManager();
    void setScreens(std::vector<Screen> screens); // sends the screen-change notice
    void setPointer(std::optional<wendrix::Point> pointer);
    // Where the global space starts among the toolkit's coordinates; (0, 0) unless set.
    void setRootOrigin(wendrix::Point origin);

    // The own window that takes the keyboard.
    std::optional<WindowRef> keyWindow;

    // Whether the desktop's windows carry zoom buttons (each window's own `zoomButton` says where).
    bool zoomButtons = true;

    // Desktop-wide faults.
    bool windowListFails = false;
    bool windowAtFails = false;

    // System services.
    bool reduceMotionOn = false;
    int beeps = 0;
    int haptics = 0;
    bool screenReaderOn = false;

    // ---- what happened ----
    std::vector<SimRequest> requests() const;
    std::vector<SimRequest> writes() const; // writes only
    // How many times every window was looked over: the window server's list read, or a window
    // looked for by the point it holds.
    int windowsLookedOver() const;
    void clearRequests();
    std::vector<Pid> activations() const;
    std::vector<wendrix::Point> warps() const;
    // Windows as the interface hands them out.
    static WindowRef windowRef(std::uint64_t n) { return WindowRef{(kWindowKind << 56) | n}; }

    // ---- the desktop's interfaces ----
    // `onWindowsChanged` is told by addWindow, closeWindow, minimizeWindow and quit.
    PLATFORM_DESKTOP_OVERRIDES
    std::optional<std::string> windowManagerName() override;
    // Another window whenever another window manager's name is set.
    std::optional<std::uint64_t> windowManagerWindow() override;
    bool windowsHaveZoomButtons() override { return zoomButtons; }
    std::optional<WindowRef> windowNumbered(std::int64_t number) override;
    // At once, answered unless the window's `writesUnanswered` says otherwise; while answers
    // are held, once the test answers.
    void whenSettled(WindowRef window, double bound, std::function<void(bool answered)> done) override;
    std::optional<wendrix::Size> keptSize(WindowRef window, wendrix::Size size) override;

    // ---- a window manager that answers when it will ----
    // From now on the moves and sizes written to windows wait, each window's in order, until the
    // test answers them (a write that would leave the frame as it is lands at once), and so does
    // every `whenSettled` of a window with writes waiting. Nothing answers by itself: the
    // caller's own time limit is all that ends a wait never answered.
    void holdAnswers() { holding_ = true; }
    // The settles waiting, oldest first.
    std::size_t answersWaiting() const;
    // The window manager deals with the writes to the window the `i`-th settle waits for: they
    // land, and that settle is told.
    void answer(std::size_t i);
    void answerAll();
    std::optional<WindowInfo> onScreenWindow(std::int64_t number) override;
    wendrix::Point rootOrigin() override;
    void haptic() override;
    bool screenReader() override;

    // ---- OwnWindows ----
    std::vector<OwnWindow> ownWindows() override;
    std::optional<OwnWindow> ownWindow(std::uint64_t id) override;
    std::optional<OwnWindow> keyOwnWindow() override;
    bool setOwnFrame(std::uint64_t id, const wendrix::Rect& frame) override;

private:
    static constexpr std::uint64_t kWindowKind = 1;

    template <class F>
    struct Handlers {
        std::map<std::uint64_t, F> byId;
    };
    template <class F>
    Subscription subscribe(Handlers<F>& list, F handler);

    SimWindow* liveWindow(WindowRef window);
    SimApp* liveApp(Pid pid);
    void record(SimRequest::Kind kind, WindowRef window, SimAsk ask, std::optional<SimValue> value = std::nullopt,
                Pid pid = 0);
    void spend(const SimWindow& w);
    bool listed(const SimWindow& w);
    // A read of one window: recorded, then the override where one is set, else `value`.
    template <class T, class F>
    std::optional<T> read(WindowRef window, SimAsk ask, F value);
    // A write to one window: past its gate, recorded, and applied by `apply` unless it is gone.
    template <class F>
    void write(WindowRef window, SimAsk ask, std::optional<SimValue> value, F apply);
    // Tells the watches of the process that registered `notice` on `on` (none: the application) about `window`.
    void deliver(Pid pid, WindowRef on, WindowNotice notice, WindowRef window);
    void passGate(WindowRef window);
    class Observer;
    friend class Observer;
    bool addRegistration(std::uint64_t observer, WindowRef window, WindowNotice notice);
    void dropObserver(std::uint64_t observer);

    mutable std::recursive_mutex mutex_;
    SimClock* clock_;
    std::map<std::uint64_t, SimWindow> windows_; // by window serial
    int windowsLookedOver_ = 0;
    std::map<Pid, SimApp> apps_;
    std::vector<Pid> appOrder_;
    std::vector<WindowRef> stacking_; // front to back
    std::optional<Pid> front_;
    Pid nextPid_ = 100;
    std::uint64_t nextWindow_ = 1;
    // A new window under the serial given, the mutex held.
    WindowRef placeNewWindow(std::uint64_t serial, Pid pid, const wendrix::Rect& frame);
    std::int64_t nextNumber_ = 1001;

    bool windowManagerPresent_ = true;
    std::optional<std::string> managerName_ = "Openbox";
    std::uint64_t managerWindow_ = 1;
    std::vector<Screen> screens_;
    std::optional<wendrix::Point> pointer_;
    wendrix::Point rootOrigin_{0, 0};

    // Held answers: the writes not landed yet per window serial, and the settles waiting.
    bool holding_ = false;
    std::map<std::uint64_t, std::vector<std::function<void(SimWindow&)>>> heldWrites_;
    struct HeldSettle {
        WindowRef window;
        std::function<void(bool)> done;
    };
    std::vector<HeldSettle> heldSettles_;
    // Lands the window's held writes; whether the window manager answered them (see `writesUnanswered`).
    bool landHeldWrites(WindowRef window);

    std::vector<SimRequest> requests_;
    std::vector<Pid> activations_;
    std::vector<wendrix::Point> warps_;

    std::uint64_t nextHandler_ = 1;
    Handlers<std::function<void()>> windowManagerHandlers_;
    Handlers<std::function<void()>> screenHandlers_;
    Handlers<Handler> activated_;
    Handlers<Handler> launched_;
    Handlers<Handler> terminated_;
    Handlers<Handler> hidden_;
    Handlers<Handler> shown_;
    Handlers<std::function<void()>> spaceHandlers_;
    Handlers<std::function<void()>> windowsHandlers_;
    void windowsChanged();

    struct ObserverEntry {
        Pid pid = 0;
        WindowWatch::Callback callback;
        std::vector<std::pair<WindowRef, WindowNotice>> registered;
    };
    std::map<std::uint64_t, ObserverEntry> observers_;
    std::uint64_t nextObserver_ = 1;
    std::map<Pid, int> observerRefusals_;
    std::map<Pid, std::vector<double>> observerAttempts_;

    mutable std::mutex gateMutex_;
    std::condition_variable gateChanged_;
    std::set<std::uint64_t> closedGates_;
    std::map<std::uint64_t, int> atGate_;
};

} // namespace platform
