#pragma once

#include "fenro/commands/Command.h"
#include "fenro/geometry/DisplayStep.h"
#include "fenro/controller/shelf/DisplaySnapshot.h"
#include "fenro/controller/shelf/ShelfSessionWriter.h"
#include "fenro/controller/shelf/ShelfTabRow.h"
#include "fenro/controller/shelf/ShelfWatchdog.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/shelf/ShelfContext.h"
#include "fenro/shelf/ShelfEffect.h"
#include "fenro/shelf/ShelfEvent.h"
#include "fenro/shelf/ShelfLayout.h"
#include "fenro/shelf/ShelfNote.h"
#include "fenro/shelf/ShelfPort.h"
#include "fenro/shelf/ShelfSession.h"
#include "fenro/shelf/ShelfPlan.h"
#include "fenro/shelf/ShelfState.h"
#include "platform/Applications.h"
#include "platform/Clock.h"
#include "platform/DisplayLink.h"
#include "platform/MainQueue.h"
#include "platform/SystemServices.h"
#include "wendrix/store/FileWrites.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fenro {

// The live side of the shelf mode: one engine while a shelf runs. Every change goes through
// `send`, which runs the event through the reducer, carries out its effects, starts scroll glides,
// writes the frames of every shelf window through the port (columns in view placed, the others
// parked at a free corner of their display) and tells its owner. Main thread only.
class ShelfEngine {
public:
    // Why the shelf holds still: no frames are written and no new windows taken.
    enum class Hold { locked, away, manager };

    // A running scroll animation of one display, on the shelf's spring.
    struct Glide {
        double from = 0;     // offset at the start, points
        double to = 0;       // target offset
        double velocity = 0; // points per second at the start
        double start = 0;    // clock seconds at the start
        double position(double t) const;
        double velocityAt(double t) const;
        friend bool operator==(const Glide&, const Glide&) = default;
    };

    // Where one window goes now: a frame when it is in view, or parked; on display `display`.
    struct Placement {
        std::optional<wendrix::Rect> frame;
        bool parked = false;
        std::size_t display = 0;
    };

    // One column of a shelf as the map shows it: its windows' keys, labels and applications, whether
    // they lie on top of each other, and its share of the shelf's whole length.
    struct MapColumn {
        std::vector<int> keys;
        std::vector<std::string> labels;
        std::vector<std::optional<std::string>> apps;
        bool stacked = false;
        double share = 0;
        friend bool operator==(const MapColumn&, const MapColumn&) = default;
    };
    // One non-empty shelf of a display: its index, whether it is the one shown, its columns and,
    // for the shown one, the part of its length on screen (fractions 0 to 1, never inverted).
    struct MapRow {
        int shelf = 0;
        bool current = false;
        std::vector<MapColumn> columns;
        std::optional<std::pair<double, double>> view;
        friend bool operator==(const MapRow&, const MapRow&) = default;
    };

    // One column of a shelf as the indicator strip shows it: the application of its front window
    // and how many windows it holds.
    struct IndicatorItem {
        // The key of the column's first window: what a click on its icon hands on.
        int id = 0;
        std::optional<std::string> app;
        // The application's name; empty when unknown.
        std::string name;
        int count = 0;
        friend bool operator==(const IndicatorItem&, const IndicatorItem&) = default;
    };
    // A display's indicator strip: its columns' items, the range of columns with a window on
    // screen, and the focused column.
    struct Indicator {
        std::vector<IndicatorItem> items;
        std::optional<std::pair<int, int>> inView;
        std::optional<int> focus;
        friend bool operator==(const Indicator&, const Indicator&) = default;
    };
    // The windows the shelf's look draws over: the front shelf window with its frame, and every
    // other shelf window on screen (by increasing key) to dim. Global top-left space.
    struct LookTargets {
        std::optional<std::pair<int, wendrix::Rect>> front;
        std::vector<std::pair<int, wendrix::Rect>> dims;
        friend bool operator==(const LookTargets&, const LookTargets&) = default;
    };

    struct Services {
        platform::Clock& clock;
        platform::MainQueue& queue;
        platform::DisplayLink& link;
        platform::Applications& apps;
        platform::SystemServices& system;
    };

