#pragma once

#include "fenro/windows/AppWindow.h"
#include "fenro/windows/ListedWindow.h"
#include "fenro/windows/WindowLives.h"
#include "fenro/windows/WindowMover.h"
#include "fenro/books/BatchBook.h"
#include "fenro/books/PressBook.h"
#include "fenro/books/RestoreBook.h"
#include "fenro/commands/Command.h"
#include "fenro/commands/Many.h"
#include "fenro/commands/TilingShape.h"
#include "fenro/controller/model/Intent.h"
#include "fenro/controller/model/PartContext.h"
#include "fenro/controller/model/WindowOutcome.h"
#include "fenro/drag/Zone.h"
#include "fenro/geometry/Desk.h"
#include "fenro/geometry/Display.h"
#include "fenro/geometry/Outcome.h"
#include "fenro/layouts/CustomLayout.h"
#include "fenro/layouts/Options.h"
#include "fenro/settings/FenroSettings.h"
#include "platform/WindowRef.h"
#include "platform/OwnWindow.h"
#include "wendrix/geometry/Rect.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fenro {

// The controller's running commands: a command or a layout of yours on the front window, the
// window under the pointer, a clicked or thrown window, or one of this application's own; the
// commands on many windows, stacks and the side application; the gates that say which window may
// be moved; and the books that remember where each window was, for restore and a press again.
// Refusals are the controller's (`PartContext::refuse`).
class CommandRuns {
public:
    using Outcome = WindowOutcome;

    // A front application: its process and application id.
    struct FrontApp {
        platform::Pid pid = 0;
        std::optional<std::string> appId;
    };

    // What the command runs read, change and tell beyond every part's share.
    class Context : public PartContext {
    public:
        // The application the panel acts on; none before another application was active.
        virtual std::optional<FrontApp> panelTarget() const = 0;
        // The windows the controller keeps something for: a window moved is known there.
        virtual WindowLives& lives() = 0;
        virtual bool reduceMotion() = 0;
        // What lies under the pointer, for shortcuts that act there.
        virtual std::optional<WindowMover::Under> underPointer() = 0;
        virtual Intent::Outcome refuseFullScreen(const std::optional<wendrix::Rect>& frame) = 0;
        // The shortcut sheet opens, or closes while it shows.
        virtual void toggleSheet() = 0;
    };

    // A drop (with its zone) or a throw (without), on a display, from the frame the window had
    // when the gesture began.
    struct Gesture {
        std::optional<Zone> zone;
        std::size_t display = 0;
        wendrix::Rect start;
    };

    struct Moved {
        wendrix::Rect before;
        wendrix::Rect after;
        // The frame the window was to be put into, and the area it was kept inside.
        wendrix::Rect target;
        wendrix::Rect area;
        // Whether the window manager dealt with the writes in their bound (`after` is then the
        // frame read back; otherwise the frame the window had when the bound passed).
        bool answered = true;
    };
    using ApplyResult = std::variant<Moved, Outcome>;
    // Told on the main thread once a command's writes have landed (or their bound passed).
    using Applied = std::function<void(const ApplyResult&)>;

    // A window's frame before a move and after it.
    struct FromTo {
        wendrix::Rect from;
        wendrix::Rect to;
        friend bool operator==(const FromTo&, const FromTo&) = default;
    };

    // What a many-window command did: each window's frame before, the frame computed for it and
    // the frame read back after the write (the computed one when none reads back), in the order
    // the windows were moved; whether they cascaded for want of room; the tiling shape used.
    struct ManyMove {
        struct Move {
            wendrix::Rect from;
            wendrix::Rect asked;
            wendrix::Rect to;
            friend bool operator==(const Move&, const Move&) = default;
        };
        std::vector<Move> moves;
        bool cascaded = false;
        std::optional<Tiling::Shape> shape;
        // Whether the window manager dealt with every write in its bound.
        bool answered = true;
    };
    using ManyResult = std::variant<ManyMove, Outcome>;
    using ManyApplied = std::function<void(const ManyResult&)>;

