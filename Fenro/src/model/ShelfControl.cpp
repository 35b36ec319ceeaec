// The controller's shelf side: the displays and windows the shelf is given, its notes and count,
// the display a shelf command acts on, and shelf commands by shortcut and by address.

#include "fenro/controller/model/ShelfControl.h"

#include "fenro/layouts/Layout.h"
#include "fenro/controller/shelf/ShelfEngine.h"
#include "fenro/windows/DesktopShelfPort.h"
#include "fenro/windows/WindowMover.h"
#include "fenro/windows/Screens.h"
#include "fenro/shelf/ShelfEdits.h"
#include "fenro/shelf/ShelfSession.h"
#include "fenro/words/ShelfWords.h"
#include "fenro/words/ShortcutsWords.h"

#include <algorithm>

namespace fenro {

namespace {

// Without session notices the shelf hears of no lock and no wake.
class NoSessionNotices final : public platform::SessionNotices {
public:
    platform::Subscription onLocked(std::function<void(bool)>) override { return {}; }
    platform::Subscription onWoke(std::function<void()>) override { return {}; }
};

// Lives as long as the program, so a port made with it may keep the reference.
NoSessionNotices noSessionNotices;

// A note's case with its values, as the log shows it: "tooNarrow(Editor, 300)".
std::string describe(const ShelfNote& note) {
    // One overload for each case of the note. std::visit needs them all, so a new case without one
    // here does not compile.
    struct Describe {
        std::string operator()(const ShelfNote::CantResize& n) const { return "cantResize(" + n.name + ")"; }
        std::string operator()(const ShelfNote::TooShort& n) const { return "tooShort(" + n.name + ")"; }
        std::string operator()(const ShelfNote::TooNarrow& n) const {
            return "tooNarrow(" + n.name + ", " + std::to_string(n.points) + ")";
        }
        std::string operator()(const ShelfNote::MostInColumn& n) const { return "mostInColumn(" + std::to_string(n.most) + ")"; }
        std::string operator()(const ShelfNote::EmptyShelf& n) const { return "emptyShelf(" + std::to_string(n.shelf) + ")"; }
        std::string operator()(const ShelfNote::PutBack& n) const { return "putBack(" + std::to_string(n.count) + ")"; }
        std::string operator()(const ShelfNote::OffShelf&) const { return "offShelf"; }
        std::string operator()(const ShelfNote::HasShelf&) const { return "hasShelf"; }
        std::string operator()(const ShelfNote::NoLeft&) const { return "noLeft"; }
        std::string operator()(const ShelfNote::NoRight&) const { return "noRight"; }
        std::string operator()(const ShelfNote::OnePin&) const { return "onePin"; }
        std::string operator()(const ShelfNote::PinTooWide&) const { return "pinTooWide"; }
        std::string operator()(const ShelfNote::Paused&) const { return "paused"; }
    };
    return std::visit(Describe{}, note.value);
}

} // namespace

// Takes the displays and their keys together, in the same order: identifiers[i] goes with
// desk.displays[i], and the callers below depend on that. Each call also refreshes keys_, which
// the next one compares against.
DisplaySnapshot ShelfControl::shelfScreens() {
    DisplaySnapshot snapshot;
    snapshot.desk = context_.desk(context_.displays());
    keys_ = displayKeys(context_.screens().screens(), keys_);
    for (const auto& k : keys_) snapshot.identifiers.push_back(k.key);
    return snapshot;
}

// Gives each screen its key, and lets a screen without an identifier of its own keep the key it
// had before, so that its shelf stays with it when the made-up key changes. If the only screen had
// key A and would now get B, both unnamed, it stays A.
std::vector<ShelfControl::DisplayKey> ShelfControl::displayKeys(const std::vector<platform::Screen>& screens,
                                                                const std::vector<DisplayKey>& before) {
    std::vector<DisplayKey> out;
    for (const auto& screen : screens)
        out.push_back({Screens::displayIdentifier(screen), screen.identifier && !screen.identifier->empty()});
    // Old and new screens are matched by position, which means nothing once their number differs;
    // the new keys then stand.
    if (before.size() != out.size()) return out;
    std::vector<DisplayKey> kept = out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // A named screen goes by its own identifier, now or before, and takes over no older key.
        if (out[i].named || before[i].named || before[i].key == out[i].key) continue;
        // Two screens must not end up with one key. If two unnamed screens go from A, B to B, A,
        // the old key of each is in use by the other, so both new keys stand.
        const bool taken = std::any_of(out.begin(), out.end(), [&](const DisplayKey& k) { return k.key == before[i].key; });
        if (!taken) kept[i].key = before[i].key;
    }
    return kept;
}

std::set<int> ShelfControl::shelfDisplayIndices() {
    std::set<int> out;
    for (const std::size_t i : shelfDisplayPositions(shelfScreens().identifiers)) out.insert(static_cast<int>(i));
    return out;
}

