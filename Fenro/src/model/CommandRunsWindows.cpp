// Commands on a window picked by the pointer, a click or a title bar, and on this application's
// own windows.
#include "fenro/controller/model/CommandRuns.h"

#include "OptionalView.h"

#include "fenro/words/Notes.h"
#include "fenro/layouts/Resolution.h"
#include "fenro/layouts/Layout.h"
#include "fenro/windows/Screens.h"
#include "fenro/windows/WindowMover.h"
#include "fenro/pointer/Throw.h"
#include "fenro/words/PanelWords.h"

namespace fenro {

// Own windows are refused before a setting is read, then a pid outside the allowed set when such a
// set is given. Only after both does the caller's test decide, from the settings and an app id
// that may be absent.
bool CommandRuns::mayAct(platform::Pid pid, const std::optional<std::string>& appId,
                        const std::function<bool(const FenroSettings&, std::optional<std::string_view>)>& test) {
    if (pid == context_.layer().apps.ownPid()) return false;
    if (context_.onlyPids() && !context_.onlyPids()->contains(pid)) return false;
    return test(context_.settings(), optionalView(appId));
}

bool CommandRuns::mayDrag(platform::Pid pid, const std::optional<std::string>& appId) {
    return mayAct(pid, appId, [](const FenroSettings& s, std::optional<std::string_view> id) {
        return s.notIgnoredForDragging(id);
    });
}

// With no application in front there is no app id to find on an ignore list, so the answer is yes
// as long as the window manager is present.
bool CommandRuns::pointerMayAct() {
    if (!context_.managerPresence().present()) return false;
    const auto front = context_.layer().apps.frontmost();
    if (!front) return true;
    return context_.settings().notIgnored(optionalView(front->appId));
}

// Of the reasons for returning nothing, only a full screen window is reported to the user's side
// through the context. The own application in front, an app ignored for dragging and other
// failures to get a window end quietly.
std::optional<AppWindow> CommandRuns::frontWindowForPointer() {
    const auto front = context_.layer().apps.frontmost();
    if (!front || front->pid == context_.layer().apps.ownPid()) return std::nullopt;
    if (!mayDrag(front->pid, front->appId)) return std::nullopt;
    const auto window = WindowMover::front(context_.layer(), front->pid);
    if (const auto* handle = std::get_if<AppWindow>(&window)) return *handle;
    if (std::get<WindowMover::Refusal>(window) == WindowMover::Refusal::fullScreen) {
        (void)context_.refuseFullScreen(WindowMover::frontFrame(context_.layer(), front->pid));
    }
    return std::nullopt;
}

// Picks the route by what is known. Without a window the command goes to whatever is in front; a
// command that does not act on one window gets only the application; otherwise the window passes
// the pid check, the shelf and the ignore settings before it is moved.
void CommandRuns::runOnWindow(Command command, std::optional<platform::WindowRef> window, platform::Pid pid, Done done) {
    // The paths below call done without testing it, and calling an empty std::function throws, so
    // an absent one becomes a function that does nothing.
    if (!done) done = [](const Intent::Outcome&) {};
    if (!window) {
        runCommand(command, Intent{command, Intent::Front{}, Intent::From::pointer}, std::move(done));
        return;
    }
    if (!command.actsOnOneWindow()) {
        runCommand(command, Intent{command, Intent::Front{pid, std::nullopt}, Intent::From::pointer}, std::move(done));
        return;
    }
    if (context_.onlyPids() && !context_.onlyPids()->contains(pid)) {
        done(context_.refuse("not the test window", command, std::nullopt, std::nullopt));
        return;
    }
    const AppWindow handle{*window, pid};
    const auto frame = WindowMover::frame(context_.layer(), handle);
    // The shelf is offered the command before the ignore settings are looked at. Once it takes the
    // command it also has done, so nothing more may be reported here.
    if (handedToShelf(command, pid, frame, done)) return;
    const bool own = pid == context_.layer().apps.ownPid();
    const auto appId = context_.appIdOf(pid);
    if (!own && context_.settings().notIgnoredEntirely(optionalView(appId))) {
        // The reply captures the handle, the command and done by value, so it does not depend on
        // this call's locals still being there when it runs.
        apply(command, handle, std::nullopt, [this, command, handle, done](const ApplyResult& result) {
            if (const auto* failure = std::get_if<Outcome>(&result)) {
                if (failure->kind == Outcome::Kind::noWindowManager) {
                    done(context_.refuseNoAccess());
                } else {
                    done(context_.refuse(failure->reason, command, failure->refusal, WindowMover::frame(context_.layer(), handle)));
                }
                return;
            }
            const Moved& moved = std::get<Moved>(result);
            // A move the window manager did not answer has no frame to vouch for, so it is
            // reported as no answer and not as placed.
            done(moved.answered ? Intent::Outcome::placed({moved.after}) : Intent::Outcome::noAnswer());
        });
        return;
    }
    // For the application's own windows the refusal stays empty, so they are not described as
    // belonging to an ignored app.
    std::optional<Refusal> refusal;
    if (!own) refusal = Refusal::ignored(context_.appName(pid, appId));
    done(context_.refuse("ignored app", command, refusal, context_.pointerScreenArea()));
}

// Makes a repeated click undo the first. With a window at A, the first click runs the command,
// which leaves it at B, and the pair A, B is remembered; a second click with the same command
// while it still stands at B puts it back to A.
void CommandRuns::toggleClickedWindow(Command command, platform::WindowRef window, platform::Pid pid) {
    const AppWindow handle{window, pid};
    context_.lives().know(handle);
    const auto start = WindowMover::frame(context_.layer(), handle);
    if (!start) {
        // Without a frame there is nothing to toggle from.
        (void)context_.refuse("no frame", std::nullopt, std::nullopt, std::nullopt);
        return;
    }
    const bool again = presses_.isAgain(handle, command, *start);
    const auto before = toggles_.before(handle);
    // Restore skips the repeat test: it puts the window back whenever an earlier frame is
    // remembered. With none remembered, restore and a repeated click alike run as ordinary
    // commands.
    if ((!again && command != Command::restore) || !before) {
        runOnWindow(command, window, pid, [this, handle, command, start = *start](const Intent::Outcome&) {
            const auto now = WindowMover::frame(context_.layer(), handle);
            if (!now) return;
            // The repeat test is asked once more with the frame the window has now, so the pair is
            // kept only if this command's press matches where the window ended up.
            if (presses_.isAgain(handle, command, *now)) toggles_.remember(handle, start, *now);
        });
        return;
    }
    // Putting back goes straight to placeAll and so misses the same check in runOnWindow; it has
    // to be made here.
    if (context_.onlyPids() && !context_.onlyPids()->contains(pid)) {
        (void)context_.refuse("not allowed", std::nullopt, std::nullopt, std::nullopt);
        return;
    }
    const auto shown = context_.displays();
    if (shown.empty()) return;
    // An old frame that lies on no connected display falls back to the first one, which exists
    // because an empty list has already returned.
    const std::size_t index = Layout::displayIndex(shown, *before).value_or(0);
    // Both records go before the window is put back, so the next click runs the command afresh and
    // does not count as another repeat.
    toggles_.forget(handle);
    presses_.forget(handle);
    placeAll({{handle, *before, shown[index].visible}}, [this, handle, start = *start](const std::vector<Placed>& placed) {
        book_.remember(handle, start, placed[0].frame);
    });
}

// A throw needs the dragging permission, which is tested before the shelf is offered the command.
// If the window has no readable frame, or the command has no frame for a throw to that display, it
// runs as a plain command on the window.
void CommandRuns::throwWindow(Command command, platform::WindowRef window, platform::Pid pid, std::size_t display) {
    const auto appId = context_.appIdOf(pid);
    if (!mayDrag(pid, appId)) {
        (void)context_.refuse("not allowed to throw this window", command, std::nullopt, std::nullopt);
        return;
    }
    const AppWindow handle{window, pid};
    const auto frame = WindowMover::frame(context_.layer(), handle);
    if (handedToShelf(command, pid, frame, [](const Intent::Outcome&) {})) return;
    if (!frame) {
        runOnWindow(command, window, pid);
        return;
    }
    const Desk d = context_.desk(context_.displays());
    // Only whether a target exists matters here. The rectangle is dropped, and apply is given the
    // display and the starting frame to work from.
    if (!Throw::commandFrame(command, display, d, layoutOptions(pid), *frame)) {
        runOnWindow(command, window, pid);
        return;
    }
    apply(command, handle, Gesture{std::nullopt, display, *frame}, [this, command, start = *frame](const ApplyResult& result) {
        if (const auto* failure = std::get_if<Outcome>(&result)) {
            if (failure->kind == Outcome::Kind::noWindowManager) {
                (void)context_.refuseNoAccess();
            } else {
                (void)context_.refuse(failure->reason, command, failure->refusal, start);
            }
            return;
        }
        const Moved& moved = std::get<Moved>(result);
        // A window that ended where it began gives no snap feedback.
        if (!Layout::sameFrame(moved.before, moved.after)) context_.snapped(moved.after);
    });
}

// Does for the application's own windows what throwWindow does for others, but places the window
// within the call and keeps the separate own-window records.
void CommandRuns::throwOwnWindow(Command command, std::uint64_t window, std::size_t display) {
    const auto shown = context_.displays();
    if (shown.empty()) return;
    const auto own = context_.layer().own.ownWindow(window);
    if (!own) return;
    // Own windows' frames are in the top-left space already.
    const wendrix::Rect start = own->frame;
    const auto target = Throw::commandFrame(command, display, context_.desk(shown), context_.settings().layout, start);
    if (!target) {
        runOnOwnWindow(command, window);
        return;
    }
    const wendrix::Rect after = placeOwnWindow(*own, *target);
    ownBook_.remember(window, start, after);
    // A press recorded before the throw no longer describes the window, so the next command must
    // not be counted as its repeat.
    ownPresses_.forget(window);
    if (!Layout::sameFrame(start, after)) context_.snapped(after);
}

// Gives a size only while the window still stands where it was last placed. If an 800 by 600
// window was placed at 960 by 1080, dragging it away yields 800 by 600; if it was resized by hand
// since, the frames differ and it keeps its present size.
std::optional<wendrix::Size> CommandRuns::restoreSizeOnDragAway(platform::WindowRef window, platform::Pid pid,
                                                               const wendrix::Rect& frame) {
    if (!context_.settings().drag.restoreOnDragAway) return std::nullopt;
    const AppWindow handle{window, pid};
    context_.lives().know(handle);
    const auto placed = book_.placed(handle);
    const auto before = book_.before(handle);
    if (!placed || !before || !Layout::sameFrame(*placed, frame)) return std::nullopt;
    return before->size();
}

void CommandRuns::runOnOwnWindow(Command command, std::optional<std::uint64_t> window, Done done) {
    if (!done) done = [](const Intent::Outcome&) {};
    const std::string name(command.rawValue());
    const auto shown = context_.displays();
    const auto own = window ? context_.layer().own.ownWindow(*window) : std::nullopt;
    if (!own || shown.empty()) {
        done(context_.refuse("no window of its own in front", command, Refusal::of(Refusal::Case::noWindow),
                             context_.pointerScreenArea()));
        return;
    }
    // Own windows' frames are in the top-left space already.
    const wendrix::Rect start = own->frame;
    if (handedToShelf(command, context_.layer().apps.ownPid(), start, done)) return;
    const Desk d = context_.desk(shown);
    const Options& options = context_.settings().layout;
    // Must be known before resolve, which takes it as input and may choose a different frame for a
    // repeated press.
    const bool again = ownPresses_.isAgain(own->id, command, start);
    const auto outcome = resolve(command, d, options, again, start);
    const auto remembered = ownBook_.before(own->id);
    // A restore with nothing remembered is refused here, which is what allows the remembered frame
    // to be dereferenced below.
    if (!outcome || (outcome->isRestore() && !remembered)) {
        done(context_.refuse("nothing to do for " + name, command, Refusal::forNoChange(command, shown.size()), start));
        return;
    }
    const wendrix::Rect target = outcome->isRestore() ? *remembered : outcome->rect;
    const wendrix::Rect after = placeOwnWindow(*own, target);
    if (outcome->isRestore()) {
        ownBook_.forget(own->id);
        ownPresses_.forget(own->id);
    } else {
        ownBook_.remember(own->id, start, after);
        // Records the frame the window really took, not the one asked for. If 640 wide was asked
        // and the window stopped at 700, the next press is compared with 700.
        ownPresses_.record(own->id, command, after);
    }
    if (!Layout::sameFrame(start, after)) context_.snapped(after);
    if (const auto text = Notes::cannotGoSmaller(command, options, start, after)) {
        context_.toast(*text, "arrow.down.right.and.arrow.up.left", after);
    }
    done(Intent::Outcome::placed({after}));
}

// Returns the frame reached, or the target itself when placing gives no frame, so callers have one
// to record either way. The area handed along is the visible part of the display holding the
// target, or the target when no display holds it.
wendrix::Rect CommandRuns::placeOwnWindow(const platform::OwnWindow& window, const wendrix::Rect& target) {
    const auto shown = context_.displays();
    const auto index = Layout::displayIndex(shown, target);
    const wendrix::Rect area = index ? shown[*index].visible : target;
    return WindowMover::placeOwn(context_.layer(), window, target, area).value_or(target);
}

} // namespace fenro
