#pragma once

#include "platform/Accessibility.h"
#include "platform/Applications.h"
#include "platform/OwnWindows.h"
#include "platform/Preferences.h"
#include "platform/ScreenSource.h"
#include "platform/SystemServices.h"
#include "platform/WindowServer.h"
#include "platform/sim/SimClock.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One window of the simulated desktop, with the policies its application applies to it.
struct SimWindow {
    Pid pid = 0;
    std::int64_t number = 0;
    wendrix::Rect frame;
    std::string role = "AXWindow";
    std::optional<std::string> subrole = std::string("AXStandardWindow");
    bool minimized = false;
    bool fullScreen = false;
    bool positionSettable = true;
    bool sizeSettable = true;
    std::optional<wendrix::Size> minSize; // the application never lets the window get smaller
    bool refusesSize = false;             // size writes are accepted and ignored
    wendrix::Point shiftOnResize;         // the application moves the window by this on every size write
    double writeDelay = 0;                // seconds every write to the window takes on the clock
    bool vanished = false;                // the window is gone: every request about it fails
    std::optional<int> vanishAfterWrites; // the window closes after this many more writes
    bool onScreen = true;                 // false: on another Space, not in the window server's list
    std::optional<std::int64_t> layer = 0;
    std::optional<double> alpha = 1.0;
    std::optional<wendrix::Rect> zoomButton; // frame of the title bar's zoom button
    std::optional<double> frameTop;          // the window manager's frame above it, when known
    // Faults: a read of one of these attributes gives this value instead (nothing: unreadable).
    std::map<Attribute, std::optional<AXValue>> overrides;
    // Sizes the application reports on the next size reads, one per read, before its real size:
    // an application that settles on its size late.
    std::deque<wendrix::Size> sizeReads;
    // Settable tests that fail with an error.
    std::set<Attribute> settableErrors;
    bool refusesRaise = false; // the raise action is accepted and does nothing
    // For this application's own windows only.
    bool ignoresMouse = false;
    bool visible = true;
    bool normal = true; // false: a tool window or popup
};

// One application of the simulated desktop.
struct SimApp {
    RunningApp info;
    std::vector<Element> windows; // in the application's own order
    std::optional<Element> focused;
    std::optional<Element> main;
};

// One request made to the simulated accessibility interface, in the order made.
struct SimRequest {
    enum class Kind { read, settable, write, action };
    Kind kind = Kind::read;
    Element element;
    std::optional<Attribute> attribute;
    std::optional<AXValue> value; // what was written
    double seconds = 0;           // the clock when the request began

    friend bool operator==(const SimRequest&, const SimRequest&) = default;
};