    // Minimum time between two unforced animation steps: a sixtieth of a second less 2 ms.
    static constexpr double tickSpacing = 1.0 / 60 - 0.002;
    // The forced step that ends every glide when display callbacks come late or not at all.
    static constexpr double landingDelay = 0.6;
    // How long a window the engine brought to the front waits for the window manager to tell
    // it active, while activations told meanwhile of other windows are taken as older ones.
    static constexpr double raiseAnswerPatience = 2.0;
    // The size a parked window gets when nothing tells its size.
    static constexpr double fallbackWidth = 600, fallbackHeight = 400;
    // The strip taken off a shelf's area for an indicator shown always.
    static constexpr double indicatorStrip = 40;

    ShelfEngine(std::shared_ptr<ShelfPort> port, std::function<FenroSettings()> settings,
                std::function<DisplaySnapshot()> screens, std::optional<std::filesystem::path> sessionFile,
                Services services, std::unique_ptr<ShelfWatchdog> watchdog = nullptr);
    ~ShelfEngine();
    ShelfEngine(const ShelfEngine&) = delete;
    ShelfEngine& operator=(const ShelfEngine&) = delete;

    // ---- hooks (plain callbacks with their defaults) ----
    std::function<void(const ShelfNote&)> note = [](const ShelfNote&) {};
    std::function<void(int key, bool parked, wendrix::Rect frame)> wrote = [](int, bool, wendrix::Rect) {};
    std::function<void()> changed = [] {};
    std::function<void()> onLayout = [] {};
    std::function<void(bool)> onGlide = [](bool) {};
    std::function<void(const std::string& display)> onMap = [](const std::string&) {};
    std::function<void(std::optional<wendrix::Rect>)> onDropMark = [](std::optional<wendrix::Rect>) {};
    // Whether the user still holds the left button (for drags of shelf windows).
    std::function<bool()> buttonsDown = [] { return false; };
    std::function<bool()> reduceMotion;
    // The window manager that took over does not move windows: the shelf cannot go on.
    std::function<void()> cannotGoOn = [] {};

    // ---- the event loop ----
    void send(const ShelfEvent& event, bool animated = true, double velocity = 0);
    ShelfContext context(const FenroSettings& settings) const;
    // The area display `index` lends its shelf.
    static wendrix::Rect shelfArea(std::size_t index, const Desk& desk, const FenroSettings& settings);
    static ShelfLayout::Peek peek(std::size_t index, const std::vector<Display>& displays);
    // The live offset of the display's active shelf: a held swipe, a running glide, or the state's.
    double currentOffset(const std::string& display, double t) const;
    void perform(const ShelfEffect& effect);
    void forget(int key);
    void putHome(int key, wendrix::Rect frame);
    void unparkAll();

    // ---- frame writes and parking ----
    std::map<int, Placement> placements() const;
    void writeFrames(bool force);

    // ---- glides, the animation clock and swipes ----
    void startGlides(const std::map<std::string, double>& offsets, const std::map<std::string, int>& actives, double velocity);
    void startLink();
    void armLanding();
    void tick(bool force);
    void swipe(const std::string& display, double delta);
    void swipeEnded(const std::string& display, double velocity);

    // ---- port events, user drags and landing checks ----
    void portEvent(const ShelfPortEvent& event);
    void landed(int key, wendrix::Rect frame);
    // Reads a parked window again a moment after it was written: a window manager may move a
    // window it finds almost off screen partly back on it, and the session file must say where
    // the window really waits.
    void recheckParked(int key);
    static constexpr double parkedRecheckDelay = 0.6;
    // How many times a parked window that has not moved is read again.
    static constexpr int parkedRechecks = 3;
    // True when a moved or resized report is to be ignored because of full screen.
    bool fullScreenCheck(int key);
    bool matchesApplied(int key, wendrix::Rect frame) const;
    void trackDrag(int key, wendrix::Rect frame);
    void endDrag();
    std::optional<ShelfLayout::Drop> dropTarget(int key, wendrix::Rect frame) const;
    std::optional<wendrix::Rect> dropMark(const ShelfLayout::Drop& drop, int key) const;
    static std::optional<wendrix::Rect> columnFrame(int column, const std::vector<ShelfColumn>& columns,
                                                    const std::map<int, Placement>& placements,
                                                    const std::set<int>& parked);
    // One forced pass 2 s after the last of a burst of wake, screen and unlock events.
    void settle();
    // The least time between the engine's own write to a window and a move the user made.
    static constexpr double echoWindow = 0.15;
    // How long a window manager's late report of one of the engine's own writes is known for
    // what it is, and how many writes of one window are kept for that.
    static constexpr double echoMemory = 2.0;
    static constexpr std::size_t echoesKept = 64;
    static constexpr double echoSlack = 8;
    void noteWrite(int key, const wendrix::Rect& frame);
    // Whether a reported move of the window is the engine's own write: within the echo window of
    // the last write, or where one of the recent writes put it.
    bool isEcho(int key, const wendrix::Rect& frame) const;
    static constexpr double dragPoll = 0.25;
    static constexpr double settleDelay = 2.0;
    // How often a visible window that landed off its place is written again for one placement.
    static constexpr int landingRetries = 2;

