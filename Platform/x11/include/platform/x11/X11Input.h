#pragma once

#include "platform/ClickCounter.h"
#include "platform/Clock.h"
#include "platform/InputMonitors.h"
#include "platform/InputSource.h"
#include "platform/MainQueue.h"
#include "platform/OwnWindows.h"

#include <atomic>
#include <deque>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct xcb_connection_t;

namespace platform::x11 {

class X11Keyboard;

// The mouse and keyboard across an X server.
//
// Monitors hear XInput 2 raw events on the root window (2.1 or later, so they arrive while the
// window manager holds the pointer to move a window). Raw events carry no position. A press or a
// release is placed by a thread of its own, with a connection of its own that hears the same raw
// button events: it reads the pointer, and the topmost managed window under it, as soon as it
// hears one, so the event keeps the place and the window it happened at however late the main
// thread gets to it; the main thread takes the thread's reading for each such event in turn (and
// is woken through the main queue when it got to an event before the thread). Every event keeps
// the server's time. While anyone listens for motion the same thread reads the pointer once for
// each batch of raw motion it hears, and the main thread hands on the latest reading once a turn
// (woken through the main queue); the movement is the difference of two positions. A pointer
// moved by warping it (as `xdotool mousemove` and other programs move it) makes no raw motion:
// while a button or a modifier key is held, the thread also reads it at display pace, so a drag or
// a gesture with held keys is heard however the pointer moves. Modifier changes come from XKB
// state notices of the modifiers in effect, heard only while someone listens for modifier changes
// or keys (a press, a release or a motion otherwise carries the modifiers read with its place).
// The main thread's connection hears raw key presses only while someone listens for keys and raw
// motion only while the scroll tap runs, so typing and moving the pointer wake it for nothing
// otherwise. Buttons are renumbered at the
// edge: X 1, 3 and 2 are the left, right and middle buttons (0, 1, 2), X 8 and up are 3 and up;
// the wheel (X 4 to 7) is left out.
//
// The button filter grabs each bound (button, modifiers) passively on the root window, in every
// Caps Lock and Num Lock variant: the server takes the press and its release away from the
// application and hands both to us, and `decide` hears of them afterwards. Left presses are held
// (a synchronous grab of button 1 with any modifier) only while the filter asks for them, and are
// answered on a thread with a connection of its own through `decideLeft`: taken, or replayed to
// the window under the pointer. Barriers are XFixes pointer barriers (XFixes 5 or later).
//
// The scroll tap reads scrolls from the raw events: the scroll valuators of smooth-scrolling
// devices (XInput 2.1), each increment of the device's scroll increment worth
// `pointsPerScrollIncrement` points, and one such step per wheel button press (X 4 to 7) of a
// device without them; the presses the server makes up from smooth scrolling are skipped. To take
// scrolls, the tap grabs the wheel buttons passively on the root window with exactly its keys, in
// every Caps Lock and Num Lock variant, through XInput 2; the server then takes every such press
// away from the application. When another client holds one of them, the tap only listens.
//
// Main thread: the main loop watches `fileDescriptor` and calls `dispatch` when it is readable.
class X11Input final : public InputSource {
public:
    struct Options {
        std::string display;                        // empty: $DISPLAY
        OwnWindows* own = nullptr;                  // none: no event goes to our own windows
        std::function<wendrix::Point()> rootOrigin; // where the global space starts in root coordinates
        double doubleClickTime = 0.4;
        double doubleClickDistance = 5;
        // With one, the main thread is woken when the button thread has read a place.
        MainQueue* queue = nullptr;
    };
    static constexpr double heldReadInterval = 1.0 / 60;

    // Nothing when the server cannot be reached or lacks XInput 2.1 or XKB (why in `whyNot`).
    static std::unique_ptr<X11Input> open(Clock& clock, Options options, std::string* whyNot = nullptr);
    ~X11Input() override;
    X11Input(const X11Input&) = delete;
    X11Input& operator=(const X11Input&) = delete;

    int fileDescriptor() const;
    // Handles every waiting event.
    void dispatch();
    // Whether events wait in the connection's queue already, where the descriptor no longer shows them.
    bool hasQueuedEvents();

