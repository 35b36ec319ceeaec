// Workspaces: running one (windows placed at once, applications opened and their windows awaited),
// late windows, automatic runs when a display arrangement comes back, and new, saved, exported
// and imported workspaces.
#include "fenro/controller/model/WorkspaceRuns.h"

#include "fenro/commands/LogBook.h"
#include "fenro/controller/model/CommandRuns.h"
#include "fenro/controller/model/Dialogs.h"
#include "fenro/controller/model/SettingsEdits.h"
#include "fenro/controller/model/ShelfControl.h"

#include "fenro/layouts/Layout.h"
#include "fenro/windows/Screens.h"
#include "fenro/windows/WindowList.h"
#include "fenro/shelf/ShelfEdits.h"
#include "fenro/shelf/ShelfPlans.h"
#include "fenro/files/WorkspaceFile.h"
#include "fenro/words/PanelWords.h"
#include "fenro/words/ResultWords.h"
#include "fenro/words/ShelfWords.h"
#include "fenro/words/SkipWords.h"
#include "fenro/words/YoursWords.h"

#include "wendrix/store/JSONFileStore.h"

#include <sys/random.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <unordered_set>

namespace fenro {

namespace {

// Goes with the toasts about runs and late windows; the refusal to save shows its own symbol
// instead.
constexpr const char* workspaceSymbol = "rectangle.3.group";

// The low 32 bits of 8 bytes from the system's random source.
std::uint32_t randomWord() {
    // getrandom may hand over fewer bytes than asked or be interrupted by a signal, so the loop
    // adds up what has arrived until the whole value is filled.
    std::uint64_t value = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = ::getrandom(bytes + got, sizeof value - got, 0);
        if (n > 0) got += static_cast<std::size_t>(n);
    }
    return static_cast<std::uint32_t>(value);
}

// ["1440x900", "1920x1080"]
std::string signatureText(const std::vector<std::string>& signature) {
    // The separator carries the opening quote of the next item, so an empty signature comes out as
    // [].
    std::string out = "[";
    for (std::size_t i = 0; i < signature.size(); ++i) out += (i ? ", \"" : "\"") + signature[i] + "\"";
    return out + "]";
}

// Equal skips are kept once, in the order they first came, so a reason met both in the plan and in
// the shelf step is told a single time.
void addSkip(std::vector<Workspaces::Skip>& skips, Workspaces::Skip skip) {
    if (std::find(skips.begin(), skips.end(), skip) == skips.end()) skips.push_back(std::move(skip));
}

// The visible frame of the display holding `frame`, else of the first display, else the frame.
wendrix::Rect areaFor(const std::vector<Display>& shown, const wendrix::Rect& frame) {
    // The early return also guards the line below: with no displays, falling back to index 0 would
    // read past the end of the list.
    if (shown.empty()) return frame;
    const auto index = Layout::displayIndex(shown, frame);
    return shown[index.value_or(0)].visible;
}

// A move counts as placed when the window ended where it was to go, or at least left where it was.
bool tookItsPlace(const Workspaces::Move& move, const wendrix::Rect& after) {
    // A window sent from x 0 to x 800 that stops at 790 counts, since it left its place; one still
    // at 0 does not. The first test covers a window that was already at its target, where from and
    // to are the same.
    return Layout::sameFrame(after, move.to) || !Layout::sameFrame(after, move.from);
}

} // namespace

// Deadlines for late windows are measured on the monotonic clock, so setting the wall clock
// neither shortens nor prolongs a wait.
double WorkspaceRuns::now() { return context_.layer().clock.monotonic().count(); }

// ---- running ----