    // The stack's windows front to back as they were before the step.
    using StackResult = std::variant<std::vector<ListedWindow>, Outcome>;

    // What laying out the side application did: its window's frames, when it had a window on the
    // first display, and every other window moved out of the strip, in window-list order.
    struct SideMove {
        std::optional<FromTo> side;
        std::vector<FromTo> others;
        // Whether the window manager dealt with every write in its bound.
        bool answered = true;
    };
    using SideResult = std::variant<SideMove, Outcome>;

    // The last many-window command that moved windows, with the tiling shape it used.
    struct LastMany {
        Command command;
        std::optional<Tiling::Shape> shape;
    };

    // A frame and the index of the display holding it.
    struct Place {
        wendrix::Rect frame;
        std::size_t display = 0;
        friend bool operator==(const Place&, const Place&) = default;
    };

    explicit CommandRuns(Context& context) : context_(context) {}
    CommandRuns(const CommandRuns&) = delete;
    CommandRuns& operator=(const CommandRuns&) = delete;

    using Done = Intent::Done;

    // ---- commands ----
    // A command or a layout of yours as the intent says (`FenroModel::run` hands them here);
    // `done` hears its outcome once its writes have landed, or at once when it writes nothing.
    void run(const Intent& intent, Done done);
    std::optional<FrontApp> frontApp(bool fromPanel, std::optional<platform::Pid> front);
    // Whether the process's windows may be moved now; its refusal (logged, beeped, explained)
    // when not.
    std::optional<Intent::Outcome> refusalFor(platform::Pid pid, const std::optional<std::string>& appId,
                                              std::optional<Command> command);
    // Both return at once; `then` hears the result on the main thread once the window manager has
    // dealt with the writes. A command on a window whose earlier writes are still out waits for
    // them, so that it starts from where they left the window.
    void placeFront(Command command, platform::Pid pid, Applied then);
    void apply(Command command, const AppWindow& window, const std::optional<Gesture>& gesture, Applied then);
    Options layoutOptions(platform::Pid pid);
    BatchBook<AppWindow>::Current currentFramesOfBatch();
    bool isOtherProcess(platform::Pid pid);
    static std::string gestureLogPrefix(const std::optional<Gesture>& gesture);
    bool mayMove(platform::Pid pid);
    bool mayListWindow(platform::Pid pid);

    // ---- windows picked by the pointer, clicks and title bars ----
    bool mayAct(platform::Pid pid, const std::optional<std::string>& appId,
                const std::function<bool(const FenroSettings&, std::optional<std::string_view>)>& test);
    bool mayDrag(platform::Pid pid, const std::optional<std::string>& appId);
    bool pointerMayAct();
    std::optional<AppWindow> frontWindowForPointer();
    // `done`, when given, hears the outcome once the command's writes have landed (or at once
    // when it ended without any).
    void runOnWindow(Command command, std::optional<platform::WindowRef> window, platform::Pid pid, Done done = {});
    void toggleClickedWindow(Command command, platform::WindowRef window, platform::Pid pid);
    void throwWindow(Command command, platform::WindowRef window, platform::Pid pid, std::size_t display);
    void throwOwnWindow(Command command, std::uint64_t window, std::size_t display);
    std::optional<wendrix::Size> restoreSizeOnDragAway(platform::WindowRef window, platform::Pid pid,
                                                       const wendrix::Rect& frame);
    // The next shortcut press on the window is not taken as a press again.
    void forgetPress(const AppWindow& window) { presses_.forget(window); }

    // ---- this application's own windows ----
    void runOnOwnWindow(Command command, std::optional<std::uint64_t> window, Done done = {});
    // Puts the own window into `target` by its outer frame, fitted to the visible frame of the
    // display `target` lies on when the window keeps another size; the frame read back.
    wendrix::Rect placeOwnWindow(const platform::OwnWindow& window, const wendrix::Rect& target);

