// Running a command on the front window: choosing the application and the window, the gates,
// and the one writer of another application's window for a single command.
#include "fenro/controller/model/CommandRuns.h"

#include "fenro/commands/LogBook.h"
#include "OptionalView.h"

#include "fenro/controller/model/RectText.h"
#include "fenro/words/Notes.h"
#include "fenro/layouts/Resolution.h"
#include "fenro/tiling/SharedEdge.h"
#include "fenro/windows/WindowList.h"
#include "fenro/drag/DragSnap.h"
#include "fenro/pointer/Throw.h"
#include "fenro/words/PanelWords.h"
#include "fenro/words/ShelfWords.h"
#include "wendrix/geometry/Rounding.h"

#include <cmath>

namespace fenro {

// Hands the intent to `runIntent` and tells the end through `done`, which may be called after this
// returns, once the writes have landed. For the bus, `placeAll` opens its own `beginWrites` pair
// inside this one, so the pairs nest.
void CommandRuns::run(const Intent& intent, Done done) {
    // An empty callback is replaced here so that the paths below can call `done` without a check.
    if (!done) done = [](const Intent::Outcome&) {};
    // A call over the bus is one command, as a key press is where the keys are read: its reads
    // take in what the server reported once, not at each of the many reads that work out a tile,
    // and its writes go out together at its end (see `ManagedWindows::beginWrites`).
    if (intent.from == Intent::From::bus) {
        platform::ManagedWindows& windows = context_.layer().windows;
        windows.beginWrites();
        runIntent(intent, std::move(done));
        // The batch closes when `runIntent` returns, whether or not `done` has been called by
        // then.
        windows.endWrites();
        return;
    }
    runIntent(intent, std::move(done));
}

// Tries the intent as a command, then as a layout, given whole or by its id, and refuses anything
// else.
void CommandRuns::runIntent(const Intent& intent, Done done) {
    if (const auto* command = std::get_if<Command>(&intent.what)) {
        runCommand(*command, intent, std::move(done));
        return;
    }
    if (const auto* yours = std::get_if<Intent::LayoutOfYours>(&intent.what)) {
        if (const auto* layout = std::get_if<CustomLayout>(&yours->layout)) {
            runLayoutOfYours(*layout, intent, std::move(done));
            return;
        }
        const std::string& id = std::get<std::string>(yours->layout);
        // A copy: running it may change the settings.
        if (const CustomLayout* found = context_.settings().customLayout(id)) {
            const CustomLayout copy = *found;
            runLayoutOfYours(copy, intent, std::move(done));
        } else {
            done(context_.refuse("no layout of yours with the id " + id, std::nullopt, std::nullopt, std::nullopt));
        }
        return;
    }
    done(context_.refuse("not a window command", std::nullopt, std::nullopt, std::nullopt));
}

// Finds the window the command is meant for. The order matters: the shortcut sheet needs no
// window, a window named by the intent comes before the front app, the program's own windows
// branch off before the gates of `refusalFor`, and a shelf is offered the command before the
// ordinary placement.
void CommandRuns::runCommand(Command command, const Intent& intent, Done done) {
    context_.cancelPointer();
    if (command == Command::showShortcuts) {
        context_.toggleSheet();
        done(Intent::Outcome::placed());
        return;
    }
    if (runOnNamedWindow(command, intent, done)) return;

    // An intent aimed at something else can get this far, such as one for the pointer with nothing
    // under it; it then runs on the front app with no app or window named.
    const auto* named = std::get_if<Intent::Front>(&intent.on);
    const Intent::Front front = named ? *named : Intent::Front{};
    const bool fromPanel = intent.from == Intent::From::panel;
    const auto app = frontApp(fromPanel, front.app);
    if (!app) {
        done(context_.refuse("no front app", command, Refusal::of(Refusal::Case::noWindow), context_.pointerScreenArea()));
        return;
    }
    if (app->pid == context_.layer().apps.ownPid()) {
        std::optional<std::uint64_t> window = front.own;
        if (!window) {
            if (const auto key = context_.layer().own.keyOwnWindow()) window = key->id;
        }
        runOnOwnWindow(command, window, std::move(done));
        return;
    }
    if (auto refusal = refusalFor(app->pid, app->appId, command)) {
        done(*refusal);
        return;
    }
    if (frontHandedToShelf(command, app->pid, done)) return;
    // The app is activated when the panel sent the command or the intent named the app, since in
    // both cases it need not be the frontmost one.
    runOnFrontApp(command, app->pid, fromPanel || front.app.has_value(), std::move(done));
}

// On false `done` has not been moved from, so the caller can still use it and goes on with the
// front app. That is also what happens when `underPointer` finds nothing.
bool CommandRuns::runOnNamedWindow(Command command, const Intent& intent, Done& done) {
    if (std::holds_alternative<Intent::UnderPointer>(intent.on)) {
        if (const auto under = context_.underPointer()) {
            if (const auto* own = under->own()) {
                runOnOwnWindow(command, own->window.id, std::move(done));
            } else if (const auto* other = under->other()) {
                runOnWindow(command, other->window.ref, other->window.pid, std::move(done));
            }
            return true;
        }
    }
    if (const auto* given = std::get_if<Intent::Given>(&intent.on)) {
        runOnWindow(command, given->window, given->pid, std::move(done));
        return true;
    }
    if (const auto* own = std::get_if<Intent::GivenOwn>(&intent.on)) {
        runOnOwnWindow(command, own->window, std::move(done));
        return true;
    }
    return false;
}

bool CommandRuns::frontHandedToShelf(Command command, platform::Pid pid, const Done& done) {
    // Asked first, so that the front window isn't looked up for nothing when no shelf is running.
    if (!context_.shelf().running()) return false;
    const auto window = WindowMover::front(context_.layer(), pid);
    const auto* handle = std::get_if<AppWindow>(&window);
    return handle && handedToShelf(command, pid, WindowMover::frame(context_.layer(), *handle), done);
}

void CommandRuns::runOnFrontApp(Command command, platform::Pid pid, bool activates, Done done) {
    const Command::Kind& kind = command.kind();
    switch (kind.tag) {
    case Command::Kind::Case::many: return runManyOnFrontApp(command, pid, activates, std::move(done));
    case Command::Kind::Case::stack: {
        const auto result = cycleStack(kind.forward, pid);
        if (const auto* failure = std::get_if<Outcome>(&result)) done(reportFailure(*failure, command, pid));
        else done(Intent::Outcome::placed());
        return;
    }
    case Command::Kind::Case::sideApp: {
        // `done` hears one answer: either `setSideApp` returns an `Outcome` without ever calling
        // this callback, or the callback runs when the move is over.
        const auto result = setSideApp(kind.edge == Edge::right, pid, [done](const SideMove& move) {
            if (!move.answered) return done(Intent::Outcome::noAnswer());
            std::vector<wendrix::Rect> frames;
            if (move.side) frames.push_back(move.side->to);
            for (const auto& other : move.others) frames.push_back(other.to);
            done(Intent::Outcome::placed(std::move(frames)));
        });
        if (const auto* failure = std::get_if<Outcome>(&result)) {
            const auto refused = reportFailure(*failure, command, pid);
            if (activates) activate(pid);
            done(refused);
        }
        return;
    }
    default: break;
    }
    // A move left unanswered still activates the app but draws no outline and shows no toast, as
    // the window's final place isn't known.
    placeFront(command, pid, [this, command, pid, activates, done](const ApplyResult& result) {
        if (const auto* failure = std::get_if<Outcome>(&result)) {
            done(reportFailure(*failure, command, pid));
            return;
        }
        const Moved& moved = std::get<Moved>(result);
        if (activates) activate(pid);
        if (!moved.answered) return done(Intent::Outcome::noAnswer());
        // The caller hears the frame as soon as it is read back, not after the outline is drawn.
        done(Intent::Outcome::placed({moved.after}));
        if (!Layout::sameFrame(moved.before, moved.after)) context_.snapped(moved.after);
        if (const auto text = Notes::cannotGoSmaller(command, context_.settings().layout, moved.before, moved.after)) {
            context_.toast(*text, "arrow.down.right.and.arrow.up.left", moved.after);
        }
    });
}

void CommandRuns::runManyOnFrontApp(Command command, platform::Pid pid, bool activates, Done done) {
    runMany(command, pid, [this, command, pid, activates, done](const ManyResult& result) {
        if (const auto* failure = std::get_if<Outcome>(&result)) {
            done(reportFailure(*failure, command, pid));
            return;
        }
        if (activates) activate(pid);
        const ManyMove& move = std::get<ManyMove>(result);
        // The toast is placed at the first move. `runMany` puts the front window at the head of
        // its list, so when that window is listed the toast appears on it.
        if (const auto text = Notes::tooManyToTile(move.cascaded); text && !move.moves.empty()) {
            context_.toast(*text, "square.stack.3d.down.right", move.moves.front().to);
        }
        if (!move.answered) return done(Intent::Outcome::noAnswer());
        std::vector<wendrix::Rect> frames;
        for (const auto& m : move.moves) frames.push_back(m.to);
        done(Intent::Outcome::placed(std::move(frames)));
    });
}

// True means `done` has been called, with success or a refusal, and the caller must stop. False
// leaves the command to the caller: no shelf is running, the frame is unknown, no shelf window
// matches, or the shelf doesn't take this command.
bool CommandRuns::handedToShelf(Command command, platform::Pid pid, const std::optional<wendrix::Rect>& frame, const Done& done) {
    if (!context_.shelf().running() || !frame) return false;
    const auto key = context_.shelf().findShelfWindow(pid, *frame);
    if (!key) return false;
    switch (context_.shelf().runLayoutCommand(command, *key)) {
    case ShelfRuntime::Took::no: return false;
    case ShelfRuntime::Took::yes: done(Intent::Outcome::placed()); return true;
    // The shelf has logged, beeped and noted it already.
    case ShelfRuntime::Took::refused: done(Intent::Outcome::refused(Words::shelfNoteHasShelf())); return true;
    }
    return false;
}

// Turns a failure inside a run into the outcome for the caller. The front window's frame is read
// only when a `Refusal` goes with it.
Intent::Outcome CommandRuns::reportFailure(const Outcome& outcome, Command command, platform::Pid pid) {
    if (outcome.kind == Outcome::Kind::noWindowManager) return context_.refuseNoAccess();
    std::optional<wendrix::Rect> frame;
    if (outcome.refusal) frame = WindowMover::frontFrame(context_.layer(), pid);
    return context_.refuse(outcome.reason, command, outcome.refusal, frame);
}

void CommandRuns::activate(platform::Pid pid) { context_.layer().apps.activate(pid); }

// A pid named by the intent wins, then the panel's target, then the frontmost app. A command from
// the panel never falls back to the frontmost app: no target means no app.
std::optional<CommandRuns::FrontApp> CommandRuns::frontApp(bool fromPanel, std::optional<platform::Pid> front) {
    if (front) return FrontApp{*front, context_.appIdOf(*front)};
    if (fromPanel) {
        return context_.panelTarget();
    }
    const auto app = context_.layer().apps.frontmost();
    if (!app) return std::nullopt;
    return FrontApp{app->pid, app->appId};
}

// No value means the command may go on. The first gate that fails gives the answer: no window
// manager, then a process outside the --only-pid set, then an app ignored entirely.
std::optional<Intent::Outcome> CommandRuns::refusalFor(platform::Pid pid, const std::optional<std::string>& appId,
                                                       std::optional<Command> command) {
    if (!context_.managerPresence().present()) return context_.refuseNoAccess();
    if (context_.onlyPids() && !context_.onlyPids()->contains(pid)) {
        return context_.refuse("not the test window (--only-pid)", command, std::nullopt, std::nullopt);
    }
    if (context_.settings().notIgnoredEntirely(optionalView(appId))) return std::nullopt;
    return context_.refuse("ignored app", command, Refusal::ignored(context_.appName(pid, appId)), std::nullopt);
}

void CommandRuns::placeFront(Command command, platform::Pid pid, Applied then) {
    const auto front = frontWindow(pid);
    if (const auto* outcome = std::get_if<Outcome>(&front)) {
        then(*outcome);
        return;
    }
    apply(command, std::get<AppWindow>(front), std::nullopt, std::move(then));
}

// Works out the target of one window and writes it. `afterLanding` and `finishMove` update the
// books once the window has landed. `then` is called once, here with a refusal or later with the
// move.
void CommandRuns::apply(Command command, const AppWindow& window, const std::optional<Gesture>& gesture, Applied then) {
    // A number known for another process is a new window: the books forget the old one first.
    context_.lives().know(window);
    if (writing(window)) {
        // The whole call starts over after the wait, so the frame, the displays and the press
        // history are read afresh and not in the middle of a write.
        afterWrites([this, command, window, gesture, then = std::move(then)] { apply(command, window, gesture, then); });
        return;
    }
    const auto frame = WindowMover::frame(context_.layer(), window);
    if (!frame) {
        then(Outcome::refused("no frame"));
        return;
    }
    const wendrix::Rect before = *frame;
    const std::vector<Display> shown = context_.displays();

    // A restore right after a many-window move puts the whole batch back.
    if (command == Command::restore && restoreBatch(window, before, shown, then)) return;

    const Options options = layoutOptions(window.pid);
    const Desk d = context_.desk(shown);
    // A drop or a throw never counts as a repeated press, so neither the overlap offset nor the
    // resizing of neighbours applies to it.
    const bool again = !gesture && presses_.isAgain(window, command, before);
    const std::optional<fenro::Outcome> outcome = gesture ? gestureOutcome(command, *gesture, d, options, before)
                                                          : pressOutcome(command, window, d, options, again, before);

    const auto remembered = book_.before(window);
    // This uses `then` by reference, so it must not be called after `then` has been moved into
    // `OneMove` below.
    auto nothingToDo = [&] {
        then(Outcome::refused("nothing to do for " + std::string(command.rawValue()), Refusal::forNoChange(command, shown.size())));
    };
    if (!outcome || (outcome->isRestore() && !remembered)) return nothingToDo();
    const wendrix::Rect target = outcome->isRestore() ? *remembered : outcome->rect;
    // The area comes from the display the target lies on, not the one the window is on now,
    // because a command may carry it across. A target on no display counts as nothing to do.
    const auto targetDisplay = Layout::displayIndex(shown, target);
    if (!targetDisplay) return nothingToDo();

    OneMove move{command, window, gesture, before, target, shown[*targetDisplay].visible, outcome->isRestore(),
                 options, d, shown, *targetDisplay, {}, std::move(then)};
    // Read before the window is written, so that the neighbours' frames match `before` when
    // `SharedEdge::follow` compares them. Left empty, the list makes `afterLanding` finish at
    // once.
    if (again && options.resizeNeighbours && !move.restores) move.neighbours = neighboursOn(window, shown, *targetDisplay);

    Placement placement{window, target, move.area};
    // Setting `glideFrom` is what makes `startPlacement` glide; without it the window goes
    // straight to its target.
    if (options.animate && !context_.settings().triggers.needsClickTap(context_.layer().windows.windowsHaveZoomButtons())) {
        placement.glideFrom = before;
        placement.reduceMotion = context_.reduceMotion();
    }
    const bool glides = placement.glideFrom.has_value();
    placeAll({placement}, [this, glides, move = std::move(move)](const std::vector<Placed>& placed) {
        if (glides) context_.log("glide: " + std::to_string(placed[0].glideSteps) + " steps");
        // Skips `afterLanding`, since neighbours mustn't follow an edge that may not have moved.
        if (!placed[0].answered) {
            finishMove(move, placed[0].frame, false);
            return;
        }
        afterLanding(move, placed[0].frame);
    });
}

// Answers true when it has taken over the restore and will call `then`. On false nothing has been
// changed, and `apply` goes on with the frame remembered for this one window.
bool CommandRuns::restoreBatch(const AppWindow& window, const wendrix::Rect& before, const std::vector<Display>& shown,
                               const Applied& then) {
    const auto undo = batch_.undoFrame(window, currentFramesOfBatch());
    if (!undo) return false;
    std::vector<Placement> back;
    for (const auto& [w, to] : *undo) {
        // A frame on no display borrows the first display's area; with no displays at all the
        // frame serves as its own area.
        const std::size_t display = Layout::displayIndex(shown, to).value_or(0);
        back.push_back({w, to, display < shown.size() ? shown[display].visible : to});
        book_.forget(w);
        presses_.forget(w);
    }
    // The batch is used up by this restore, and without `lastMany_` the next tiling command starts
    // from its own first shape.
    batch_.clear();
    lastMany_.reset();
    placeAll(back, [this, back, window, before, then](const std::vector<Placed>& placed) {
        wendrix::Rect after = before;
        bool answered = true;
        for (std::size_t i = 0; i < back.size(); ++i) {
            // The caller asked about one window, so it hears that window's frame, but `answered`
            // holds only if the whole batch was answered.
            if (back[i].window == window) after = placed[i].frame;
            answered = answered && placed[i].answered;
        }
        context_.log("restore: " + LogBook::counted(back.size(), "window") + " of the last batch" +
                     (answered ? "" : ": the window manager did not answer"));
        then(Moved{before, after, after, after, answered});
    });
    return true;
}

std::optional<fenro::Outcome> CommandRuns::pressOutcome(Command command, const AppWindow& window, const Desk& d,
                                                        const Options& options, bool again, const wendrix::Rect& before) {
    auto outcome = resolve(command, d, options, again, before);
    if (again && options.offsetOverlaps && outcome && !outcome->isRestore()) {
        // These windows are only looked at, never moved, so the filter leaves out the --only-pid
        // limit that `mayListWindow` applies: a window that may not be moved can still be
        // overlapped.
        const auto listed = WindowList::windows(context_.layer(), [this](platform::Pid pid) {
            return isOtherProcess(pid) && context_.settings().notIgnoredEntirely(optionalView(context_.appIdOf(pid)));
        });
        std::vector<wendrix::Rect> others;
        for (const auto& w : listed) {
            if (!(w.window == window)) others.push_back(w.frame);
        }
        outcome = fenro::Outcome::to(offsetOverlaps(others, 3, outcome->rect, 24));
    }
    return outcome;
}

// A gesture with a zone is a drop and one without is a throw. No value comes back when neither
// gives a frame, which `apply` reports as nothing to do.
std::optional<fenro::Outcome> CommandRuns::gestureOutcome(Command command, const Gesture& gesture, const Desk& d,
                                                          const Options& options, const wendrix::Rect& before) {
    if (!gesture.zone) {
        if (const auto f = Throw::commandFrame(command, gesture.display, d, options, before)) return fenro::Outcome::to(*f);
    } else if (const auto f = DragSnap::target(command, *gesture.zone, static_cast<int>(gesture.display), d, options,
                                               context_.settings().drag, before)) {
        return fenro::Outcome::to(*f);
    }
    return std::nullopt;
}

// The neighbours may be resized later, so `mayListWindow` keeps out the program's own windows,
// ignored apps and processes outside the --only-pid set.
std::vector<ListedWindow> CommandRuns::neighboursOn(const AppWindow& window, const std::vector<Display>& shown,
                                                    std::size_t display) {
    std::vector<ListedWindow> neighbours;
    for (auto& w : WindowList::windows(context_.layer(), [this](platform::Pid pid) { return mayListWindow(pid); })) {
        if (w.window == window) continue;
        if (Layout::displayIndex(shown, w.frame) == display) neighbours.push_back(std::move(w));
    }
    return neighbours;
}

// Lets the neighbours follow the edge to where the window really landed, not to where it was sent,
// and finishes the move only after they have landed too.
void CommandRuns::afterLanding(const OneMove& move, const wendrix::Rect& after) {
    auto finish = [this, move, after] { finishMove(move, after, true); };
    if (move.neighbours.empty()) {
        finish();
        return;
    }
    const wendrix::Rect usable = Layout::usableArea(move.targetDisplay, move.desk, move.options, true);
    // The least size is a share of the usable area's shorter side: with 1600 by 900 and 25 percent
    // it is 225.
    const double minimum =
        wendrix::layoutRound(std::min(usable.width, usable.height) * static_cast<double>(move.options.smallestPercent) / 100);
    std::vector<wendrix::Rect> frames;
    for (const auto& n : move.neighbours) frames.push_back(n.frame);
    const auto follow = SharedEdge::follow(frames, move.before, after, static_cast<double>(move.options.gap), minimum);
    std::vector<Placement> others;
    for (std::size_t i = 0; i < move.neighbours.size() && i < follow.size(); ++i) {
        if (follow[i]) others.push_back({move.neighbours[i].window, *follow[i], move.area});
    }
    placeAll(others, [this, neighbours = move.neighbours, follow, finish](const std::vector<Placed>& landed) {
        // `landed` has entries only for neighbours that were moved, so `k` advances apart from
        // `i`. If the first and third of three follow, the third neighbour takes `landed[1]`.
        std::size_t k = 0;
        for (std::size_t i = 0; i < neighbours.size() && i < follow.size(); ++i) {
            if (!follow[i]) continue;
            book_.remember(neighbours[i].window, neighbours[i].frame, landed[k++].frame);
            presses_.forget(neighbours[i].window);
        }
        finish();
    });
}

// Brings the books up to date before `then` runs, so that a command started from there finds them
// settled.
void CommandRuns::finishMove(const OneMove& move, const wendrix::Rect& after, bool answered) {
    const std::string name = gestureLogPrefix(move.gesture) + std::string(move.command.rawValue());
    if (!answered) {
        // The window is where it was, or somewhere on its way: nothing to remember, and the next
        // press is no press again. The window manager may still carry the writes out later.
        presses_.forget(move.window);
        context_.log(name + ": " + rectText(move.before) + ": the window manager did not answer");
        move.then(Moved{move.before, after, move.target, move.area, false});
        return;
    }
    if (move.restores) {
        book_.forget(move.window);
        presses_.forget(move.window);
    } else {
        // After a drag the window was already carried off when the command came, so a restore goes
        // back to where the gesture started.
        book_.remember(move.window, move.gesture ? move.gesture->start : move.before, after);
        presses_.record(move.window, move.command, after);
    }
    if (!move.gesture && move.options.pointerFollows) {
        if (const auto point = Layout::pointerTarget(move.shown, move.before, after)) context_.screens().warpPointer(*point);
    }
    context_.log(name + ": " + rectText(move.before) + " to " + rectText(after));
    move.then(Moved{move.before, after, move.target, move.area, true});
}

// Clears the window from the four books that keep something about it. `writing_` is left alone, as
// `landPlacement` still has to count its writes down.
void CommandRuns::forgetWindow(const AppWindow& window) {
    book_.forget(window);
    presses_.forget(window);
    toggles_.forget(window);
    batch_.forget(window);
}

// Records a placement made elsewhere. The last press is forgotten because the window no longer
// lies where that press put it.
void CommandRuns::rememberPlacement(const AppWindow& window, const wendrix::Rect& before, const wendrix::Rect& placed) {
    context_.lives().know(window);
    book_.remember(window, before, placed);
    presses_.forget(window);
}

// The placements of one `placeAll`, told together once every one has landed.
struct CommandRuns::PlacedGroup {
    // Lines up with the placements by index, whatever order they land in; `left` counts those
    // still out.
    std::vector<Placed> placed;
    std::size_t left = 0;
    std::vector<std::uint64_t> windows;
    std::function<void(const std::vector<Placed>&)> then;
};

// Writes all the placements and calls `then` once with all the results, in the order given. An
// empty list calls `then` before this returns.
void CommandRuns::placeAll(std::vector<Placement> placements, std::function<void(const std::vector<Placed>&)> then) {
    if (placements.empty()) {
        then({});
        return;
    }
    auto group = std::make_shared<PlacedGroup>();
    // Set in full before the first placement starts; otherwise one that ended at once would finish
    // the group early.
    group->left = placements.size();
    group->then = std::move(then);
    for (const auto& p : placements) {
        // Whatever the books keep of it goes when it ends.
        context_.lives().know(p.window);
        group->placed.push_back({p.target, 0});
        group->windows.push_back(p.window.ref.id);
        // A count and not a flag, because `runSideApp` places without waiting for earlier writes
        // and a window can be in two groups at once.
        ++writing_[p.window.ref.id];
    }
    // Every window's first writes go out together, after the reads that work them out: the window
    // manager takes them in as one batch, and their ends are heard as its answers come.
    platform::ManagedWindows& windows = context_.layer().windows;
    windows.beginWrites();
    for (std::size_t i = 0; i < placements.size(); ++i) startPlacement(group, i, placements[i]);
    windows.endWrites();
}

// Starts one write or glide against a time limit. Whichever ends first, the answer or the limit,
// goes through `tell` to `landPlacement`, and the later one is dropped.
void CommandRuns::startPlacement(const std::shared_ptr<PlacedGroup>& group, std::size_t i, const Placement& p) {
    const WindowLayer layer = context_.layer();
    platform::MainQueue& queue = context_.queue();
    // Told once: by the placement's end, or by the bound passing first (the placement then
    // writes nothing more: the next command on the window may begin).
    struct Told {
        bool told = false;
        platform::MainQueue::TaskId timer = 0;
    };
    auto told = std::make_shared<Told>();
    // Shared with `WindowMover`, so that work still under way can see that the time limit has
    // passed.
    auto gaveUp = std::make_shared<bool>(false);
    auto landed = guarded([this, group, i, p](std::optional<Placed> placed) { landPlacement(*group, i, p, placed); });
    auto tell = [told, landed, &queue](std::optional<Placed> placed) {
        if (told->told) return;
        told->told = true;
        queue.cancel(told->timer);
        landed(placed);
    };
    // The bound gives up behind whatever already waits on the main queue: after a stall of
    // the main thread (a long paint, a loaded machine) the timer and the window manager's
    // answer can both be due, and an answer that came in is the truth about the window.
    told->timer = queue.after(WindowMover::commandBound, [told, tell, gaveUp, &queue] {
        if (told->told) return;
        queue.post([told, tell, gaveUp] {
            // Asked again because an answer already waiting in the queue may have been handled
            // between the timer and this task.
            if (told->told) return;
            *gaveUp = true;
            tell(std::nullopt);
        });
    });
    auto placeIt = [layer, p, tell, gaveUp](int glideSteps) {
        WindowMover::place(
            layer, p.window, p.target, p.area,
            [p, tell, glideSteps](std::optional<wendrix::Rect> frame) {
                // None: the window is gone, or the window manager left the writes unanswered.
                tell(Placed{frame.value_or(p.target), glideSteps, frame.has_value()});
            },
            gaveUp);
    };
    if (!p.glideFrom) {
        placeIt(0);
        return;
    }
    // A maximized window glides once it has left that state.
    layer.windows.leaveMaximized(p.window.ref, WindowMover::answerBound, [layer, &queue, p, placeIt, gaveUp] {
        // The time may have run out while the window was leaving its maximized state; a glide
        // begun now could cross the next command's writes.
        if (*gaveUp) return;
        WindowMover::glide(layer, queue, p.window, p.reduceMotion, *p.glideFrom, p.target, placeIt, gaveUp);
    });
}

void CommandRuns::landPlacement(PlacedGroup& group, std::size_t i, const Placement& p, std::optional<Placed> placed) {
    if (placed && placed->answered) {
        group.placed[i] = *placed;
    } else {
        // The window manager has not dealt with it in time: where the window is now.
        context_.log("no answer in time for a write to window " + std::to_string(p.window.ref.id));
        // The frame is read again; if that fails too, the target stands in and `answered` tells
        // the caller that it isn't confirmed.
        group.placed[i].frame = WindowMover::frame(context_.layer(), p.window).value_or(p.target);
        group.placed[i].answered = false;
        if (placed) group.placed[i].glideSteps = placed->glideSteps;
    }
    // Of three placements the first two take `left` to 2 and 1 and return here; the third goes on.
    if (--group.left > 0) return;
    // Released before `then` runs, so that this group no longer holds up a command started from
    // there. A window also in another group goes from 2 to 1 and stays held.
    for (const std::uint64_t w : group.windows)
        if (--writing_[w] == 0) writing_.erase(w);
    group.then(group.placed);
    // Commands that waited for these writes go on, in the order they came.
    auto waited = std::move(deferred_);
    deferred_.clear();
    // Another group may still be writing, so `apply` and `runMany` check again when they are
    // resumed and wait once more if they must.
    for (auto& task : waited) task();
}

// The side application's own windows are laid out as if no side application were set, so that its
// strip isn't kept free from itself.
Options CommandRuns::layoutOptions(platform::Pid pid) {
    Options options = context_.settings().layout;
    if (options.sideApp && options.sideApp->on && context_.appIdOf(pid) == options.sideApp->appId) options.sideApp.reset();
    return options;
}

// A window whose frame can't be read is left out, so the map may be smaller than the batch.
BatchBook<AppWindow>::Current CommandRuns::currentFramesOfBatch() {
    BatchBook<AppWindow>::Current current;
    for (const AppWindow& w : batch_.keys()) {
        if (const auto f = WindowMover::frame(context_.layer(), w)) current.emplace(w, *f);
    }
    return current;
}

bool CommandRuns::isOtherProcess(platform::Pid pid) { return pid != context_.layer().apps.ownPid(); }

// Goes before the command's name in the log. A key press has no prefix, so throws and drops can be
// told apart from it.
std::string CommandRuns::gestureLogPrefix(const std::optional<Gesture>& gesture) {
    if (!gesture) return "";
    if (!gesture->zone) return "throw ";
    return "drop " + std::string(wendrix::rawValue(*gesture->zone)) + " ";
}

// The program's own windows are excluded even when --only-pid names its process; without that
// option every other process may be moved.
bool CommandRuns::mayMove(platform::Pid pid) {
    if (pid == context_.layer().apps.ownPid()) return false;
    return !context_.onlyPids() || context_.onlyPids()->contains(pid);
}

bool CommandRuns::mayListWindow(platform::Pid pid) {
    return mayMove(pid) && context_.settings().notIgnoredEntirely(optionalView(context_.appIdOf(pid)));
}

} // namespace fenro