std::optional<Workspaces::Plan> WorkspaceRuns::runWorkspace(const std::string& id, Intent::Done done) {
    // An empty callback is replaced here, so the paths below can call done without testing it.
    if (!done) done = [](const Intent::Outcome&) {};
    context_.cancelPointer();
    const Workspace* found = context_.settings().workspace(id);
    if (!found) {
        done(context_.refuse("no workspace with the id " + id, std::nullopt, std::nullopt, std::nullopt));
        return std::nullopt;
    }
    // A copy: the shelf step may change the settings.
    const Workspace workspace = *found;
    // Tested before the shelf step, so a run without a window manager changes neither the settings
    // nor the shelf.
    if (!context_.managerPresence().present()) {
        done(context_.refuseNoAccess());
        return std::nullopt;
    }
    // One list of displays serves the whole run: the desk, the windows found and the areas handed
    // to placement all refer to the same arrangement.
    const std::vector<Display> shown = context_.displays();
    const Desk d = context_.desk(shown);
    const Found windows = findWindows(workspace, shown);

    // The shelf goes first because it may switch the shelf on for a display. The shelf positions
    // are read only afterwards, so the plan sees the displays as the shelf now occupies them.
    int shelfCount = 0;
    std::vector<Workspaces::Skip> shelfSkips;
    if (workspace.shelf) shelfCount = arrangeWorkspaceShelf(workspace, d, shelfSkips);
    const auto shelves = context_.shelfControl().shelfDisplayPositions(context_.shelfControl().shelfScreens().identifiers);

    // Read again rather than reusing the earlier pointer, since the shelf step may have changed
    // the settings.
    const FenroSettings& current = context_.settings();
    Workspaces::Plan plan =
        Workspaces::plan(workspace, windows.running, d, current.layout, current.customLayouts, shelves,
                         [&current](std::string_view appId) { return current.notIgnoredEntirely(appId); });
    std::vector<Workspaces::Skip> skips = plan.skips;
    for (auto& skip : shelfSkips) addSkip(skips, std::move(skip));
    // The callback holds its own copies of plan, skips and workspace, as it may run after this
    // method has returned. Applications arranged on the shelf are added to the windows placed, so
    // both count towards the total.
    placeWindows(plan, windows, shown, [this, plan, shelfCount, skips, workspace, done](int placed, const auto& moved, bool answered) {
        finishWorkspace(workspace, plan, skips, placed + shelfCount, moved, answered, done);
    });
    // The plan tells what was intended, not what happened; the result of the moves reaches the
    // caller through done.
    return plan;
}

// Gathers, for each application, the window handles in table and their frames in running. An
// application that is not running gets no entry in running, while one without usable windows gets
// an entry with an empty list, so the plan can tell the two apart.
WorkspaceRuns::Found WorkspaceRuns::findWindows(const Workspace& workspace, const std::vector<Display>& shown) {
    Found out;
    std::set<std::string> asked;
    for (const auto& entry : workspace.entries) {
        // An application with several entries is asked once; its windows are all listed on that
        // first visit.
        if (!asked.insert(entry.appId).second) continue;
        if (!context_.settings().notIgnoredEntirely(entry.appId)) continue;
        const auto app = workspaceWindows(entry.appId);
        if (!app) continue;
        Workspaces::AppWindows listed{entry.appId, {}, app->fullScreen};
        auto& windows = out.table[entry.appId];
        for (const auto& window : app->windows) {
            std::optional<wendrix::Rect> frame;
            if (const auto* other = std::get_if<AppWindow>(&window)) {
                frame = WindowMover::frame(context_.layer(), *other);
            } else if (!shown.empty()) {
                // Own windows' frames are in the top-left space already.
                if (const auto own = context_.layer().own.ownWindow(std::get<std::uint64_t>(window))) frame = own->frame;
            }
            // A window without a frame is dropped from both lists, never from one alone. A move
            // names its window by position, so the lists must stay in step: if the second of three
            // windows has no frame, the third becomes number 1 in both.
            if (!frame) continue;
            windows.push_back(window);
            listed.windows.push_back(*frame);
        }
        out.running.push_back(std::move(listed));
    }
    return out;
}