    // The design's button number of an X button; none for the wheel.
    static std::optional<int> fromXButton(std::uint32_t button);
    static std::uint32_t toXButton(int button);
    // How far a scroll moves for one increment of a scroll valuator or one wheel button press.
    static constexpr double pointsPerScrollIncrement = 20;
    // One scroll valuator of a device: its number, direction and the distance of one increment
    // (a negative one turns the direction round).
    struct ScrollAxis {
        std::uint16_t device = 0;
        std::uint16_t number = 0;
        bool horizontal = false;
        double increment = 1;
    };
    // The scroll of one raw event of `device`: its valuators (number, value: the distance since
    // the last event, positive to the right and down) read against the scroll axes; the content
    // moves the other way.
    static wendrix::Point scrollOf(std::uint16_t device, const std::vector<std::pair<std::uint16_t, double>>& values,
                                   const std::vector<ScrollAxis>& axes);

    Subscription monitor(Scope scope, InputEvent::Mask types, Handler handler) override;
    std::uint32_t pressedButtons() override { return pressed_; }
    bool setButtonFilter(std::optional<ButtonFilter> filter) override;
    bool barriersAvailable() override { return barriers_; }
    bool setBarriers(const std::vector<Barrier>& barriers) override;
    ScrollTap startScrollTap(wendrix::Shortcut::Modifiers modifiers, Decide decide) override;
    void stopScrollTap() override;

    // The press and release readings taken so far, for tests.
    std::size_t buttonsPlaced() const { return buttonsPlaced_.load(); }
    // The events the main thread's connection has read so far, for tests.
    std::size_t eventsRead() const { return eventsRead_; }
    // Whether the server has dealt with every grab let go of, barrier taken down and selection of
    // raw events narrowed so far. They
    // are sent without waiting for the server (the main thread never waits on it as it lets go),
    // with a request behind them whose answer says they were dealt with: taken here, and as the
    // events are read, when it has come.
    bool lettingGoDone();
    // How long the main thread waits for the button thread's reading of an event it got to first
    // before it places the event where the pointer was last seen.
    static constexpr double placeWaitLimit = 0.5;
    // How many readings the button thread keeps for the main thread at most.
    static constexpr std::size_t maxPlaced = 256;

private:
    X11Input(Clock& clock, Options options) : clock_(clock), options_(std::move(options)) {}
    // False when the event waits for the button thread's reading.
    bool handle(void* event);
    // The events `handle` reads, by kind: the XInput raw events (motion, a press or release of a
    // button or of the wheel, a key press; false as `handle`), the XKB state notices and the
    // bound buttons the server took for the filter.
    bool rawEvent(const void* event);
    bool rawButton(const void* event);
    void rawKey(const void* event);
    void keyStateChanged(const void* event);
    void grabbedButton(const void* event);
    // One press or release as the button thread read it: root coordinates.
    struct Placed {
        bool down = false;
        std::uint32_t detail = 0;
        std::uint32_t serverTime = 0;
        std::int16_t rootX = 0, rootY = 0;
        std::int64_t window = 0;  // 0: none
        std::uint16_t state = 0;  // the modifiers and buttons held, as the server told with the place
        // A press on a window: that window's origin in root coordinates, read right after it.
        std::optional<std::pair<std::int16_t, std::int16_t>> windowAt;
        double time = 0;
    };
    // Where `window`'s origin is in root coordinates now; nothing when it is gone.
    static std::optional<std::pair<std::int16_t, std::int16_t>> originOf(xcb_connection_t* c, std::uint32_t root, std::int64_t window);
    enum class Take { taken, missed, notYet };
    Take takePlaced(bool down, std::uint32_t detail, std::uint32_t serverTime, Placed& out);
    bool startPlacing();
    void stopPlacing();
    void placeLoop();
    // Hands on the latest reading of the pointer as a motion, unless it was taken after `upTo` or
    // after a press or release not handed on yet (it then comes after that event).
    void flushMotion(std::optional<double> upTo = std::nullopt);
    // Tells the button thread whether motion is wanted and whether keys are held.
    void tellPlacing();
    void wakePlacing();
    // Selects the raw events the main thread's connection hears now: the buttons', and the
    // motion's and the keys' only while they are read.
    void selectRaw();
    // Selects the XKB notices of modifier changes while someone listens for them or for keys.
    void selectKeys();
    std::optional<std::pair<wendrix::Point, std::uint16_t>> queryPointer();
    // Hands the event on with the modifiers in effect: those the XKB notices told while they are
    // heard, else `state`'s (read with the event's place) where there is one.
    void deliver(InputEvent event, std::optional<std::uint16_t> state = std::nullopt);
    wendrix::Shortcut::Modifiers modifiersOf(std::uint16_t state) const;
    wendrix::Point origin();
    bool grabButtons(const std::vector<ButtonGrab>& grabs);
    void ungrabButtons();
    bool startLeft();
    void stopLeft();
    void leftLoop();
    void readScrollAxes();
    void rawScroll(const void* event);
    void rawWheel(std::uint32_t button, std::uint32_t serverTime, std::optional<wendrix::Point> at);
    void scrolled(wendrix::Point scroll, std::uint32_t serverTime, std::optional<wendrix::Point> at = std::nullopt,
                  bool wheelStep = false);
    bool grabScroll(std::uint16_t mods);
    void ungrabScroll();
    // Sends what was written so far, with the request whose answer says it was dealt with.
    void letGo();