// The application's own windows never go on the shelf. If the context limits the processes, others
// are left out, and after that the settings' ignore list decides. A process without a known
// application id is still put to the settings, as one without an id.
bool ShelfControl::shelfMayManage(platform::Pid pid) {
    if (pid == context_.layer().apps.ownPid()) return false;
    if (context_.onlyPids() && !context_.onlyPids()->contains(pid)) return false;
    // Kept in a local, since the view passed on the next line points into it.
    const auto appId = context_.appIdOf(pid);
    return context_.settings().notIgnoredEntirely(appId ? std::optional<std::string_view>(*appId) : std::nullopt);
}

std::shared_ptr<ShelfPort> ShelfControl::newShelfPort() {
    // A port supplied by the context goes before the desktop one.
    if (auto made = context_.madeShelfPort()) return made;
    platform::SessionNotices& session = context_.session() ? *context_.session() : noSessionNotices;
    // The port may outlive this object, so its question about a process first checks that life_ is
    // still there. Once it is gone, the answer is no and this object is not touched.
    return std::make_shared<DesktopShelfPort>(context_.layer(), DesktopShelfPort::Notices{context_.screens(), session, context_.queue()},
                                              [this, weak = std::weak_ptr<int>(life_)](ShelfPort::Pid pid) {
                                                  return weak.lock() && shelfMayManage(pid);
                                              });
}

std::filesystem::path ShelfControl::shelfSessionFile() const { return context_.app().folders().app / ShelfSession::fileName; }

// Logs each note, beeps for a refusal and, if explanations are on, shows the words near the front
// window.
void ShelfControl::shelfNote(const ShelfNote& what) {
    if (what.as<ShelfNote::HasShelf>()) {
        // The shelf's answer to a layout command it takes and cannot carry out: a refusal, told
        // as every refusal is (a script's call then fails).
        context_.log("refused: the shelf has the window (" + describe(what) + ")");
        context_.beep();
    } else {
        context_.log("shelf note: " + describe(what));
    }
    // Only the toast depends on this setting; the log line and the beep above come regardless.
    if (!context_.explains()) return;
    std::optional<std::string> keys;
    // The words can name the keys of the float command, so they are looked up as set at present;
    // without a shortcut the words are made without them.
    if (const auto shortcut = context_.settings().shelfShortcut(ShelfCommand::float_)) keys = shortcut->displayText();
    const std::string text = Words::shelfNote(what, context_.app().product().name,
                                              keys ? std::optional<std::string_view>(*keys) : std::nullopt);
    std::optional<wendrix::Rect> frame;
    // Without an engine there is no frame to give, and the toast is shown without one.
    if (ShelfEngine* engine = context_.shelf().engine()) frame = engine->frontFrame();
    context_.toast(text, "rectangle.split.3x1", frame);
}

void ShelfControl::shelfCannotGoOn() {
    context_.log("shelf off: the window manager does not move windows");
    context_.beep();
    if (context_.explains()) context_.toast(Words::shelfNoteManagerRefuses(), "rectangle.split.3x1", std::nullopt);
    // Turned off after the engine's event ends: turning it off ends the engine.
    context_.queue().after(0, [this, weak = std::weak_ptr<int>(life_)] {
        // This object may be gone by the time the queued call runs.
        if (!weak.lock()) return;
        // A copy, because each change below takes a display out of the stored list while the loop
        // is still going through it.
        const std::vector<std::string> displays = context_.settings().shelf.displays;
        for (const auto& display : displays)
            context_.change([&display](FenroSettings& s) { ShelfEdits::display(s.shelf, display, false); });
    });
}

// Called when the engine has finished an event. The new state is announced before the count is
// worked out from it.
void ShelfControl::shelfEventDone() {
    context_.shelfStateChanged();
    updateShelfCount();
}

// Works out the position shown in the menu, such as 2 of 3, and announces it only if it differs
// from the last. It stays empty if the count is turned off, there is no engine, or the chosen
// shelf has no columns.
void ShelfControl::updateShelfCount() {
    std::optional<ShelfCount> count;
    ShelfEngine* engine = context_.shelf().engine();
    if (context_.settings().shelf.menuCount && engine) {
        const ShelfState& state = engine->state();
        std::optional<std::string> display;
        // The display whose shelf holds the front window goes first.
        if (const auto key = engine->port().frontWindowKey())
            if (const auto on = state.shelfOf(*key)) display = on->first;
        // If the front window is on no shelf, the first display that has one is used, in the order
        // of the screens.
        if (!display) {
            for (const auto& id : shelfScreens().identifiers) {
                if (state.sets.contains(id)) {
                    display = id;
                    break;
                }
            }
        }
        if (display) {
            const Shelf& shown = state.sets.at(*display).current();
            // Focus counts from 0 and the menu from 1: focus 1 among 3 columns gives 2 of 3.
            if (!shown.columns.empty())
                count = ShelfCount{static_cast<std::int64_t>(shown.focus) + 1, static_cast<std::int64_t>(shown.columns.size())};
        }
    }
    // Most events leave the count as it was, and nobody needs to be told then.
    if (count == count_) return;
    count_ = count;
    context_.shelfCountChanged();
}