// Hands on three things: how many windows took their place, the moves of other applications'
// windows, and whether all writes were answered. Own windows are in the count but not in the list
// of moves.
void WorkspaceRuns::placeWindows(const Workspaces::Plan& plan, const Found& found, const std::vector<Display>& shown,
                                 Placed then) {
    // Own windows are placed here and now; the other applications' writes go out together, and
    // the run is counted and told once all of them have landed.
    std::vector<bool> placedOwn(plan.moves.size(), false);
    std::vector<std::size_t> writes; // the moves of other applications' windows, in order
    std::vector<CommandRuns::Placement> placements;
    for (std::size_t i = 0; i < plan.moves.size(); ++i) {
        const auto& move = plan.moves[i];
        const auto listed = found.table.find(move.appId);
        // A move whose application or window number is not in the table is passed over and so does
        // not count as placed.
        if (listed == found.table.end() || move.window >= listed->second.size()) continue;
        const WorkspaceWindow& window = listed->second[move.window];
        if (const auto* other = std::get_if<AppWindow>(&window)) {
            writes.push_back(i);
            placements.push_back({*other, move.to, areaFor(shown, move.to)});
        } else if (!shown.empty()) {
            // Starting from the old frame means that an own window which can no longer be found is
            // treated as one that did not move.
            wendrix::Rect after = move.from;
            const std::uint64_t own = std::get<std::uint64_t>(window);
            if (const auto listedOwn = context_.layer().own.ownWindow(own)) after = context_.commands().placeOwnWindow(*listedOwn, move.to);
            context_.commands().rememberOwnPlacement(own, move.from, after);
            placedOwn[i] = tookItsPlace(move, after);
        }
    }
    // The answer is matched by position: writes[k], placements[k] and landed[k] belong together.
    // If move 0 is an own window and moves 1 and 2 are not, writes holds 1 and 2, and landed[0] is
    // the result of move 1. Whoever changes one list must change the others alike.
    context_.commands().placeAll(placements, [this, moves = plan.moves, writes, placements, placedOwn, then = std::move(then)](
                                                 const std::vector<CommandRuns::Placed>& landed) {
        int placed = static_cast<int>(std::count(placedOwn.begin(), placedOwn.end(), true));
        bool answered = true;
        // One write without an answer marks the whole run as unanswered; with no writes at all the
        // flag stays true.
        for (const auto& l : landed) answered = answered && l.answered;
        std::vector<BatchBook<AppWindow>::Move> moved;
        for (std::size_t k = 0; k < writes.size(); ++k) {
            const auto& move = moves[writes[k]];
            // What is remembered is the frame the window reached, not the one asked for, and that
            // includes windows that did not budge.
            const wendrix::Rect after = landed[k].frame;
            context_.commands().rememberPlacement(placements[k].window, move.from, after);
            moved.push_back({placements[k].window, move.from, after});
            if (tookItsPlace(move, after)) ++placed;
        }
        then(placed, moved, answered);
    });
}

