/*
 * Works out where a workspace's windows should go, and builds entries from windows already on
 * screen. `plan` goes through the entries in order and sorts each into a move, a wait for a launch
 * or a skip with its reason; `target` does the placing part for one known window. `capture` goes
 * the other way, from window frames to places. Nothing is moved or launched here: the results are
 * only data for the caller.
 */
#include "fenro/workspace/Workspaces.h"

#include "fenro/layouts/Layout.h"

#include <algorithm>
#include <map>
#include <optional>

namespace fenro::Workspaces {

using wendrix::Rect;

std::size_t Skip::hash() const {
    std::size_t h = std::hash<std::string>{}(name);
    h ^= static_cast<std::size_t>(reason) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    // The display number counts only for `noDisplay`, the one reason for which this code sets it.
    if (reason == Reason::noDisplay) h ^= static_cast<std::size_t>(display) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

namespace {

// The display of a numbered entry: position n - 1 in the configured order.
std::optional<std::size_t> numberedDisplay(int number, const Desk& desk, const Options& options) {
    const auto order = Layout::orderDisplays(desk.displays, options);
    // The test for less than 1 comes before the cast, since a negative number would turn into a
    // huge unsigned one. With three displays, 1 to 3 are accepted and 3 reads `order[2]`.
    if (number < 1 || static_cast<std::size_t>(number) > order.size()) return std::nullopt;
    return order[static_cast<std::size_t>(number - 1)];
}

// A place is a command, a shape of its own or the id of a custom layout. A custom id that isn't
// among `layouts`, say because the layout was deleted, gives no frame.
std::optional<Rect> placeFrame(const LayoutRef& place, std::size_t display, const Desk& desk, const Options& options,
                               std::span<const CustomLayout> layouts, const Rect& window) {
    if (const auto command = place.asCommand()) {
        return Layout::frameOnDisplay(*command, display, desk.displays, desk.stageStrip, options, window);
    }
    if (const LayoutShape* shape = place.asShape()) {
        return shape->frameOnDisplay(display, desk.displays, desk.stageStrip, options);
    }
    if (const std::string* id = place.customId()) {
        const auto found = std::find_if(layouts.begin(), layouts.end(), [&](const CustomLayout& l) { return l.id == *id; });
        if (found == layouts.end()) return std::nullopt;
        return found->shape.frameOnDisplay(display, desk.displays, desk.stageStrip, options);
    }
    return std::nullopt;
}

void addSkip(Plan& plan, Skip skip) {
    // Equal skips are kept once, so several entries of one app that fail for the same reason lead
    // to a single message.
    if (std::find(plan.skips.begin(), plan.skips.end(), skip) == plan.skips.end()) plan.skips.push_back(std::move(skip));
}

} // namespace

Plan plan(const Workspace& workspace, std::span<const AppWindows> running, const Desk& desk, const Options& options,
          std::span<const CustomLayout> layouts, const std::set<std::size_t>& shelfDisplays, const MayTouch& mayTouch) {
    using R = Skip::Reason;
    Plan out;
    // How many windows of each app have been used so far. Entries of the same app take its windows
    // in turn: the first gets index 0, the second index 1.
    std::map<std::string, std::size_t, std::less<>> taken;
    for (std::size_t i = 0; i < workspace.entries.size(); ++i) {
        const Workspace::Entry& entry = workspace.entries[i];
        // An empty `mayTouch` lets every app through. The test comes before the launch branch, so
        // an ignored app isn't started either.
        if (mayTouch && !mayTouch(entry.appId)) {
            addSkip(out, Skip::make(R::ignored, entry.name));
            continue;
        }
        const auto app = std::find_if(running.begin(), running.end(),
                                      [&](const AppWindows& a) { return a.appId == entry.appId; });
        if (app == running.end()) {
            if (workspace.launch) {
                // An app is listed for launch once, while every entry that needs it goes into
                // `waiting` by index. Two entries of one closed app give one launch and two
                // waiting indices.
                if (std::find(out.launches.begin(), out.launches.end(), entry.appId) == out.launches.end()) {
                    out.launches.push_back(entry.appId);
                }
                out.waiting.push_back(i);
            } else {
                addSkip(out, Skip::make(R::notOpen, entry.name));
            }
            continue;
        }
        std::size_t& k = taken[entry.appId];
        if (k >= app->windows.size()) {
            // `fullScreen` is given only when the app has no ordinary windows at all. If it has
            // one and a second entry asks for another, the reason is `noWindow`.
            addSkip(out, Skip::make(app->windows.empty() && app->fullScreen >= 1 ? R::fullScreen : R::noWindow, entry.name));
            continue;
        }
        const Rect w = app->windows[k];
        const std::optional<std::size_t> own = Layout::bestDisplay(desk.displays, w);
        const std::optional<std::size_t> display = entry.display ? numberedDisplay(*entry.display, desk, options) : own;
        if (!shelfDisplays.empty() && display && shelfDisplays.contains(*display)) {
            // The window counts as used although it isn't moved, so the app's next entry gets the
            // following window. The failures further down don't advance `k`, and there the next
            // entry tries the same window again.
            ++k;
            addSkip(out, Skip::make(R::shelf, entry.name));
            continue;
        }
        if (!display) {
            addSkip(out, entry.display ? Skip::make(R::noDisplay, entry.name, *entry.display) : Skip::make(R::noWindow, entry.name));
            continue;
        }
        const auto frame = placeFrame(entry.place, *display, desk, options, layouts, w);
        if (!frame) {
            addSkip(out, Skip::make(R::noWindow, entry.name));
            continue;
        }
        out.moves.push_back(Move{i, entry.appId, k, w, *frame});
        ++k;
    }
    return out;
}

// Follows the same display and frame steps as `plan` for a window the caller already has. It
// doesn't look at `mayTouch` or shelf displays, so a caller who needs those limits must apply them
// first.
std::variant<Rect, Skip> target(const Workspace::Entry& entry, const Desk& desk, const Options& options,
                                std::span<const CustomLayout> layouts, const Rect& window) {
    using R = Skip::Reason;
    const std::optional<std::size_t> display =
        entry.display ? numberedDisplay(*entry.display, desk, options) : Layout::bestDisplay(desk.displays, window);
    if (!display) return entry.display ? Skip::make(R::noDisplay, entry.name, *entry.display) : Skip::make(R::noWindow, entry.name);
    const auto frame = placeFrame(entry.place, *display, desk, options, layouts, window);
    if (!frame) return Skip::make(R::noWindow, entry.name);
    return *frame;
}

std::vector<Workspace::Entry> capture(std::span<const OnScreen> windows, const Desk& desk, const Options& options) {
    const auto order = Layout::orderDisplays(desk.displays, options);
    std::vector<Workspace::Entry> out;
    // The limit applies to the windows looked at, so one that is dropped below still uses up a
    // place.
    const std::size_t count = std::min(windows.size(), Workspace::maxEntries);
    for (const OnScreen& window : windows.first(count)) {
        const auto display = Layout::bestDisplay(desk.displays, window.frame);
        if (!display) continue;
        std::optional<LayoutRef> place;
        for (const Command c : Layout::placingCommands()) {
            const auto frame = Layout::frameOnDisplay(c, *display, desk.displays, desk.stageStrip, options, window.frame);
            // The first command whose frame matches wins, so the order of `placingCommands`
            // decides when several give the same frame. A shape is stored only if none matches.
            if (frame && Layout::sameFrame(*frame, window.frame)) {
                place = LayoutRef::command(c);
                break;
            }
        }
        if (!place) {
            LayoutShape shape = LayoutShape::fromWindowFrame(*display, desk.displays, desk.stageStrip, options, window.frame);
            // A window wholly outside its display's usable area has no shape to keep.
            if (!shape.isValid()) continue;
            place = LayoutRef::shape(std::move(shape));
        }
        std::optional<int> number;
        // With a single display the number is left out, and the entry then follows whichever
        // display its window is on. Otherwise it is the position in the configured order plus one:
        // display 2 in the order 0, 2, 1 becomes number 2. Past `maxDisplay` the entry is kept
        // without a number, because the decoder would refuse it.
        if (desk.displays.size() > 1) {
            const auto at = std::find(order.begin(), order.end(), *display);
            const auto position = static_cast<int>(at - order.begin()) + 1;
            if (at != order.end() && position <= Workspace::maxDisplay) number = position;
        }
        out.push_back(Workspace::Entry{window.appId, window.name, std::move(*place), number});
    }
    return out;
}

} // namespace fenro::Workspaces