// A deterministic desktop in memory that implements every platform interface the window layer
// and the controller use: screens and pointer, applications, windows with their stacking and
// accessibility attributes, the window server's list, the preference store and small system
// services. Every request is recorded; faults are switched on per window or per desktop.
//
// The desktop must outlive every subscription it handed out.
class SimDesktop : public Accessibility,
                   public WindowServer,
                   public Applications,
                   public ScreenSource,
                   public Preferences,
                   public SystemServices,
                   public OwnWindows {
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
    Element addWindow(Pid pid, const wendrix::Rect& frame);
    // A window of this application itself.
    Element addOwnWindow(const wendrix::Rect& frame, bool ignoresMouse = false);
    SimWindow& window(Element element);
    // Puts a window in front of every other (no request is recorded).
    void bringToFront(Element element);
    // Front-to-back order of every window.
    std::vector<Element> stacking() const;
    // The application quits: its windows vanish and the termination notice goes out.
    void quit(Pid pid);
    void launch(Pid pid); // sends the launch notice of an added application

    // ---- window and desktop changes that observers and notices are told about ----
    // (Writes through the accessibility interface change windows without telling observers.)
    void announce(Element window);                             // created (again, or late)
    void closeWindow(Element window);                          // destroyed
    void moveWindow(Element window, const wendrix::Rect& frame); // moved and/or resized
    void setMinimized(Element window, bool minimized);         // minimized or restored
    void focusWindow(Element window);                          // focusChanged
    void unhide(Pid pid);                                      // the shown notice
    void changeSpace();                                        // the Space-change notice
    // The next `times` observers made for the process are refused (-1: every one).
    void refuseObservers(Pid pid, int times);
    // The clock's time at each attempt to make an observer for the process.
    std::vector<double> observerAttempts(Pid pid) const;
    // Every (element, notice) registered by the live observers of the process.
    std::vector<std::pair<Element, WindowNotice>> registrations(Pid pid) const;
    std::size_t observerCount(Pid pid) const;

    // A gate holding every write and action to one window: the calling thread waits at it until
    // the test opens it.
    void closeGate(Element window);
    void openGate(Element window);
    // Whether some thread waits at the window's gate now.
    bool waitingAtGate(Element window) const;

    void setWindowManagerPresent(bool trusted); // sends the trust-change notice when it changes
    // The window manager that answers ("Openbox" unless set; nothing: none answers). Sends the
    // trust-change notice when it changes.
    void setWindowManagerName(std::optional<std::string> name);
    void setScreens(std::vector<Screen> screens); // sends the screen-change notice
    void setPointer(std::optional<wendrix::Point> pointer);
    // Where the global space starts among the toolkit's coordinates; (0, 0) unless set.
    void setRootOrigin(wendrix::Point origin);
    void setPreference(std::string domain, std::string key, PreferenceValue value);
    void removePreference(const std::string& domain, const std::string& key);

    // The own window that takes the keyboard.
    std::optional<Element> keyWindow;

    // Whether the desktop's windows carry zoom buttons (each window's own `zoomButton` says where).
    bool zoomButtons = true;

    // Desktop-wide faults.
    bool windowListFails = false;
    bool elementAtFails = false;

    // System services.
    bool reduceMotionOn = false;
    int beeps = 0;
    int haptics = 0;
    bool screenReaderOn = false;

    // ---- what happened ----
    std::vector<SimRequest> requests() const;
    std::vector<SimRequest> writes() const; // writes and actions only
    void clearRequests();
    std::vector<std::string> synchronized() const; // domains synchronised, in order
    std::vector<Pid> activations() const;
    std::vector<wendrix::Point> warps() const;
    // Elements as the interface hands them out.
    static Element windowElement(std::uint64_t n) { return Element{(kWindowKind << 56) | n}; }

    // ---- Accessibility ----
    bool windowManagerPresent() override;
    Subscription onWindowManagerChanged(std::function<void()> handler) override;
    std::optional<std::string> windowManagerName() override;
    bool windowsHaveZoomButtons() override { return zoomButtons; }
    Element applicationElement(Pid pid) override;
    std::optional<AXValue> copyAttribute(Element element, Attribute attribute) override;
    bool isSettable(Element element, Attribute attribute) override;
    void setAttribute(Element element, Attribute attribute, const AXValue& value) override;
    void performAction(Element element, Action action) override;
    std::optional<Element> elementAtPosition(wendrix::Point point) override;
    std::optional<Pid> processOf(Element element) override;
    std::unique_ptr<WindowWatch> watchWindows(Pid pid, WindowWatch::Callback callback) override;

    // ---- WindowServer ----
    std::optional<std::vector<WindowInfo>> onScreenWindows() override;
    // Told by addWindow, closeWindow, setMinimized and quit.
    Subscription onWindowsChanged(std::function<void()> handler) override;

    // ---- Applications ----
    Pid ownPid() override { return kOwnPid; }
    std::vector<RunningApp> running() override;
    std::optional<RunningApp> frontmost() override;
    std::optional<RunningApp> runningApplication(Pid pid) override;
    bool activate(Pid pid) override;
    bool hide(Pid pid) override;
    Subscription onActivated(Handler handler) override;
    Subscription onLaunched(Handler handler) override;
    Subscription onTerminated(Handler handler) override;
    Subscription onHidden(Handler handler) override;
    Subscription onShown(Handler handler) override;

    // ---- ScreenSource ----
    std::vector<Screen> screens() override;
    std::optional<wendrix::Point> pointer() override;
    void warpPointer(wendrix::Point point) override;
    wendrix::Point rootOrigin() override;
    Subscription onScreensChanged(std::function<void()> handler) override;
    Subscription onSpaceChanged(std::function<void()> handler) override;

    // ---- Preferences ----
    std::optional<PreferenceValue> value(std::string_view domain, std::string_view key) override;
    void synchronize(std::string_view domain) override;

    // ---- SystemServices ----
    void beep() override;
    bool reduceMotion() override;
    void haptic() override;
    bool screenReader() override;

    // ---- OwnWindows ----
    std::vector<OwnWindow> ownWindows() override;
    std::optional<OwnWindow> ownWindow(std::uint64_t id) override;
    std::optional<OwnWindow> keyOwnWindow() override;
    bool setOwnFrame(std::uint64_t id, const wendrix::Rect& frame) override;

private:
    static constexpr std::uint64_t kWindowKind = 1;
    static constexpr std::uint64_t kAppKind = 2;
    static constexpr std::uint64_t kZoomKind = 4;

    template <class F>
    struct Handlers {
        std::map<std::uint64_t, F> byId;
    };
    template <class F>
    Subscription subscribe(Handlers<F>& list, F handler);

    SimWindow* liveWindow(Element element);
    SimApp* liveApp(Pid pid);
    void record(SimRequest::Kind kind, Element element, std::optional<Attribute> attribute,
                std::optional<AXValue> value = std::nullopt);
    void spend(const SimWindow& w);
    bool listed(const SimWindow& w);
    std::optional<AXValue> readWindow(Element element, SimWindow& w, Attribute attribute);
    std::optional<AXValue> readApp(SimApp& a, Attribute attribute);
    void writeWindow(Element element, SimWindow& w, Attribute attribute, const AXValue& value);
    // Tells the observers of the process that registered `notice` on `on` about `element`.
    void deliver(Pid pid, Element on, WindowNotice notice, Element element);
    void passGate(Element element);
    class Observer;
    friend class Observer;
    bool addRegistration(std::uint64_t observer, Element element, WindowNotice notice);
    void dropObserver(std::uint64_t observer);

    mutable std::recursive_mutex mutex_;
    SimClock* clock_;
    std::map<std::uint64_t, SimWindow> windows_; // by window serial
    std::map<Pid, SimApp> apps_;
    std::vector<Pid> appOrder_;
    std::vector<Element> stacking_; // front to back
    std::optional<Pid> front_;
    Pid nextPid_ = 100;
    std::uint64_t nextWindow_ = 1;
    std::int64_t nextNumber_ = 1001;

    bool windowManagerPresent_ = true;
    std::optional<std::string> managerName_ = "Openbox";
    std::vector<Screen> screens_;
    std::optional<wendrix::Point> pointer_;
    wendrix::Point rootOrigin_{0, 0};
    std::map<std::pair<std::string, std::string>, PreferenceValue, std::less<>> preferences_;

    std::vector<SimRequest> requests_;
    std::vector<std::string> synchronized_;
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
        std::vector<std::pair<Element, WindowNotice>> registered;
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