// Plan and skips come by value because failed launches change both: entries leave the waiting list
// and new skips are added before the words for the toast are made.
void WorkspaceRuns::finishWorkspace(const Workspace& workspace, Workspaces::Plan plan, std::vector<Workspaces::Skip> skips,
                                    int total, const std::vector<BatchBook<AppWindow>::Move>& moved, bool answered,
                                    const Intent::Done& done) {
    const std::string name = workspace.shortcutId();
    const std::string noAnswer = answered ? "" : "; the window manager did not answer";

    // Stops before anything is opened or awaited. The total includes the shelf, so a run whose
    // windows all refused but which arranged three applications on the shelf has a total of 3 and
    // goes on.
    if (!plan.moves.empty() && total == 0) {
        const std::string words = Words::wsRan(workspace.name, 0, skips);
        context_.log("workspace " + name + ": every move refused, stopped" + noAnswer);
        context_.toast(words, workspaceSymbol, context_.pointerScreenArea());
        done(answered ? Intent::Outcome::refused(words) : Intent::Outcome::noAnswer());
        return;
    }

    // Reached only when the run was not stopped above, so a wholly refused run does not replace
    // the recorded batch.
    context_.commands().batch().record(moved);
    context_.commands().forgetLastMany();

    int opened = 0;
    for (const auto& appId : plan.launches) {
        // Begins as a failure and is overwritten by the launcher's answer, where an empty value
        // means the application was opened. Without a launcher the initial text stands.
        std::optional<std::string> failure = "no way to open applications";
        if (context_.dialogs().system.launchApp) failure = context_.dialogs().system.launchApp(appId);
        if (!failure) {
            ++opened;
            continue;
        }
        context_.log("workspace: " + *failure);
        std::optional<std::string> firstName;
        // No window will come from an application that failed to open, so all its entries leave
        // the waiting list. Three waiting entries of one application give a single skip, under the
        // name of the first.
        std::erase_if(plan.waiting, [&](std::size_t index) {
            const auto& entry = workspace.entries[index];
            if (entry.appId != appId) return false;
            if (!firstName) firstName = entry.name;
            return true;
        });
        if (firstName) addSkip(skips, Workspaces::Skip::make(Workspaces::Skip::Reason::notOpen, *firstName));
    }

    if (!plan.waiting.empty()) {
        // All entries of a run share one deadline. Each waiting item holds a copy of its entry, so
        // editing or removing the workspace in the meantime does not disturb it.
        const double until = now() + workspaceWait;
        for (const std::size_t index : plan.waiting) waiting_.push_back({workspace.entries[index], until});
        context_.waitingChanged();
        // The sweep is set slightly after the deadline, because expireWaiting keeps whatever has a
        // deadline still ahead; a sweep that came early would leave the entries behind with no
        // further timer from this run.
        context_.queue().after(workspaceWait + 0.1, guarded([this] { expireWaiting(now()); }));
    }

    context_.log("workspace " + name + ": " + std::to_string(total) + " placed, " + std::to_string(skips.size()) + " skipped, " +
        std::to_string(opened) + " opened" + noAnswer);
    const std::string words = Words::wsRan(workspace.name, total, skips);
    context_.toast(words, workspaceSymbol, context_.pointerScreenArea());
    // A missing answer outranks the counts, even when some windows were placed or applications
    // opened.
    if (!answered) {
        done(Intent::Outcome::noAnswer());
    } else if (total == 0 && opened == 0 && !skips.empty()) {
        // Nothing placed, nothing opened, something skipped: the run did nothing it was asked.
        done(Intent::Outcome::refused(words));
    } else {
        // Only other applications' windows have frames here. A run that placed just own windows,
        // arranged the shelf or opened applications therefore succeeds with an empty list.
        std::vector<wendrix::Rect> frames;
        for (const auto& m : moved) frames.push_back(m.placed);
        done(Intent::Outcome::placed(std::move(frames)));
    }
}

// Joins the windows of all processes that share the application id and adds up their full-screen
// counts. Nothing is returned only when no process matches; a running application without windows
// gives an empty list instead.
std::optional<WorkspaceRuns::WorkspaceApp> WorkspaceRuns::workspaceWindows(const std::string& appId) {
    if (const auto* pretend = context_.pretend(); pretend && pretend->workspaceWindows)
        return pretend->workspaceWindows(appId);
    const platform::Pid own = context_.layer().apps.ownPid();
    std::vector<platform::Pid> pids;
    for (const auto& app : context_.layer().apps.running()) {
        if (app.appId != appId || app.pid == own) continue;
        // When a set of allowed processes is given, the others are treated as if they were not
        // running; the hiding step in arrangeWorkspaceShelf keeps to the same set.
        if (context_.onlyPids() && !context_.onlyPids()->contains(app.pid)) continue;
        pids.push_back(app.pid);
    }
    if (pids.empty()) return std::nullopt;
    WorkspaceApp out;
    for (const platform::Pid pid : pids) {
        const auto standard = WindowList::standardWindows(context_.layer(), pid);
        for (const auto& [window, frame] : standard.windows) out.windows.emplace_back(window);
        out.fullScreen += standard.fullScreen;
    }
    return out;
}

