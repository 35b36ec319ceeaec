// The controller's shelf side: the displays and windows the shelf is given, its notes and count,
// the display a shelf command acts on, and the shelf's bulk shortcut edits with their undo.

#include "fenro/controller/model/FenroModel.h"

#include "fenro/layouts/Layout.h"
#include "fenro/controller/shelf/ShelfEngine.h"
#include "fenro/ax/AXShelfPort.h"
#include "fenro/ax/Screens.h"
#include "fenro/ax/SystemWindowing.h"
#include "fenro/shelf/ShelfSession.h"
#include "fenro/words/ShelfWords.h"
#include "fenro/words/ShortcutsWords.h"

#include <QPointer>

namespace fenro {

namespace {

// Without session notices the shelf hears of no lock and no wake.
class NoSessionNotices final : public platform::SessionNotices {
public:
    // The callback is dropped and an empty subscription handed back, so the caller needs no
    // special case for a platform without notices.
    platform::Subscription onLocked(std::function<void(bool)>) override { return {}; }
    platform::Subscription onWoke(std::function<void()>) override { return {}; }
};

// Has static lifetime because newShelfPort puts a reference to it in the port's notices, and that
// reference must still hold after the method has returned.
NoSessionNotices noSessionNotices;

// A note's case with its values, as the log shows it: "tooNarrow(Editor, 300)".
std::string describe(const ShelfNote& note) {
    // One overload for each kind of note. std::visit needs all of them covered, so a new kind
    // added to ShelfNote has to get its log text here too.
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

// Desk and identifiers are read together and matched by position: shelfDisplay finds an index
// among desk.displays and looks it up in identifiers. The two lists must therefore keep the same
// order.
DisplaySnapshot FenroModel::shelfScreens() {
    DisplaySnapshot snapshot;
    snapshot.desk = currentDesk();
    snapshot.identifiers = Screens::displayIdentifiers(services_.screens);
    return snapshot;
}

// The positions are found from the display identifiers alone. The set sorts them and drops
// repeats.
std::set<int> FenroModel::shelfDisplayIndices() {
    std::set<int> out;
    for (const std::size_t i : shelfDisplayPositions(shelfScreens().identifiers)) out.insert(static_cast<int>(i));
    return out;
}

// A window's process must pass three tests: it is not this application, it is in onlyPids_ when
// that is set, and its application is not ignored entirely. A process without a bundle id is still
// put to the settings, as an empty id.
bool FenroModel::shelfMayManage(platform::Pid pid) {
    if (pid == services_.ax.apps.ownPid()) return false;
    if (onlyPids_ && !onlyPids_->contains(pid)) return false;
    const auto bundleId = bundleIdOf(pid);
    return settings_.notIgnoredEntirely(bundleId ? std::optional<std::string_view>(*bundleId) : std::nullopt);
}

// A makeShelfPort function, when set, supplies the port in place of the accessibility one. The
// real port gets shelfMayManage as its filter, through a QPointer, so that it answers false for
// each process once the model is gone.
std::shared_ptr<ShelfPort> FenroModel::newShelfPort() {
    if (makeShelfPort) return makeShelfPort();
    QPointer<FenroModel> self(this);
    platform::SessionNotices& session = services_.session ? *services_.session : noSessionNotices;
    return std::make_shared<AXShelfPort>(services_.ax, AXShelfPort::Notices{services_.screens, session, services_.queue},
                                         [self](ShelfPort::Pid pid) { return self && self->shelfMayManage(pid); });
}

std::filesystem::path FenroModel::shelfSessionFile() const { return context_->folders().app / ShelfSession::fileName; }

// The log line is written for each note, but the rest of the work is skipped when the user wants
// no explanations.
void FenroModel::shelfNote(const ShelfNote& what) {
    log("shelf note: " + describe(what));
    if (!explains()) return;
    std::optional<std::string> keys;
    // The shortcut of the float command goes into the text when it has one, so that the note can
    // name the keys; without one the words get an empty value.
    if (const auto shortcut = settings_.shelfShortcut(ShelfCommand::float_)) keys = shortcut->displayText();
    const std::string text = Words::shelfNote(what, context_->product().name,
                                              keys ? std::optional<std::string_view>(*keys) : std::nullopt);
    std::optional<wendrix::Rect> frame;
    // The note is placed by the shelf's front window. With no engine, or no front frame, it goes
    // to the screen area under the pointer.
    if (ShelfEngine* engine = shelf()) frame = engine->frontFrame();
    if (note) note(text, "rectangle.split.3x1", frame ? *frame : pointerScreenArea());
}

// The state signal goes out after each shelf event, while the count has its own signal, sent only
// when the number changed.
void FenroModel::shelfEventDone() {
    Q_EMIT shelfStateChanged();
    updateShelfCount();
}

// The count stays empty when the menu count is off, no engine runs, no display has a shelf, or the
// current shelf has no columns. Comparing it with the last one at the end also clears a count that
// no longer applies.
void FenroModel::updateShelfCount() {
    std::optional<ShelfCount> count;
    ShelfEngine* engine = shelf();
    if (settings_.shelf.menuCount && engine) {
        const ShelfState& state = engine->state();
        std::optional<std::string> display;
        // The display whose shelf holds the front window comes first, so the count follows the
        // window in use.
        if (const auto key = engine->port().frontWindowKey())
            if (const auto on = state.shelfOf(*key)) display = on->first;
        if (!display) {
            // Otherwise the first display, in the order of the identifiers, that has shelves in
            // the state is taken.
            for (const auto& id : shelfScreens().identifiers) {
                if (state.sets.contains(id)) {
                    display = id;
                    break;
                }
            }
        }
        if (display) {
            const Shelf& shown = state.sets.at(*display).current();
            // The focus counts from zero and the shown number from one: focus 0 of 3 columns gives
            // 1 and 3, focus 2 gives 3 and 3.
            if (!shown.columns.empty())
                count = ShelfCount{static_cast<std::int64_t>(shown.focus) + 1, static_cast<std::int64_t>(shown.columns.size())};
        }
    }
    // Leaving here keeps listeners from being told of a count they already show.
    if (count == shelfCount_) return;
    shelfCount_ = count;
    Q_EMIT shelfCountChanged();
}

// Chooses the display of the front window, then the one under the pointer, then the first. The
// answer is the display's identifier and not its index.
std::optional<std::string> FenroModel::shelfDisplay() {
    const DisplaySnapshot snapshot = shelfScreens();
    const auto& shown = snapshot.desk.displays;
    std::optional<std::size_t> index;
    if (const auto app = services_.ax.apps.frontmost()) {
        if (const auto frame = WindowMover::frontFrame(services_.ax, app->pid)) index = Layout::displayIndex(shown, *frame);
    }
    if (!index) {
        // The first display stands unless the pointer's place is known and lies on another one.
        index = 0;
        if (const auto pointer = Screens::pointer(services_.screens)) {
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (shown[i].frame.contains(*pointer)) {
                    index = i;
                    break;
                }
            }
        }
    }
    // With no displays the index is still 0, so this check is what turns an empty list into no
    // answer.
    if (*index >= snapshot.identifiers.size()) return std::nullopt;
    return snapshot.identifiers[*index];
}

} // namespace fenro