    // ---- many windows, stacks and the side application ----
    // Every window's write goes out at once; `then` once all of them have landed.
    void runMany(Command command, platform::Pid pid, ManyApplied then);
    StackResult cycleStack(bool next, platform::Pid pid);
    // Chooses the side application and, while it is on, lays it out (`then` hears what that moved;
    // with nothing to lay out, at once).
    SideResult setSideApp(bool right, platform::Pid pid, std::function<void(const SideMove&)> then = {});
    // Lays the side application out in its strip and moves the other windows of the first
    // display out of it; nothing while it is off.
    void runSideApp(std::function<void(const SideMove&)> then = {});

    // ---- layouts of yours ----
    // For the window: on the display a command would choose; otherwise on display `display`.
    void runLayoutOfYoursOnWindow(const CustomLayout& layout, platform::WindowRef window, platform::Pid pid,
                                  std::size_t display, bool forWindow, Done done = {});
    void runLayoutOfYoursOnOwnWindow(const CustomLayout& layout, std::optional<std::uint64_t> window,
                                     std::size_t display, bool forWindow, Done done = {});
    // The panel's target application's front window with its display, for the layout editor.
    std::optional<Place> frontWindowPlace();

    // ---- writes that land later ----
    // One window to put into `target`, kept inside `area`; with a glide from `glideFrom` first.
    struct Placement {
        Placement(const AppWindow& w, const wendrix::Rect& t, const wendrix::Rect& a) : window(w), target(t), area(a) {}
        AppWindow window;
        wendrix::Rect target;
        wendrix::Rect area;
        std::optional<wendrix::Rect> glideFrom;
        bool reduceMotion = false;
    };
    // What became of one: the frame read back, or, when the window manager did not deal with
    // the writes in their bound (`answered` false), the frame the window has then (the asked one
    // when the window is gone); and the glide's steps.
    struct Placed {
        wendrix::Rect frame;
        int glideSteps = 0;
        bool answered = true;
    };
    // Writes every placement at once and calls `then` once every one has been read back (or
    // its bound passed), in the placements' order. Commands on those windows wait until then.
    void placeAll(std::vector<Placement> placements, std::function<void(const std::vector<Placed>&)> then);
    // ---- the books ----
    const RestoreBook<AppWindow>& book() const { return book_; }
    const PressBook<AppWindow>& presses() const { return presses_; }
    const RestoreBook<AppWindow>& toggles() const { return toggles_; }
    const RestoreBook<std::uint64_t>& ownBook() const { return ownBook_; }
    const PressBook<std::uint64_t>& ownPresses() const { return ownPresses_; }
    // A move that was no shortcut press (a pointer gesture, a workspace run) took the window from
    // `before` to `placed`: restore brings it back to `before`, and the next shortcut press on it
    // is not taken as a press again.
    void rememberPlacement(const AppWindow& window, const wendrix::Rect& before, const wendrix::Rect& placed);
    void rememberOwnPlacement(std::uint64_t window, const wendrix::Rect& before, const wendrix::Rect& placed) {
        ownBook_.remember(window, before, placed);
        ownPresses_.forget(window);
    }
    BatchBook<AppWindow>& batch() { return batch_; }
    // The window ended: every book forgets it (told by the controller's `WindowLives`).
    void forgetWindow(const AppWindow& window);
    const std::optional<LastMany>& lastMany() const { return lastMany_; }
    // Windows were moved by other means since: a many-window command starts afresh.
    void forgetLastMany() { lastMany_.reset(); }

private:
    // A one-window command once its target is known, carried to its end.
    struct OneMove {
        Command command;
        AppWindow window;
        std::optional<Gesture> gesture;
        wendrix::Rect before;
        wendrix::Rect target;
        wendrix::Rect area;
        bool restores = false;
        Options options;
        Desk desk;
        std::vector<Display> shown;
        std::size_t targetDisplay = 0;
        // The windows on the target display whose shared edges follow the move.
        std::vector<ListedWindow> neighbours;
        Applied then;
    };
    // Puts the last many-window batch back when `window` is in it; false when it is not.
    bool restoreBatch(const AppWindow& window, const wendrix::Rect& before, const std::vector<Display>& shown,
                      const Applied& then);
    // Where a shortcut press puts the window; a press again offsets it off the windows it would cover.
    std::optional<fenro::Outcome> pressOutcome(Command command, const AppWindow& window, const Desk& d,
                                               const Options& options, bool again, const wendrix::Rect& before);
    // Where a throw or a drag onto a zone puts the window.
    std::optional<fenro::Outcome> gestureOutcome(Command command, const Gesture& gesture, const Desk& d,
                                                 const Options& options, const wendrix::Rect& before);
    // The listed windows other than `window` on display `display`.
    std::vector<ListedWindow> neighboursOn(const AppWindow& window, const std::vector<Display>& shown, std::size_t display);
    // The window landed at `after`: its neighbours follow the shared edges, then `finishMove`.
    void afterLanding(const OneMove& move, const wendrix::Rect& after);
    // The books, the pointer and the log learn of the move, and its caller hears of it.
    // `answered` false: the window manager did not deal with the writes in their bound.
    void finishMove(const OneMove& move, const wendrix::Rect& after, bool answered);
    Intent::Outcome reportFailure(const Outcome& outcome, Command command, platform::Pid pid);
    // What `run` does, within one command of the window layer or not.
    void runIntent(const Intent& intent, Done done);
    // A command (`runCommand`) or a layout of yours on the window the intent names.
    void runCommand(Command command, const Intent& intent, Done done);
    // The command on the window the intent names (under the pointer, given, or one of ours): true
    // when it named one (`done` taken).
    bool runOnNamedWindow(Command command, const Intent& intent, Done& done);
    // The command on the front application's window, which the shelf holds: true when it took it.
    bool frontHandedToShelf(Command command, platform::Pid pid, const Done& done);
    // The command on the front application `pid`, which is activated after a many-window or
    // one-window move when `activates`.
    void runOnFrontApp(Command command, platform::Pid pid, bool activates, Done done);
    void runManyOnFrontApp(Command command, platform::Pid pid, bool activates, Done done);
    void runLayoutOfYours(const CustomLayout& layout, const Intent& intent, Done done);
    // A command on a shelf window goes to the shelf: true when the shelf took it (`done` told).
    bool handedToShelf(Command command, platform::Pid pid, const std::optional<wendrix::Rect>& frame, const Done& done);
    // The process's front window, or its refusal as an outcome.
    std::variant<AppWindow, Outcome> frontWindow(platform::Pid pid);
    std::optional<Tiling::Shape> manyShape(Command command, const Many& many);
    void activate(platform::Pid pid);