// Returns how many applications to count as placed, and 0 when the shelf cannot be arranged. The
// workspace must have a shelf plan, as it is read here without a test; runWorkspace checks that
// first.
int WorkspaceRuns::arrangeWorkspaceShelf(const Workspace& workspace, const Desk& desk, std::vector<Workspaces::Skip>& skips) {
    const ShelfPlan& plan = *workspace.shelf;
    const auto identifiers = context_.shelfControl().shelfScreens().identifiers;
    const auto order = Layout::orderedDisplays(desk, context_.settings().layout);
    // The plan numbers displays from 1 in layout order, while position is an index into the screen
    // list. With the order 1, 0, display 1 gives position 1. A number that is absent or out of
    // range falls back to position 0.
    std::size_t position = 0;
    if (plan.display && *plan.display >= 1 && static_cast<std::size_t>(*plan.display) <= order.size()) {
        position = order[static_cast<std::size_t>(*plan.display - 1)];
    }
    if (position >= identifiers.size()) {
        addSkip(skips, Workspaces::Skip::make(Workspaces::Skip::Reason::noDisplay, workspace.name, plan.display.value_or(1)));
        return 0;
    }
    const std::string display = identifiers[position];
    // This changes the settings, and it happens even when the shelf turns out not to be running.
    if (!context_.settings().shelf.includesDisplay(display)) context_.edits().setShelfDisplay(display, true);

    if (!context_.shelf().running()) return 0;
    const auto offered = context_.shelf().activeShelf(display);
    if (!offered) return 0;
    const int count = static_cast<int>(offered->size());

    // Compared against the list read before arranging; an application the plan names but the shelf
    // does not offer is told as not open.
    for (const auto& missing : ShelfPlans::apply(plan, *offered).missing) {
        addSkip(skips, Workspaces::Skip::make(Workspaces::Skip::Reason::notOpen, missing));
    }
    context_.shelf().arrange(display, plan);

    // Hiding spares the applications in the shelf columns and also those with workspace entries,
    // whose windows this same run is about to place. Own process, non-regular applications and
    // those without an id are left alone too.
    if (plan.hideOthers) {
        std::set<std::string> kept;
        for (const auto& column : plan.columns) kept.insert(column.apps.begin(), column.apps.end());
        for (const auto& entry : workspace.entries) kept.insert(entry.appId);
        const platform::Pid own = context_.layer().apps.ownPid();
        for (const auto& app : context_.layer().apps.running()) {
            if (!app.regular || app.pid == own || !app.appId || kept.contains(*app.appId)) continue;
            if (context_.onlyPids() && !context_.onlyPids()->contains(app.pid)) continue;
            context_.layer().apps.hide(app.pid);
        }
    }

    std::size_t planned = 0;
    for (const auto& column : plan.columns) planned += column.apps.size();
    // Capped by what the shelf offered: six planned applications with four on offer count as 4,
    // two planned as 2.
    return std::min(static_cast<int>(planned), count);
}

// ---- late windows ----

void WorkspaceRuns::expireWaiting(double now) {
    // A deadline equal to now has expired, the exact opposite of the test in claimLateWindow, so
    // an entry is either claimable or expired and never both. The list is cut before anything is
    // told.
    std::vector<Waiting> expired;
    std::erase_if(waiting_, [&](const Waiting& w) {
        if (w.until > now) return false;
        expired.push_back(w);
        return true;
    });
    if (expired.empty()) return;
    context_.waitingChanged();
    std::vector<std::string> names;
    for (const auto& w : expired) {
        // Several entries of one application that ran out together are named once in the log and
        // the toast.
        if (std::find(names.begin(), names.end(), w.entry.name) == names.end()) names.push_back(w.entry.name);
    }
    std::string line = "workspace: no window in time from ";
    std::string note;
    for (std::size_t i = 0; i < names.size(); ++i) {
        line += (i ? ", " : "") + names[i];
        note += (i ? " " : "") + Words::wsSkip(Workspaces::Skip::make(Workspaces::Skip::Reason::noTime, names[i]));
    }
    context_.log(line);
    context_.toast(note, workspaceSymbol, context_.pointerScreenArea());
}

