// Layouts of the user's own: running one on the front window, the window under the pointer or one
// of this application's windows; their titles and the texts of shortcut clashes for the settings
// views; and the front window's place for the layout editor.
#include "fenro/controller/model/FenroModel.h"
#include "OptionalView.h"

#include "fenro/controller/model/RectText.h"
#include "fenro/words/CommandWords.h"
#include "fenro/words/PanelWords.h"
#include "fenro/words/ShelfWords.h"
#include "fenro/words/YoursWords.h"
#include "wendrix/Copy.h"

namespace fenro {

namespace {

// The target of a layout of yours: for the window, on the display a command would choose;
// otherwise on the given display.
std::optional<wendrix::Rect> layoutTarget(const CustomLayout& layout, const Desk& desk, const Options& options,
                                          const wendrix::Rect& frame, std::size_t display, bool forWindow) {
    // The given display isn't used in this case; the frame and the options decide.
    if (forWindow) return layout.shape.frameForWindow(desk, options, frame);
    // A display index can be out of date after a display is unplugged, so one past the end gives
    // no target.
    if (display >= desk.displays.size()) return std::nullopt;
    return layout.shape.frame(display, desk, options);
}
} // namespace

// The target is found in steps: the window under the pointer when that mode holds, then the front
// application, whose window may be one of this application's own. Each path ends in one of the two
// methods below, with forWindow set so that the display follows from the window.
void FenroModel::runLayoutOfYours(const CustomLayout& layout, bool fromPanel, std::optional<platform::Pid> front,
                                  std::optional<std::uint64_t> ownWindow, std::optional<bool> underPointerMode) {
    if (cancelPointer) cancelPointer();

    // A choice made in the panel or a named front process rules the pointer out. Otherwise the
    // caller's mode wins over the setting, so passing false uses the front window even when the
    // setting is on.
    if (!fromPanel && !front && underPointerMode.value_or(shortcutsUnderPointer())) {
        if (const auto under = underPointer ? underPointer() : std::nullopt) {
            if (const auto* own = under->own()) {
                runLayoutOfYoursOnOwnWindow(layout, own->window.id, 0, true);
            } else if (const auto* other = under->other()) {
                runLayoutOfYoursOnWindow(layout, other->window.element, other->window.pid, 0, true);
            }
            // Something under the pointer settles the matter, even if the layout was then refused.
            // Only an empty spot goes on to the front application.
            return;
        }
    }

    const auto app = frontApp(fromPanel, front);
    if (!app) {
        refuse("no front app", std::nullopt, Refusal::of(Refusal::Case::noWindow), pointerScreenArea());
        return;
    }
    if (app->pid == services_.ax.apps.ownPid()) {
        std::optional<std::uint64_t> window = ownWindow;
        // The caller's own window comes first; without one, the window with the keyboard focus is
        // used. If neither exists, the empty value is refused by the method called.
        if (!window) {
            if (const auto key = services_.ax.own.keyOwnWindow()) window = key->id;
        }
        runLayoutOfYoursOnOwnWindow(layout, window, 0, true);
        return;
    }
    if (!isAllowed(app->pid, app->bundleId, std::nullopt)) return;

    const auto window = frontWindow(app->pid);
    if (const auto* failure = std::get_if<Outcome>(&window)) {
        if (failure->kind == Outcome::Kind::notTrusted) {
            refuseNoAccess();
        } else {
            refuse(failure->reason, std::nullopt, failure->refusal, WindowMover::frontFrame(services_.ax, app->pid));
        }
        return;
    }
    runLayoutOfYoursOnWindow(layout, std::get<AXWindow>(window).element, app->pid, 0, true);
    // The panel or a named process can leave another application in front, so the moved window's
    // application is activated. A plain shortcut leaves the activation alone.
    if (fromPanel || front) activate(app->pid);
}

void FenroModel::runLayoutOfYoursOnWindow(const CustomLayout& layout, platform::Element window, platform::Pid pid,
                                          std::size_t display, bool forWindow) {
    const auto bundleId = bundleIdOf(pid);
    // Tested here and not only by the caller, because the window under the pointer arrives without
    // passing isAllowed.
    if (!mayMove(pid) || !settings_.notIgnoredEntirely(optionalView(bundleId))) {
        refuse("ignored app", std::nullopt, Refusal::ignored(appName(pid, bundleId)), pointerScreenArea());
        return;
    }
    const AXWindow handle{window, pid};
    const auto frame = WindowMover::frame(services_.ax, handle);
    if (!frame) {
        refuse("no frame", std::nullopt, std::nullopt, std::nullopt);
        return;
    }
    const std::vector<Display> shown = displays();
    const Desk d = desk(shown);
    const Options options = layoutOptions(pid);
    const auto target = layoutTarget(layout, d, options, *frame, display, forWindow);
    // The display is looked up from the target and not taken from the argument, since a layout for
    // a window may land on another display. No target and a target on no display are both refused.
    const auto targetDisplay = target ? Layout::displayIndex(shown, *target) : std::nullopt;
    if (!targetDisplay) {
        refuse("nothing to do for " + layout.bindingName(), std::nullopt, std::nullopt, std::nullopt);
        return;
    }
    // The glide only leads up to the move. placeOn below sets the final frame in either case and
    // gives back where the window really ended.
    if (options.animate && !settings_.triggers.needsClickTap(services_.ax.ax.windowsHaveZoomButtons())) {
        WindowMover::glide(services_.ax, handle, services_.system.reduceMotion(), *frame, *target);
    }
    const wendrix::Rect after = placeOn(handle, *target, shown, *targetDisplay);
    // The frame before and the frame reached are kept together, as restoring needs the first and
    // the check on dragging away needs the second.
    book_.remember(handle, *frame, after);
    // A layout isn't a command press, so the old press is dropped and the next command doesn't
    // count as a repeat.
    presses_.forget(handle);
    log(layout.bindingName() + ": " + rectText(*frame) + " to " + rectText(after));
    if (!Layout::sameFrame(*frame, after) && snapped) snapped(after);
}

void FenroModel::runLayoutOfYoursOnOwnWindow(const CustomLayout& layout, std::optional<std::uint64_t> window,
                                             std::size_t display, bool forWindow) {
    const std::vector<Display> shown = displays();
    const auto own = window ? services_.ax.own.ownWindow(*window) : std::nullopt;
    if (!own || shown.empty()) {
        refuse("no window of its own in front", std::nullopt, Refusal::of(Refusal::Case::noWindow), pointerScreenArea());
        return;
    }
    // Own windows' frames are in the top-left space already.
    const wendrix::Rect start = own->frame;
    // The general layout options are used, as own windows have no options for their process.
    const auto target = layoutTarget(layout, desk(shown), settings_.layout, start, display, forWindow);
    if (!target) {
        refuse("nothing to do for " + layout.bindingName(), std::nullopt, std::nullopt, std::nullopt);
        return;
    }
    const wendrix::Rect after = placeOwnWindow(*own, *target);
    // Kept in the own windows' book, keyed by window id, where a later restore command in
    // runOnOwnWindow finds it.
    ownBook_.remember(own->id, start, after);
    ownPresses_.forget(own->id);
    log(layout.bindingName() + ": " + rectText(start) + " to " + rectText(after));
    if (!Layout::sameFrame(start, after) && snapped) snapped(after);
}

std::optional<std::string> FenroModel::layoutRefTitle(const std::optional<LayoutRef>& ref) const {
    if (!ref) return std::nullopt;
    if (const auto command = ref->asCommand()) return Words::cmd2(*command);
    if (const std::string* id = ref->customId()) {
        if (const CustomLayout* layout = settings_.customLayout(*id)) return layout->name;
        // A layout that has been deleted gives no title, and the caller must choose what to show.
        return std::nullopt;
    }
    return Words::wsAsSaved();
}

// The base id is tried as a command, a shelf command, a layout and a workspace, in that order, and
// the first match gives the title. An id that matches nothing is shown as it is.
std::string FenroModel::bindingTitle(std::string_view name) const {
    const std::string_view base = FenroSettings::baseId(name);
    if (const auto command = Command::fromRaw(base)) return Words::cmd2(*command);
    if (const auto shelfCommand = ShelfCommand::fromShortcutId(base)) return Words::shelfCmd(*shelfCommand);
    if (const auto ref = LayoutRef::parse(base); ref && ref->customId()) {
        const CustomLayout* layout = settings_.customLayout(*ref->customId());
        // A name that parses as a layout stops the search here, even when that layout is gone; the
        // id then stands in for its name.
        return layout ? layout->name : std::string(base);
    }
    for (const Workspace& w : settings_.workspaces) {
        if (w.shortcutId() == base) return w.name;
    }
    return std::string(base);
}

std::string FenroModel::conflictText(const std::optional<std::vector<std::string>>& names) const {
    // An empty optional means a clash with the system, while a list names the bindings that share
    // the keys.
    if (!names) return wendrix::Copy::Shortcuts::system();
    std::vector<std::string> titles;
    titles.reserve(names->size());
    for (const auto& name : *names) titles.push_back(bindingTitle(name));
    return wendrix::Copy::Shortcuts::sameAs(titles);
}

// The last target application is asked, not the one in front now, which may be this application
// while its editor is open.
std::optional<FenroModel::Place> FenroModel::frontWindowPlace() {
    if (targetApp_ && targetApp_->pid != services_.ax.apps.ownPid() && permission_->granted()) {
        const auto front = WindowMover::front(services_.ax, targetApp_->pid);
        if (const auto* window = std::get_if<AXWindow>(&front)) {
            if (const auto frame = WindowMover::frame(services_.ax, *window)) {
                // A frame that lies on no display gives no place, and control goes on to the
                // fallback below.
                if (const auto index = Layout::displayIndex(displays(), *frame)) return Place{*frame, *index};
            }
        }
    }
    // A pretended front frame is used only when no real window gave a place, and it is counted as
    // being on the first display.
    if (services_.pretend && services_.pretend->frontFrame) return Place{*services_.pretend->frontFrame, 0};
    return std::nullopt;
}

} // namespace fenro