    struct PlacedGroup;
    // One placement of `group`: its writes (after a glide), and the bound that gives up on it.
    void startPlacement(const std::shared_ptr<PlacedGroup>& group, std::size_t i, const Placement& p);
    // Placement `i` of `group` landed (none: its bound passed first); once every one has, the
    // group's caller hears them all and the commands that waited on these writes go on.
    void landPlacement(PlacedGroup& group, std::size_t i, const Placement& p, std::optional<Placed> placed);

    // Whether a write to the window is still out.
    bool writing(const AppWindow& window) const { return writing_.contains(window.ref.id); }
    // Runs `task` once the writes out now have landed.
    void afterWrites(std::function<void()> task) { deferred_.push_back(std::move(task)); }
    // Runs `f` unless this has been destroyed meanwhile.
    template <class F>
    auto guarded(F f) {
        return [weak = std::weak_ptr<int>(life_), f = std::move(f)](auto&&... args) {
            if (weak.lock()) f(std::forward<decltype(args)>(args)...);
        };
    }

    Context& context_;
    RestoreBook<AppWindow> book_{200};
    PressBook<AppWindow> presses_{200};
    BatchBook<AppWindow> batch_;
    std::optional<LastMany> lastMany_;
    RestoreBook<AppWindow> toggles_{200};
    RestoreBook<std::uint64_t> ownBook_{200};
    PressBook<std::uint64_t> ownPresses_{200};

    std::map<std::uint64_t, int> writing_; // windows with writes out, and how many groups write to each
    std::vector<std::function<void()>> deferred_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace fenro