// Returns true when the window used up a waiting entry, even if it then stays where it is. An
// entry is spent only after the window has proved normal, movable and readable, so a dialog that
// opens first does not take the place meant for the main window.
bool WorkspaceRuns::claimLateWindow(platform::WindowRef window, platform::Pid pid) {
    if (waiting_.empty()) return false;
    const auto appId = context_.appIdOf(pid);
    if (!appId) return false;
    const double t = now();
    // The first live entry of the application wins, so two waiting entries are handed out in the
    // order they were queued, one to each window.
    const auto entry = std::find_if(waiting_.begin(), waiting_.end(),
                                    [&](const Waiting& w) { return w.entry.appId == *appId && w.until > t; });
    if (entry == waiting_.end()) return false;
    if (WindowMover::kind(context_.layer(), window) != platform::WindowKind::normal) return false;
    const auto movable = WindowMover::movable(context_.layer(), window, pid);
    if (!movable) return false;
    const auto frame = WindowMover::frame(context_.layer(), *movable);
    if (!frame) return false;

    // Copied before the erase, which would leave the iterator pointing at nothing.
    const Workspace::Entry claimed = entry->entry;
    waiting_.erase(entry);
    context_.waitingChanged();

    const std::vector<Display> shown = context_.displays();
    // The target is worked out from the displays and settings as they are now, which may differ
    // from those at the time of the run.
    const auto target = Workspaces::target(claimed, context_.desk(shown), context_.settings().layout, context_.settings().customLayouts, *frame);
    if (const auto* skip = std::get_if<Workspaces::Skip>(&target)) {
        const std::string text = Words::wsSkip(*skip);
        context_.toast(text, workspaceSymbol, context_.pointerScreenArea());
        context_.log("workspace: a window of " + *appId + " stayed: " + text);
        return true;
    }
    const wendrix::Rect to = std::get<wendrix::Rect>(target);
    context_.commands().placeAll({{*movable, to, areaFor(shown, to)}},
                              [this, window = *movable, from = *frame](const std::vector<CommandRuns::Placed>& landed) {
                                  context_.commands().rememberPlacement(window, from, landed[0].frame);
                              });
    context_.log("workspace: a window of " + *appId + " took its place");
    return true;
}

// ---- automatic runs ----

void WorkspaceRuns::watchDisplays() {
    // The watch exists only while some workspace runs by itself. Calling this again with nothing
    // changed does nothing, so it can follow any change of the settings.
    const bool wanted = WorkspaceAuto::anyAutoRun(context_.settings().workspaces);
    if (wanted && !displayWatch_.active()) {
        // Set before subscribing, so matching starts from the present arrangement and not from one
        // left by an earlier watch.
        auto_.last = WorkspaceAuto::signature(context_.displays());
        displayWatch_ = context_.screens().onScreensChanged(guarded([this] { scheduleDisplaySettle(); }));
    } else if (!wanted && displayWatch_.active()) {
        displayWatch_.cancel();
        // A settle timer already under way would otherwise still fire after the watch has ended.
        if (settleTimer_) context_.queue().cancel(*settleTimer_);
        settleTimer_.reset();
    }
}

void WorkspaceRuns::scheduleDisplaySettle() {
    // Each change restarts the wait, and the signature is read only when the timer fires. Three
    // changes in quick succession thus lead to one call, with the final arrangement.
    if (settleTimer_) context_.queue().cancel(*settleTimer_);
    settleTimer_ = context_.queue().after(displaySettle, guarded([this] {
        displaysChanged(WorkspaceAuto::signature(context_.displays()));
    }));
}

void WorkspaceRuns::displaysChanged(const std::vector<std::string>& signature) {
    // The timer has fired, so its handle is dropped and later calls do not try to cancel it.
    settleTimer_.reset();
    const auto workspace = auto_.match(signature, context_.settings().workspaces);
    if (!workspace) return;
    const std::string opening = "displays now " + signatureText(signature) + ": " + workspace->shortcutId();
    // Nobody asked for this run, so a missing window manager is only logged and runWorkspace, with
    // its refusal, is not reached.
    if (!context_.managerPresence().present()) {
        context_.log(opening + " not run: no window manager moves windows");
        return;
    }
    context_.log(opening + " runs by itself");
    (void)runWorkspace(workspace->id);
}