    // ---- the session file and recovery at launch ----
    void persist(bool running);
    std::pair<bool, std::vector<ShelfSession::Entry>> sessionEntries(bool running) const;
    std::optional<ShelfSession::Entry> sessionEntry(int key, std::map<ShelfPort::Pid, int>& counters) const;
    void writeSession(bool running, const std::vector<ShelfSession::Entry>& entries);
    // Puts back the windows a shelf left, parked or in view, when the program ended without
    // stopping it: each goes to the home the file keeps for it, never keeping a frame the shelf
    // gave it. The number of windows moved back.
    static int recoverSession(ShelfPort& port, const std::filesystem::path& file, const std::vector<Display>& displays);
    // Writes the session file (folder 0700, file 0600) by replacing it in one step (`SafeReplace`);
    // `writes` does the steps (tests fail one of them).
    static std::optional<std::string> saveSession(const std::filesystem::path& file, const ShelfSession& session,
                                                  const wendrix::FileWrites& writes = wendrix::FileWrites::system());
    // Reads a session file, refusing damaged values; none when unreadable.
    static std::optional<ShelfSession> loadSession(const std::filesystem::path& file);
    // What writes the session file (none without one): its retries outlive the engine, and a
    // later engine takes the same writer over, so that no retry of an older session follows a
    // newer write.
    const std::shared_ptr<ShelfSessionWriter>& sessionWriter() const { return writer_; }
    void adoptSessionWriter(std::shared_ptr<ShelfSessionWriter> writer) { writer_ = std::move(writer); }

    // ---- start, stop and plans ----
    void startOnDisplay(const std::string& display);
    // Windows a session file still names as a running shelf's, sitting where that shelf left
    // them (a start whose put-back did not finish in time), keep the homes the file gives them:
    // a frame a shelf gave is never taken for a window's own.
    void adoptSessionHomes(const std::vector<ShelfWindow>& windows);
    void stop();
    std::optional<ShelfPlan> shelfPlan(const std::string& display, std::optional<int> number) const;

    // ---- the map and the front window ----
    // The display's non-empty shelves, the shown one first; none for a display without a shelf.
    std::vector<MapRow> mapRows(const std::string& display) const;
    // Shows the shelf when it is not the shown one, focuses the window and raises it.
    void goTo(const std::string& display, int shelf, int key);
    // Where the front shelf window was last put; none while it is parked or unknown.
    std::optional<wendrix::Rect> frontFrame();

    // ---- what the shelf's overlays draw ----
    // The tab strip of every stacked column of two or more windows whose first window is on
    // screen, over every display's shown shelf.
    std::vector<ShelfTabRow> tabRows() const;
    // The display's indicator strip; empty without a shelf there.
    Indicator indicatorState(const std::string& display) const;
    IndicatorItem indicatorItem(const ShelfColumn& column) const;
    // The front window to frame and the windows to dim, as placed now; the window being dragged
    // is neither.
    LookTargets lookTargets() const;

    // ---- window commands on shelf windows ----
    std::optional<int> findShelfWindow(ShelfPort::Pid pid, wendrix::Rect frame) const;
    // True when the shelf took the command; false when the controller is to run it as usual.
    bool runLayoutCommand(Command command, int key);
    static std::optional<std::size_t> targetDisplay(DisplayStep step, std::size_t index, const Desk& desk,
                                                    const FenroSettings& settings);