    Clock& clock_;
    Options options_;
    xcb_connection_t* c_ = nullptr;
    std::uint32_t root_ = 0;
    std::unique_ptr<X11Keyboard> keyboard_;
    std::uint8_t xiOpcode_ = 0;
    std::uint8_t xkbBase_ = 0;
    bool barriers_ = false;
    std::vector<std::uint32_t> barrierIds_;
    std::optional<std::uint32_t> rawSelected_;
    bool keysSelected_ = false;
    std::size_t eventsRead_ = 0;
    std::vector<void*> queued_;
    // The request sent behind the last grabs let go of and barriers taken down, while its answer
    // has not been taken.
    std::optional<unsigned int> lettingGo_;

    InputMonitors monitors_;

    // Written where the server's events are read, asked by `pressedButtons` on any thread.
    std::atomic<std::uint32_t> pressed_ = 0;
    wendrix::Shortcut::Modifiers modifiers_;
    std::optional<wendrix::Point> position_;
    ClickCounter counter_;

    // The filter: the grabbed combinations (X button, modifier mask) and the main thread's half.
    std::optional<ButtonFilter> filter_;
    std::vector<std::pair<std::uint8_t, std::uint16_t>> grabbed_;

    // The scroll tap: how it runs, its decision, the smooth-scrolling valuators and the modifier
    // masks the wheel buttons are grabbed with.
    ScrollTap scrollTap_ = ScrollTap::none;
    Decide scrollDecide_;
    std::vector<ScrollAxis> scrollAxes_;
    std::vector<std::uint32_t> scrollGrabs_;

    // The left button's thread: its connection, its stop pipe and the decision it calls.
    std::mutex leftMutex_;
    Decide decideLeft_;
    std::atomic<double> originX_{0}, originY_{0};
    xcb_connection_t* leftC_ = nullptr;
    int stopPipe_[2] = {-1, -1};
    std::thread leftThread_;

    // The button thread: its connection, stop pipe and readings; while the main thread waits for
    // one, since when and the task that ends the wait.
    xcb_connection_t* placeC_ = nullptr;
    int placeStop_[2] = {-1, -1};
    std::thread placeThread_;
    std::uint32_t wmState_ = 0;
    std::mutex placedMutex_;
    std::deque<Placed> placed_;
    std::atomic<std::size_t> buttonsPlaced_ = 0;
    std::atomic<bool> waitingForPlace_ = false;
    // The pointer as the button thread read it last (root coordinates), and whether the main
    // thread has been woken for it; what the main thread tells the thread.
    struct Reading {
        std::int16_t rootX = 0, rootY = 0;
        double time = 0;
        std::uint64_t serial = 0;
        std::uint16_t state = 0; // the modifiers and buttons held
    };
    std::optional<Reading> latest_;
    // Whether a press or release placed before `reading` waits for the main thread. Under `placedMutex_`.
    bool afterPlacedButton(const Reading& reading) const;
    std::uint64_t handedOn_ = 0;
    std::atomic<bool> readingPoked_ = false;
    std::atomic<bool> wantMotion_ = false;
    std::atomic<bool> keysHeld_ = false;
    std::optional<double> waitingSince_;
    std::optional<MainQueue::TaskId> placeWait_;
    std::shared_ptr<X11Input*> alive_ = std::make_shared<X11Input*>(this);
};

} // namespace platform::x11
