#pragma once

#include "fenro/Command.h"
#include "fenro/DisplayStep.h"
#include "fenro/app/DisplaySnapshot.h"
#include "fenro/app/ShelfWatchdog.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/shelf/ShelfContext.h"
#include "fenro/shelf/ShelfEffect.h"
#include "fenro/shelf/ShelfEvent.h"
#include "fenro/shelf/ShelfLayout.h"
#include "fenro/shelf/ShelfNote.h"
#include "fenro/shelf/ShelfPort.h"
#include "fenro/shelf/ShelfState.h"
#include "platform/Applications.h"
#include "platform/Clock.h"
#include "platform/DisplayLink.h"
#include "platform/MainQueue.h"
#include "platform/SystemServices.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace fenro {

// The live side of the shelf mode: one engine while a shelf runs. Every change goes through
// `send`, which runs the event through the reducer, carries out its effects, starts scroll glides,
// writes the frames of every shelf window through the port (columns in view placed, the others
// parked at a free corner of their display) and tells its owner. Main thread only.
class ShelfEngine {
public:
    // Why the shelf holds still: no frames are written and no new windows taken.
    enum class Hold { locked, stage, away };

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
    // The size a parked window gets when nothing tells its size.
    static constexpr double fallbackWidth = 600, fallbackHeight = 400;
    // The strip taken off a shelf's area for an indicator shown always.
    static constexpr double indicatorStrip = 40;

    ShelfEngine(std::shared_ptr<ShelfPort> port, std::function<FenroSettings()> settings,
                std::function<DisplaySnapshot()> screens, std::optional<std::filesystem::path> sessionFile,
                Services services, std::unique_ptr<ShelfWatchdog> watchdog = std::make_unique<StandInShelfWatchdog>());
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
    std::function<bool()> stageManager = [] { return false; };
    // Whether the user still holds the left button (for drags of shelf windows).
    std::function<bool()> buttonsDown = [] { return false; };
    std::function<bool()> reduceMotion;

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
    // The shelf window the user drags now, with its frame: no pass moves it.
    std::optional<std::pair<int, wendrix::Rect>> dragging;
    // Records where a window was before it joined a shelf.
    void setHome(int key, wendrix::Rect frame) { homes_[key] = frame; }

private:
    double now() const { return services_.clock.monotonic().count(); }
    void persist(bool running);
    void portEvent(const ShelfPortEvent& event);
    void landed(int key, wendrix::Rect frame);
    std::optional<std::size_t> indexOf(const std::string& display, const DisplaySnapshot& snapshot) const;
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
    std::map<int, double> lastWrite_;
    // Held weakly by the port's hooks, the display link and delayed work.
    std::shared_ptr<ShelfEngine*> self_;
};

} // namespace fenro