// ---- new, saved, exported and imported workspaces ----

std::string WorkspaceRuns::newWorkspaceId() const {
    // The ids in use are gathered so that the generator can avoid them; settings().workspace finds
    // a workspace by id and relies on their being distinct.
    std::unordered_set<std::string> taken;
    for (const auto& w : context_.settings().workspaces) taken.insert(w.id);
    return CustomLayout::newId(taken, randomWord);
}

std::string WorkspaceRuns::freshWorkspaceName() const {
    std::vector<std::string> taken;
    taken.reserve(context_.settings().workspaces.size());
    for (const auto& w : context_.settings().workspaces) taken.push_back(w.name);
    return Words::wsNewName(taken);
}

std::optional<Workspace> WorkspaceRuns::newWorkspace() {
    const std::string id = newWorkspaceId();
    Workspace workspace = Workspace::make(id, freshWorkspaceName(), std::nullopt, {});
    context_.change([&workspace](FenroSettings& s) { s.addWorkspace(workspace); });
    // Read back by id, so the caller gets the workspace as the settings hold it, or nothing if it
    // was not stored.
    if (const Workspace* stored = context_.settings().workspace(id)) return *stored;
    return std::nullopt;
}

std::optional<Workspace> WorkspaceRuns::saveWorkspace() {
    std::vector<Workspaces::OnScreen> open;
    if (const auto* pretend = context_.pretend(); pretend && pretend->openWindows) {
        open = pretend->openWindows();
    } else {
        for (const auto& listed : WindowList::windows(context_.layer(), [this](platform::Pid pid) { return context_.commands().mayListWindow(pid); })) {
            // A window without an application id is left out, since a later run finds windows by
            // that id.
            if (!listed.appId) continue;
            open.push_back({*listed.appId, context_.appName(listed.window.pid, listed.appId), listed.frame});
        }
    }
    const std::vector<Display> shown = context_.displays();
    const Desk d = context_.desk(shown);
    const auto identifiers = context_.shelfControl().shelfScreens().identifiers;
    const auto shelves = context_.shelfControl().shelfDisplayPositions(identifiers);
    const auto order = Layout::orderedDisplays(d, context_.settings().layout);

    std::optional<ShelfPlan> shelfPlan;
    // Only the shelf at the first of the positions is saved, as a workspace holds a single shelf
    // plan.
    if (!shelves.empty()) {
        const std::size_t lowest = *shelves.begin();
        if (lowest < identifiers.size() && context_.shelf().running()) {
            std::optional<int> number;
            // The reverse of the lookup in arrangeWorkspaceShelf: with the order 2, 0, 1 and the
            // shelf at position 0, the number is 2. With a single display no number is stored, and
            // a run then uses position 0.
            if (shown.size() >= 2) {
                if (const auto it = std::find(order.begin(), order.end(), lowest); it != order.end()) {
                    number = static_cast<int>(std::distance(order.begin(), it)) + 1;
                }
            }
            shelfPlan = context_.shelf().shelfPlan(identifiers[lowest], number);
        }
    }
    // Windows on a display that has a shelf are not captured as entries. A window that matches no
    // display is kept. This must follow the reading of the shelf positions and come before
    // capture.
    std::erase_if(open, [&](const Workspaces::OnScreen& w) {
        const auto index = Layout::displayIndex(shown, w.frame);
        return index && shelves.contains(*index);
    });
    const auto entries = Workspaces::capture(open, d, context_.settings().layout);

    // A shelf plan alone is enough to save; the refusal needs both parts to be missing.
    if (entries.empty() && !shelfPlan) {
        context_.log("refused: no windows to save");
        context_.beep();
        if (context_.explains()) {
            context_.toast(Words::refusal(Refusal::of(Refusal::Case::noWindow), context_.app().product().name),
                         "exclamationmark.circle", context_.pointerScreenArea());
        }
        return std::nullopt;
    }
    const std::string id = newWorkspaceId();
    Workspace workspace = Workspace::make(id, freshWorkspaceName(), std::nullopt, entries);
    workspace.shelf = shelfPlan;
    context_.change([&workspace](FenroSettings& s) { s.addWorkspace(workspace); });
    context_.log("workspace saved: " + LogBook::counted(entries.size(), "window"));
    if (const Workspace* stored = context_.settings().workspace(id)) return *stored;
    return std::nullopt;
}