// Picks the display for a command that names none: the one with the front window, else the one
// under the pointer, else the first.
std::optional<std::string> ShelfControl::shelfDisplay() {
    const DisplaySnapshot snapshot = shelfScreens();
    const auto& shown = snapshot.desk.displays;
    std::optional<std::size_t> index;
    if (const auto app = context_.layer().apps.frontmost()) {
        if (const auto frame = WindowMover::frontFrame(context_.layer(), app->pid)) index = Layout::displayIndex(shown, *frame);
    }
    if (!index) {
        index = 0;
        if (const auto pointer = Screens::pointer(context_.screens())) {
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (shown[i].frame.contains(*pointer)) {
                    index = i;
                    break;
                }
            }
        }
    }
    // With no displays at all, index 0 has no identifier, and the answer is none.
    if (*index >= snapshot.identifiers.size()) return std::nullopt;
    return snapshot.identifiers[*index];
}

std::set<std::size_t> ShelfControl::shelfDisplayPositions(const std::vector<std::string>& identifiers) {
    std::set<std::size_t> out;
    // A shelf that is not running has no displays, whatever the settings list.
    if (!context_.shelf().running()) return out;
    const auto withShelf = context_.shelf().displaysWithShelf();
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
        if (withShelf.contains(identifiers[i])) out.insert(i);
    }
    return out;
}

void ShelfControl::runShelfCommand(ShelfCommand command, std::optional<std::string> display, Intent::Done done) {
    // Replaced by an empty function, so the paths below can call it without checking.
    if (!done) done = [](const Intent::Outcome&) {};
    // Turning the shelf on or off needs none running; every other command needs a shelf on the
    // display it acts on, and without one it is refused as any command that does nothing.
    if (command != ShelfCommand::toggleShelf) {
        // A display given by the caller goes before the one worked out from the front window or
        // the pointer.
        const auto on = display ? display : shelfDisplay();
        if (!context_.shelf().running() || !on || !context_.shelf().displaysWithShelf().contains(*on)) {
            const std::string words = Words::shelfNoteNoShelf();
            context_.log("refused: no shelf on the display (shelf." + std::string(command.rawValue()) + ")");
            context_.beep();
            if (context_.explains()) context_.toast(words, "rectangle.split.3x1", std::nullopt);
            done(Intent::Outcome::refused(words));
            return;
        }
    }
    // The display goes on as the caller gave it, possibly none, and not as worked out above for
    // the check.
    context_.shelf().runShelfCommand(command, std::move(display));
    // The shelf carries it out on its own writers: handed over is done.
    done(Intent::Outcome::placed());
}

// Runs a command from an address, where display and column are numbers counted from 1. The display
// number follows the order set in the layout options, not that of the screens: with the order 1,
// 0, display 1 is the screen at index 1.
void ShelfControl::runShelfRequest(ShelfCommand command, std::optional<int> column, std::optional<int> display,
                                   Intent::Done done) {
    if (!done) done = [](const Intent::Outcome&) {};
    std::optional<std::string> identifier;
    if (display) {
        const std::vector<Display> shown = context_.displays();
        const auto order = Layout::orderDisplays(shown, context_.settings().layout);
        const auto identifiers = shelfScreens().identifiers;
        const int n = *display;
        // The test for less than 1 comes first, so the casts after it never see a negative number.
        // The last test covers a display that has no identifier.
        if (n < 1 || static_cast<std::size_t>(n) > order.size() || order[static_cast<std::size_t>(n - 1)] >= identifiers.size()) {
            done(context_.refuse("no display " + std::to_string(n), std::nullopt, std::nullopt, std::nullopt));
            return;
        }
        identifier = identifiers[order[static_cast<std::size_t>(n - 1)]];
    }
    // The column is focused first; the command then acts on it.
    if (column && *column >= 1 && *column <= 9) {
        if (const auto focus = ShelfCommand::fromRaw("column" + std::to_string(*column))) {
            bool refused = false;
            // The answer comes before runShelfCommand returns, so the references to these locals
            // hold. Only a refusal is passed on, as success here is just the first half of the
            // request.
            runShelfCommand(*focus, identifier, [&refused, &done](const Intent::Outcome& outcome) {
                if (!outcome.ifRefused()) return;
                refused = true;
                done(outcome);
            });
            // The caller has its answer by now, and running the command as well would answer
            // twice. Column 3 on a display without a shelf ends here.
            if (refused) return;
        }
    }
    runShelfCommand(command, identifier, std::move(done));
}

} // namespace fenro