    // ---- what the engine holds ----
    const ShelfState& state() const { return state_; }
    const std::map<int, wendrix::Rect>& homes() const { return homes_; }
    const std::map<int, wendrix::Rect>& applied() const { return applied_; }
    const std::set<int>& parked() const { return parked_; }
    const std::map<std::string, Glide>& glides() const { return glides_; }
    const std::map<std::string, double>& held() const { return held_; }
    bool linkRunning() const { return link_.has_value(); }
    ShelfPort& port() { return *port_; }
    // Reasons the shelf holds still, set and cleared by the port's events.
    std::set<Hold> holds;
    // The shelf window moved now by someone else than the engine (the user's drag, or the window
    // manager), with its frame: no pass moves it until the move ends.
    std::optional<std::pair<int, wendrix::Rect>> dragging;
    // Windows the engine saw in full screen.
    const std::set<int>& fullScreened() const { return fullScreened_; }
    ShelfWatchdog& watchdog() { return *watchdog_; }
    // Records where a window was before it joined a shelf.
    void setHome(int key, wendrix::Rect frame) { homes_[key] = frame; }

private:
    double now() const { return services_.clock.monotonic().count(); }
    std::optional<std::size_t> indexOf(const std::string& display, const DisplaySnapshot& snapshot) const;
    // Brings a window to the front for the shelf's own focus, and keeps it as the focus until the
    // window manager tells it active (see `olderActivation`).
    void raise(int key);
    // Whether the window manager's word that `key` became active is old: another window is in
    // front now, or the engine has since raised another window that it has not yet told active.
    // The notices come on their own connection and thread, and on a busy machine the one of a
    // window activated before the raise can be read after it. Taken as it comes, it would move
    // the focus back to that window, and the next command would act on the wrong column.
    bool olderActivation(int key);
    bool moveToDisplay(DisplayStep step, int key);
    bool stepInStack(bool forward, int key);

    std::shared_ptr<ShelfPort> port_;
    std::function<FenroSettings()> settings_;
    std::function<DisplaySnapshot()> screens_;
    std::optional<std::filesystem::path> sessionFile_;
    Services services_;
    std::unique_ptr<ShelfWatchdog> watchdog_;

    ShelfState state_;
    std::map<int, wendrix::Rect> homes_;
    std::map<int, wendrix::Rect> applied_;
    std::set<int> parked_;
    std::optional<std::string> mapDisplay_;
    std::map<std::string, Glide> glides_;
    std::map<std::string, double> held_;
    std::optional<platform::Subscription> link_;
    double lastTick_ = 0;
    std::uint64_t landGeneration_ = 0;
    // The engine's recent writes per window, oldest first: (time, frame); the last is the newest.
    std::map<int, std::deque<std::pair<double, wendrix::Rect>>> recentWrites_;
    std::set<int> fullScreened_;
    std::uint64_t dragGeneration_ = 0;
    // Whether a button was seen down during the move in `dragging`: only then is it dropped.
    bool dragHeld_ = false;
    std::uint64_t settleGeneration_ = 0;
    // Corrections of a visible window that landed off its place: (the placement, how many times).
    std::map<int, std::pair<wendrix::Rect, int>> landingFixes_;
    // From going on after a change of window manager until the forced pass `settle` schedules:
    // the new window manager may still be taking the windows in (decorating them, fitting them to
    // their applications' size steps, placing them), and a loaded desktop tells of that late. The
    // frames told and read back meanwhile are its doing, not the user's: no column takes a width
    // from them, and the forced pass writes every window again at its end.
    bool takingIn_ = false;
    // While `stop` runs, its sends leave the session file as `stop` wrote it.
    bool stopping_ = false;
    // How many of the reducer's notes were told, so a command that answered with one is not
    // refused again.
    std::size_t notesTold_ = 0;
    // The window the engine last brought to the front and when, until the window manager tells it
    // active (or `raiseAnswerPatience` passes: a raise it refused), and the windows opened since:
    // the word that one of those is active is never older than the raise.
    struct Raised {
        int key = 0;
        double at = 0;
        std::set<int> openedSince;
    };
    std::optional<Raised> raised_;
    void armParkedRecheck();
    // Parked windows to read again, with how many reads each has left.
    std::map<int, int> parkedRecheck_;
    bool parkedRecheckArmed_ = false;
    std::shared_ptr<ShelfSessionWriter> writer_;
    // Held weakly by the port's hooks, the display link and delayed work.
    std::shared_ptr<ShelfEngine*> self_;
};

} // namespace fenro