void WorkspaceRuns::exportWorkspace(const std::string& id) {
    const Workspace* workspace = context_.settings().workspace(id);
    if (!workspace || !context_.dialogs().system.savePanel) return;
    // Copied before the panel opens, so a change of the settings while the user chooses a file
    // cannot pull the workspace away.
    const Workspace copy = *workspace;
    const auto file = context_.dialogs().system.savePanel(wendrix::SaveAsk{copy.name + ".json", {"application/json"}, std::nullopt});
    if (!file) return;
    const std::string bytes = WorkspaceFile::encode(copy, wendrix::AppContext::version());
    // A whole new file replaces the old one, or nothing changes.
    wendrix::JsonFile out(*file, context_.app().appId(), [] { return std::chrono::system_clock::now(); });
    if (const auto failure = out.write(bytes)) context_.log("workspace not exported: " + failure->description);
}

std::optional<Workspace> WorkspaceRuns::importWorkspace() {
    if (!context_.dialogs().system.openPanel) return std::nullopt;
    const auto files = context_.dialogs().system.openPanel(Dialogs::applicationAsk(false));
    if (files.empty()) return std::nullopt;
    const auto bytes = SettingsFile::readFile(files.front());
    if (!bytes) return std::nullopt;

    auto decoded = WorkspaceFile::decode(*bytes);
    const std::string product = context_.app().product().name;
    if (const auto* problem = std::get_if<SettingsFile::Problem>(&decoded)) {
        if (context_.dialogs().alert) context_.dialogs().alert(Words::fileProblem(*problem, product), std::nullopt);
        return std::nullopt;
    }
    Workspace workspace = std::move(std::get<Workspace>(decoded));
    const std::int64_t columns = workspace.shelf ? static_cast<std::int64_t>(workspace.shelf->columns.size()) : 0;
    // Without a way to ask, the answer counts as no, and nothing is added.
    if (!context_.dialogs().confirm ||
        !context_.dialogs().confirm(Words::wsImportTitle(workspace.name),
                                Words::wsImportDetail(static_cast<std::int64_t>(workspace.entries.size()), columns),
                                Words::wsImportAdd())) {
        return std::nullopt;
    }
    // What it would do beyond placing windows is kept only when the user allows it by name.
    std::vector<std::string> opens;
    // Names are gathered only when the workspace opens applications. An entry without a name is
    // shown by its application id, and repeated names appear once.
    if (workspace.launch) {
        for (const auto& entry : workspace.entries) {
            const std::string& name = entry.name.empty() ? entry.appId : entry.name;
            if (std::find(opens.begin(), opens.end(), name) == opens.end()) opens.push_back(name);
        }
    }
    const bool hides = workspace.shelf && workspace.shelf->hideOthers;
    if (const auto more = Words::wsImportMore(opens, hides)) {
        // Saying no here does not cancel the import: the workspace is still added, with opening
        // applications and hiding others both switched off.
        if (!context_.dialogs().confirm(Words::wsImportMoreTitle(workspace.name), *more, Words::wsImportAllow())) {
            workspace.launch = false;
            if (workspace.shelf) workspace.shelf->hideOthers = false;
        }
    }
    // The file's id is kept when it is free. Importing an export of a workspace that still exists
    // gives the copy a new id, so both remain.
    if (context_.settings().workspace(workspace.id)) workspace.id = newWorkspaceId();
    // A file from elsewhere neither takes a shortcut nor runs by itself when some display
    // arrangement appears: both are the user's to set.
    workspace.shortcut.reset();
    workspace.displays.reset();
    const std::string id = workspace.id;
    context_.change([&workspace](FenroSettings& s) { s.addWorkspace(workspace); });
    if (const Workspace* stored = context_.settings().workspace(id)) return *stored;
    return std::nullopt;
}

} // namespace fenro
