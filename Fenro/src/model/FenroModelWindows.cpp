// Commands on a window picked by the pointer, a click or a title bar, and on this application's
// own windows.
#include "fenro/controller/model/FenroModel.h"
#include "OptionalView.h"

#include "fenro/words/Notes.h"
#include "fenro/layouts/Resolution.h"
#include "fenro/layouts/Layout.h"
#include "fenro/ax/Screens.h"
#include "fenro/ax/WindowMover.h"
#include "fenro/pointer/Throw.h"
#include "fenro/words/PanelWords.h"

namespace fenro {

// Commands are carried out here on a window already picked, whether another application's or one
// of this application's own. The usual path checks whether the process may be touched, offers the
// command to a running shelf that holds the window, and only then moves the window and reports a
// refusal. Own windows take a separate path with their own records, ownBook_ and ownPresses_,
// while the others use book_, presses_ and toggles_. Throws and clicks fall back on the plain
// command when they have nothing special to do.
bool FenroModel::mayAct(platform::Pid pid, const std::optional<std::string>& bundleId,
                        const std::function<bool(const FenroSettings&, std::optional<std::string_view>)>& test) {
    if (pid == services_.ax.apps.ownPid()) return false;
    if (onlyPids_ && !onlyPids_->contains(pid)) return false;
    return test(settings_, optionalView(bundleId));
}

bool FenroModel::mayDrag(platform::Pid pid, const std::optional<std::string>& bundleId) {
    // Dragging has its own ignore test, so an application can be judged differently here than for
    // commands, which ask notIgnoredEntirely.
    return mayAct(pid, bundleId, [](const FenroSettings& s, std::optional<std::string_view> id) {
        return s.notIgnoredForDragging(id);
    });
}

// Without the permission the answer is no. With no front application there is nothing to ignore,
// so the pointer may act.
bool FenroModel::pointerMayAct() {
    if (!permission_->granted()) return false;
    const auto front = services_.ax.apps.frontmost();
    if (!front) return true;
    return settings_.notIgnored(optionalView(front->bundleId));
}

// An empty answer covers an own window, an ignored application and a window that can't be had. Of
// these, only full screen is reported to the user.
std::optional<AXWindow> FenroModel::frontWindowForPointer() {
    const auto front = services_.ax.apps.frontmost();
    if (!front || front->pid == services_.ax.apps.ownPid()) return std::nullopt;
    if (!mayDrag(front->pid, front->bundleId)) return std::nullopt;
    const auto window = WindowMover::front(services_.ax, front->pid);
    if (const auto* handle = std::get_if<AXWindow>(&window)) return *handle;
    if (std::get<WindowMover::Refusal>(window) == WindowMover::Refusal::fullScreen) {
        refuseFullScreen(WindowMover::frontFrame(services_.ax, front->pid));
    }
    return std::nullopt;
}

void FenroModel::runOnWindow(Command command, std::optional<platform::Element> window, platform::Pid pid) {
    const std::string name(command.rawValue());
    // Without an element the command goes to the general run with no process named, and the target
    // is chosen there.
    if (!window) {
        run(command, false, std::nullopt, std::nullopt, false);
        return;
    }
    // A command that isn't about a single window needs only the process, so the picked element is
    // left out.
    if (!command.actsOnOneWindow()) {
        run(command, false, pid, std::nullopt, std::nullopt);
        return;
    }
    // Tested before the shelf is asked, so that a window outside onlyPids_ never reaches the
    // shelf's own handling either.
    if (onlyPids_ && !onlyPids_->contains(pid)) {
        log("refused: not the test window (" + name + ")");
        beep();
        return;
    }
    const AXWindow handle{*window, pid};
    const auto frame = WindowMover::frame(services_.ax, handle);
    if (services_.shelf->running() && frame) {
        // The shelf knows its windows by process and frame. When it takes the command the work is
        // done; when it declines, the window is handled like one outside the shelf.
        if (const auto key = services_.shelf->findShelfWindow(pid, *frame)) {
            if (services_.shelf->runLayoutCommand(command, *key)) return;
        }
    }
    const bool own = pid == services_.ax.apps.ownPid();
    const auto bundleId = bundleIdOf(pid);
    if (!own && settings_.notIgnoredEntirely(optionalView(bundleId))) {
        const auto result = apply(command, handle);
        if (const auto* failure = std::get_if<Outcome>(&result)) {
            // A missing permission is reported by refuseNoAccess, which limits how often it
            // repeats itself; other failures carry their own reason and note.
            if (failure->kind == Outcome::Kind::notTrusted) {
                refuseNoAccess();
            } else {
                refuse(failure->reason, command, failure->refusal, WindowMover::frame(services_.ax, handle));
            }
        }
        return;
    }
    // Own windows end here as well as ignored applications. They get the log line and the beep,
    // but no note.
    log("refused: ignored app (" + name + ")");
    beep();
    if (!own && explains()) {
        toast(Words::refusal(Refusal::ignored(appName(pid, bundleId)), context_->product().name),
              "exclamationmark.circle", pointerScreenArea());
    }
}

// The first click runs the command and remembers where the window was; a second click of the same
// command puts it back. For example, a window at 300 wide made 800 wide by the first click is 300
// wide again after the second.
void FenroModel::toggleClickedWindow(Command command, platform::Element window, platform::Pid pid) {
    const AXWindow handle{window, pid};
    const auto start = WindowMover::frame(services_.ax, handle);
    if (!start) {
        // Without a frame there is nothing to toggle from.
        log("refused: no frame");
        beep();
        return;
    }
    // Asked with the frame before anything moves, so a window moved since the last press doesn't
    // count as pressed again.
    const bool again = presses_.isAgain(handle, command, *start);
    const auto before = toggles_.before(handle);
    // Going back needs a remembered frame in either case. The restore command needs no earlier
    // press, while the others must be a repeat.
    if ((!again && command != Command::restore) || !before) {
        runOnWindow(command, window, pid);
        const auto now = WindowMover::frame(services_.ax, handle);
        if (!now) return;
        // The pair is kept only when the command is now on record for the window at its new frame.
        // A refused command thus leaves nothing to toggle back to.
        if (presses_.isAgain(handle, command, *now)) toggles_.remember(handle, *start, *now);
        return;
    }
    if (onlyPids_ && !onlyPids_->contains(pid)) {
        log("refused: not allowed");
        beep();
        return;
    }
    const auto shown = displays();
    if (shown.empty()) return;
    // The remembered frame may lie on a display that is gone, in which case the first display's
    // visible area is used. The list was found not empty just above.
    const std::size_t index = Layout::displayIndex(shown, *before).value_or(0);
    const wendrix::Rect result = WindowMover::place(services_.ax, handle, *before, shown[index].visible).value_or(*before);
    // Both records go, so the next click counts as a first one. The way back is itself put in the
    // book as a move from start to where the window landed.
    toggles_.forget(handle);
    presses_.forget(handle);
    book_.remember(handle, *start, result);
}

void FenroModel::throwWindow(Command command, platform::Element window, platform::Pid pid, std::size_t display) {
    const std::string name(command.rawValue());
    const auto bundleId = bundleIdOf(pid);
    if (!mayDrag(pid, bundleId)) {
        log("refused: not allowed to throw this window (" + name + ")");
        beep();
        return;
    }
    const AXWindow handle{window, pid};
    const auto frame = WindowMover::frame(services_.ax, handle);
    if (services_.shelf->running() && frame) {
        if (const auto key = services_.shelf->findShelfWindow(pid, *frame)) {
            if (services_.shelf->runLayoutCommand(command, *key)) return;
        }
    }
    // Without a frame no throw can be worked out, so the plain command takes over and reports its
    // own failure.
    if (!frame) {
        runOnWindow(command, window, pid);
        return;
    }
    const Desk d = desk(displays());
    // No frame for this command on the given display means that the throw has no meaning of its
    // own, and the command runs as if chosen normally.
    if (!Throw::commandFrame(command, display, d, layoutOptions(pid), *frame)) {
        runOnWindow(command, window, pid);
        return;
    }
    // The display and starting frame go along with the command, so the result is worked out for
    // the display thrown to.
    const auto result = apply(command, handle, Gesture{std::nullopt, display, *frame});
    if (const auto* failure = std::get_if<Outcome>(&result)) {
        if (failure->kind == Outcome::Kind::notTrusted) {
            refuseNoAccess();
        } else {
            refuse(failure->reason, command, failure->refusal, *frame);
        }
        return;
    }
    const Moved& moved = std::get<Moved>(result);
    // The hook is told only of a real change of frame; a window already in place sets off nothing.
    if (!Layout::sameFrame(moved.before, moved.after) && snapped) snapped(moved.after);
}

void FenroModel::throwOwnWindow(Command command, std::uint64_t window, std::size_t display) {
    const auto shown = displays();
    if (shown.empty()) return;
    const auto own = services_.ax.own.ownWindow(window);
    if (!own) return;
    // Own windows' frames are in the top-left space already.
    const wendrix::Rect start = own->frame;
    // Own windows use the general layout options, where another application's window gets the
    // options for its process.
    const auto target = Throw::commandFrame(command, display, desk(shown), settings_.layout, start);
    if (!target) {
        runOnOwnWindow(command, window);
        return;
    }
    const wendrix::Rect after = placeOwnWindow(*own, *target);
    ownBook_.remember(window, start, after);
    // A throw ends any run of repeated presses, so the next command on this window starts afresh.
    ownPresses_.forget(window);
    if (!Layout::sameFrame(start, after) && snapped) snapped(after);
}

// Gives the size to return to when a placed window is dragged away. A window of 500 by 400 placed
// at 800 by 600 gives 500 by 400, provided it still has the frame it was placed at. After a move
// or resize by hand the size is the user's own, and nothing is returned.
std::optional<wendrix::Size> FenroModel::restoreSizeOnDragAway(platform::Element window, platform::Pid pid,
                                                               const wendrix::Rect& frame) {
    if (!settings_.drag.restoreOnDragAway) return std::nullopt;
    const AXWindow handle{window, pid};
    const auto placed = book_.placed(handle);
    const auto before = book_.before(handle);
    if (!placed || !before || !Layout::sameFrame(*placed, frame)) return std::nullopt;
    return before->size();
}

// The pointer is tested against the whole screen, but the visible area is returned. A pointer that
// is unknown or on no screen gives the first screen, and no screens give an empty rectangle.
wendrix::Rect FenroModel::pointerScreenArea() {
    const auto screens = services_.screens.screens();
    if (screens.empty()) return {};
    const auto pointer = services_.screens.pointer();
    const platform::Screen* chosen = &screens.front();
    if (pointer) {
        for (const auto& s : screens) {
            if (s.frame.contains(*pointer)) {
                chosen = &s;
                break;
            }
        }
    }
    // Screens are already in the top-left space here.
    return chosen->visibleFrame;
}

void FenroModel::runOnOwnWindow(Command command, std::optional<std::uint64_t> window) {
    const std::string name(command.rawValue());
    const auto shown = displays();
    const auto own = window ? services_.ax.own.ownWindow(*window) : std::nullopt;
    // No id, an id whose window is gone and a lack of displays are all refused in the same way.
    if (!own || shown.empty()) {
        log("refused: no window of its own in front (" + name + ")");
        beep();
        if (explains()) {
            toast(Words::refusal(Refusal::of(Refusal::Case::noWindow), context_->product().name),
                  "exclamationmark.circle", pointerScreenArea());
        }
        return;
    }
    // Own windows' frames are in the top-left space already.
    const wendrix::Rect start = own->frame;
    if (services_.shelf->running()) {
        if (const auto key = services_.shelf->findShelfWindow(services_.ax.apps.ownPid(), start)) {
            if (services_.shelf->runLayoutCommand(command, *key)) return;
        }
    }
    const Desk d = desk(shown);
    const Options& options = settings_.layout;
    const bool again = ownPresses_.isAgain(own->id, command, start);
    const auto outcome = resolve(command, d, options, again, start);
    const auto remembered = ownBook_.before(own->id);
    // A restore can be resolved and still have nowhere to go, because the frame to return to is in
    // ownBook_ and not in the outcome.
    if (!outcome || (outcome->isRestore() && !remembered)) {
        log("refused: nothing to do for " + name + " (" + name + ")");
        beep();
        if (const auto refusal = Refusal::forNoChange(command, shown.size()); refusal && explains()) {
            toast(Words::refusal(*refusal, context_->product().name), "exclamationmark.circle", start);
        }
        return;
    }
    const wendrix::Rect target = outcome->isRestore() ? *remembered : outcome->rect;
    const wendrix::Rect after = placeOwnWindow(*own, target);
    // After a restore both records are dropped, so a second restore finds nothing and is refused
    // above. Otherwise the frame reached is recorded, not the one asked for, since a window may
    // not take the exact size and the next press is compared with where it really is.
    if (outcome->isRestore()) {
        ownBook_.forget(own->id);
        ownPresses_.forget(own->id);
    } else {
        ownBook_.remember(own->id, start, after);
        ownPresses_.record(own->id, command, after);
    }
    if (!Layout::sameFrame(start, after) && snapped) snapped(after);
    // Compared with the frame reached, so the note can tell of a window that stayed larger than
    // the command meant it to be.
    if (const auto text = Notes::cannotGoSmaller(command, options, start, after)) {
        toast(*text, "arrow.down.right.and.arrow.up.left", after);
    }
}

wendrix::Rect FenroModel::placeOwnWindow(const platform::OwnWindow& window, const wendrix::Rect& target) {
    const auto shown = displays();
    // The visible area of the target's display is passed along for placing. A target on no display
    // serves as its own area, and if no frame comes back the target is taken as the result.
    const auto index = Layout::displayIndex(shown, target);
    const wendrix::Rect area = index ? shown[*index].visible : target;
    return WindowMover::placeOwn(services_.ax, window, target, area).value_or(target);
}

} // namespace fenro
