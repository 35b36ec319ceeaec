// Layouts of the user's own: running one on the front window, the window under the pointer or one
// of this application's windows; and the front window's place for the layout editor.
#include "fenro/controller/model/CommandRuns.h"

#include "OptionalView.h"

#include "fenro/controller/model/RectText.h"

namespace fenro {

namespace {

// The target of a layout of yours: for the window, on the display a command would choose;
// otherwise on the given display.
std::optional<wendrix::Rect> layoutTarget(const CustomLayout& layout, const Desk& desk, const Options& options,
                                          const wendrix::Rect& frame, std::size_t display, bool forWindow) {
    if (forWindow) return layout.shape.frameForWindow(desk, options, frame);
    // Indexes count from 0, so with two displays a value of 2 names none and gives no target.
    if (display >= desk.displays.size()) return std::nullopt;
    return layout.shape.frame(display, desk, options);
}
} // namespace

// Finds the window to act on, trying the pointer, a given window, a given own window and then the
// front application. Each route ends in one of the two runners below, with forWindow true, so the
// display 0 passed along is not used.
void CommandRuns::runLayoutOfYours(const CustomLayout& layout, const Intent& intent, Done done) {
    context_.cancelPointer();

    if (std::holds_alternative<Intent::UnderPointer>(intent.on)) {
        // With nothing under the pointer the layout goes on to the front window, since the intent
        // then matches none of the given-window cases either.
        if (const auto under = context_.underPointer()) {
            if (const auto* own = under->own()) {
                runLayoutOfYoursOnOwnWindow(layout, own->window.id, 0, true, std::move(done));
            } else if (const auto* other = under->other()) {
                runLayoutOfYoursOnWindow(layout, other->window.ref, other->window.pid, 0, true, std::move(done));
            }
            return;
        }
    }
    if (const auto* given = std::get_if<Intent::Given>(&intent.on)) {
        runLayoutOfYoursOnWindow(layout, given->window, given->pid, 0, true, std::move(done));
        return;
    }
    if (const auto* own = std::get_if<Intent::GivenOwn>(&intent.on)) {
        runLayoutOfYoursOnOwnWindow(layout, own->window, 0, true, std::move(done));
        return;
    }
    const auto* named = std::get_if<Intent::Front>(&intent.on);
    // An intent that is not about the front names no application and no own window, which leaves
    // the choice to frontApp.
    const Intent::Front front = named ? *named : Intent::Front{};
    const bool fromPanel = intent.from == Intent::From::panel;

    const auto app = frontApp(fromPanel, front.app);
    if (!app) {
        done(context_.refuse("no front app", std::nullopt, Refusal::of(Refusal::Case::noWindow), context_.pointerScreenArea()));
        return;
    }
    if (app->pid == context_.layer().apps.ownPid()) {
        std::optional<std::uint64_t> window = front.own;
        // Without a named own window the key window is used. If there is no key window either, the
        // id stays empty and the own-window runner reports that there is none.
        if (!window) {
            if (const auto key = context_.layer().own.keyOwnWindow()) window = key->id;
        }
        runLayoutOfYoursOnOwnWindow(layout, window, 0, true, std::move(done));
        return;
    }
    // Tested before the window is asked for, so a refused application is not queried for its front
    // window.
    if (auto refusal = refusalFor(app->pid, app->appId, std::nullopt)) {
        done(*refusal);
        return;
    }

    const auto window = frontWindow(app->pid);
    if (const auto* failure = std::get_if<Outcome>(&window)) {
        if (failure->kind == Outcome::Kind::noWindowManager) {
            done(context_.refuseNoAccess());
        } else {
            done(context_.refuse(failure->reason, std::nullopt, failure->refusal, WindowMover::frontFrame(context_.layer(), app->pid)));
        }
        return;
    }
    runLayoutOfYoursOnWindow(layout, std::get<AppWindow>(window).ref, app->pid, 0, true, std::move(done));
    // Applications chosen from the panel or by name may not be in front, so they are activated
    // after the layout has been handed on. A plain front-window run leaves activation alone.
    if (fromPanel || front.app) activate(app->pid);
}

// Starts over from the top once pending writes are done, so the frame, the displays and the ignore
// settings are all read at the time the window is really moved.
void CommandRuns::runLayoutOfYoursOnWindow(const CustomLayout& layout, platform::WindowRef window, platform::Pid pid,
                                          std::size_t display, bool forWindow, Done done) {
    if (!done) done = [](const Intent::Outcome&) {};
    // As a command does: once the window's writes still out have landed, from where they left it.
    if (writing(AppWindow{window, pid})) {
        // The layout arrives by reference but is captured by value, because the caller's object
        // may be gone when the writes finish.
        afterWrites([this, layout, window, pid, display, forWindow, done] {
            runLayoutOfYoursOnWindow(layout, window, pid, display, forWindow, done);
        });
        return;
    }
    const auto appId = context_.appIdOf(pid);
    if (!mayMove(pid) || !context_.settings().notIgnoredEntirely(optionalView(appId))) {
        done(context_.refuse("ignored app", std::nullopt, Refusal::ignored(context_.appName(pid, appId)), context_.pointerScreenArea()));
        return;
    }
    const AppWindow handle{window, pid};
    const auto frame = WindowMover::frame(context_.layer(), handle);
    if (!frame) {
        done(context_.refuse("no frame", std::nullopt, std::nullopt, std::nullopt));
        return;
    }
    const std::vector<Display> shown = context_.displays();
    const Desk d = context_.desk(shown);
    const Options options = layoutOptions(pid);
    const auto target = layoutTarget(layout, d, options, *frame, display, forWindow);
    // One test covers two cases: no target could be worked out, or the target lies on no connected
    // display. Past it, both values can be dereferenced.
    const auto targetDisplay = target ? Layout::displayIndex(shown, *target) : std::nullopt;
    if (!targetDisplay) {
        done(context_.refuse("nothing to do for " + layout.bindingName(), std::nullopt, std::nullopt, std::nullopt));
        return;
    }
    Placement placement{handle, *target, shown[*targetDisplay].visible};
    // The glide is requested only with animation on and when the triggers do not need a click tap.
    // Otherwise glideFrom stays unset in the placement.
    if (options.animate && !context_.settings().triggers.needsClickTap(context_.layer().windows.windowsHaveZoomButtons())) {
        placement.glideFrom = *frame;
        placement.reduceMotion = context_.reduceMotion();
    }
    placeAll({placement}, [this, handle, before = *frame, name = layout.bindingName(), done](const std::vector<Placed>& placed) {
        const wendrix::Rect after = placed[0].frame;
        // Without an answer the resulting frame is not recorded as a placement. The press is still
        // forgotten, because the window may no longer be where that press left it.
        if (!placed[0].answered) {
            presses_.forget(handle);
            context_.log(name + ": " + rectText(before) + ": the window manager did not answer");
            done(Intent::Outcome::noAnswer());
            return;
        }
        // Remembering the earlier frame lets a later restore or drag away find it. Forgetting the
        // press keeps a command used before this layout from counting as repeated after it.
        book_.remember(handle, before, after);
        presses_.forget(handle);
        context_.log(name + ": " + rectText(before) + " to " + rectText(after));
        if (!Layout::sameFrame(before, after)) context_.snapped(after);
        done(Intent::Outcome::placed({after}));
    });
}

// Own windows are placed within the call, so there are no pending writes to wait for and no
// missing answer to handle. An empty id, an unknown window and an empty display list share one
// refusal.
void CommandRuns::runLayoutOfYoursOnOwnWindow(const CustomLayout& layout, std::optional<std::uint64_t> window,
                                             std::size_t display, bool forWindow, Done done) {
    if (!done) done = [](const Intent::Outcome&) {};
    const std::vector<Display> shown = context_.displays();
    const auto own = window ? context_.layer().own.ownWindow(*window) : std::nullopt;
    if (!own || shown.empty()) {
        done(context_.refuse("no window of its own in front", std::nullopt, Refusal::of(Refusal::Case::noWindow),
                             context_.pointerScreenArea()));
        return;
    }
    // Own windows' frames are in the top-left space already.
    const wendrix::Rect start = own->frame;
    const auto target = layoutTarget(layout, context_.desk(shown), context_.settings().layout, start, display, forWindow);
    if (!target) {
        done(context_.refuse("nothing to do for " + layout.bindingName(), std::nullopt, std::nullopt, std::nullopt));
        return;
    }
    const wendrix::Rect after = placeOwnWindow(*own, *target);
    ownBook_.remember(own->id, start, after);
    // The layout has moved the window since its last command, so that command must start anew.
    ownPresses_.forget(own->id);
    context_.log(layout.bindingName() + ": " + rectText(start) + " to " + rectText(after));
    if (!Layout::sameFrame(start, after)) context_.snapped(after);
    done(Intent::Outcome::placed({after}));
}

// Prefers the real window of the panel's target application, with its frame and display index.
// Each failing step, including a target that is this application itself, falls through to the
// pretend frame if one is set, which is reported on display 0.
std::optional<CommandRuns::Place> CommandRuns::frontWindowPlace() {
    const auto target = context_.panelTarget();
    if (target && target->pid != context_.layer().apps.ownPid() && context_.managerPresence().present()) {
        const auto front = WindowMover::front(context_.layer(), target->pid);
        if (const auto* window = std::get_if<AppWindow>(&front)) {
            if (const auto frame = WindowMover::frame(context_.layer(), *window)) {
                if (const auto index = Layout::displayIndex(context_.displays(), *frame)) return Place{*frame, *index};
            }
        }
    }
    if (const auto* pretend = context_.pretend(); pretend && pretend->frontFrame) return Place{*pretend->frontFrame, 0};
    return std::nullopt;
}

} // namespace fenro
