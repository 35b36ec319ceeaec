// The controller's shelf side: the displays and windows the shelf is given, its notes and count,
// the display a shelf command acts on, and shelf commands by shortcut and by address.

#include "fenro/controller/model/ShelfControl.h"

#include "fenro/controller/model/FenroModel.h"

#include "fenro/layouts/Layout.h"
#include "fenro/controller/shelf/ShelfEngine.h"
#include "fenro/windows/DesktopShelfPort.h"
#include "fenro/windows/Screens.h"
#include "fenro/windows/SystemWindowing.h"
#include "fenro/shelf/ShelfSession.h"
#include "fenro/words/ShelfWords.h"
#include "fenro/words/ShortcutsWords.h"

#include <QPointer>

#include <algorithm>

namespace fenro {

namespace {

// Without session notices the shelf hears of no lock and no wake.
class NoSessionNotices final : public platform::SessionNotices {
public:
    platform::Subscription onLocked(std::function<void(bool)>) override { return {}; }
    platform::Subscription onWoke(std::function<void()>) override { return {}; }
};

NoSessionNotices noSessionNotices;

// A note's case with its values, as the log shows it: "tooNarrow(Editor, 300)".
std::string describe(const ShelfNote& note) {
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

DisplaySnapshot ShelfControl::shelfScreens() {
    DisplaySnapshot snapshot;
    snapshot.desk = model_.currentDesk();
    keys_ = displayKeys(model_.services_.screens.screens(), keys_);
    for (const auto& k : keys_) snapshot.identifiers.push_back(k.key);
    return snapshot;
}

std::vector<ShelfControl::DisplayKey> ShelfControl::displayKeys(const std::vector<platform::Screen>& screens,
                                                                const std::vector<DisplayKey>& before) {
    std::vector<DisplayKey> out;
    for (const auto& screen : screens)
        out.push_back({Screens::displayIdentifier(screen), screen.identifier && !screen.identifier->empty()});
    if (before.size() != out.size()) return out;
    std::vector<DisplayKey> kept = out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i].named || before[i].named || before[i].key == out[i].key) continue;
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

bool ShelfControl::shelfMayManage(platform::Pid pid) {
    if (pid == model_.services_.layer.apps.ownPid()) return false;
    if (model_.onlyPids_ && !model_.onlyPids_->contains(pid)) return false;
    const auto appId = model_.appIdOf(pid);
    return model_.settings_.notIgnoredEntirely(appId ? std::optional<std::string_view>(*appId) : std::nullopt);
}

std::shared_ptr<ShelfPort> ShelfControl::newShelfPort() {
    if (model_.makeShelfPort) return model_.makeShelfPort();
    QPointer<FenroModel> self(&model_);
    platform::SessionNotices& session = model_.services_.session ? *model_.services_.session : noSessionNotices;
    return std::make_shared<DesktopShelfPort>(model_.services_.layer, DesktopShelfPort::Notices{model_.services_.screens, session, model_.services_.queue},
                                         [self](ShelfPort::Pid pid) { return self && self->shelfControl().shelfMayManage(pid); });
}

std::filesystem::path ShelfControl::shelfSessionFile() const { return model_.context_->folders().app / ShelfSession::fileName; }

void ShelfControl::shelfNote(const ShelfNote& what) {
    if (what.as<ShelfNote::HasShelf>()) {
        // The shelf's answer to a layout command it takes and cannot carry out: a refusal, told
        // as every refusal is (a script's call then fails).
        model_.log("refused: the shelf has the window (" + describe(what) + ")");
        model_.beep();
    } else {
        model_.log("shelf note: " + describe(what));
    }
    if (!model_.explains()) return;
    std::optional<std::string> keys;
    if (const auto shortcut = model_.settings_.shelfShortcut(ShelfCommand::float_)) keys = shortcut->displayText();
    const std::string text = Words::shelfNote(what, model_.context_->product().name,
                                              keys ? std::optional<std::string_view>(*keys) : std::nullopt);
    std::optional<wendrix::Rect> frame;
    if (ShelfEngine* engine = model_.shelf()) frame = engine->frontFrame();
    if (model_.note) model_.note(text, "rectangle.split.3x1", frame ? *frame : model_.pointerScreenArea());
}

void ShelfControl::shelfCannotGoOn() {
    model_.log("shelf off: the window manager does not move windows");
    model_.beep();
    if (model_.explains() && model_.note)
        model_.note(Words::shelfNoteManagerRefuses(), "rectangle.split.3x1", model_.pointerScreenArea());
    // Turned off after the engine's event ends: turning it off ends the engine.
    QPointer<FenroModel> self(&model_);
    model_.services_.queue.after(0, [self] {
        if (!self) return;
        const std::vector<std::string> displays = self->settings().shelf.displays;
        for (const auto& display : displays) self->edits().setShelfDisplay(display, false);
    });
}

void ShelfControl::shelfEventDone() {
    Q_EMIT model_.shelfStateChanged();
    updateShelfCount();
}

void ShelfControl::updateShelfCount() {
    std::optional<ShelfCount> count;
    ShelfEngine* engine = model_.shelf();
    if (model_.settings_.shelf.menuCount && engine) {
        const ShelfState& state = engine->state();
        std::optional<std::string> display;
        if (const auto key = engine->port().frontWindowKey())
            if (const auto on = state.shelfOf(*key)) display = on->first;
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
            if (!shown.columns.empty())
                count = ShelfCount{static_cast<std::int64_t>(shown.focus) + 1, static_cast<std::int64_t>(shown.columns.size())};
        }
    }
    if (count == model_.shelfCount_) return;
    model_.shelfCount_ = count;
    Q_EMIT model_.shelfCountChanged();
}

std::optional<std::string> ShelfControl::shelfDisplay() {
    const DisplaySnapshot snapshot = shelfScreens();
    const auto& shown = snapshot.desk.displays;
    std::optional<std::size_t> index;
    if (const auto app = model_.services_.layer.apps.frontmost()) {
        if (const auto frame = WindowMover::frontFrame(model_.services_.layer, app->pid)) index = Layout::displayIndex(shown, *frame);
    }
    if (!index) {
        index = 0;
        if (const auto pointer = Screens::pointer(model_.services_.screens)) {
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (shown[i].frame.contains(*pointer)) {
                    index = i;
                    break;
                }
            }
        }
    }
    if (*index >= snapshot.identifiers.size()) return std::nullopt;
    return snapshot.identifiers[*index];
}

std::set<std::size_t> ShelfControl::shelfDisplayPositions(const std::vector<std::string>& identifiers) {
    std::set<std::size_t> out;
    if (!model_.services_.shelf->running()) return out;
    const auto withShelf = model_.services_.shelf->displaysWithShelf();
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
        if (withShelf.contains(identifiers[i])) out.insert(i);
    }
    return out;
}

void ShelfControl::runShelfCommand(ShelfCommand command, std::optional<std::string> display) {
    model_.services_.shelf->runShelfCommand(command, std::move(display));
}

void ShelfControl::runShelfRequest(ShelfCommand command, std::optional<int> column, std::optional<int> display) {
    std::optional<std::string> identifier;
    if (display) {
        const std::vector<Display> shown = model_.displays();
        const auto order = Layout::orderDisplays(shown, model_.settings_.layout);
        const auto identifiers = shelfScreens().identifiers;
        const int n = *display;
        if (n < 1 || static_cast<std::size_t>(n) > order.size() || order[static_cast<std::size_t>(n - 1)] >= identifiers.size()) {
            model_.log("refused: no display " + std::to_string(n));
            model_.beep();
            return;
        }
        identifier = identifiers[order[static_cast<std::size_t>(n - 1)]];
    }
    // The column is focused first; the command then acts on it.
    if (column && *column >= 1 && *column <= 9) {
        if (const auto focus = ShelfCommand::fromRaw("column" + std::to_string(*column))) runShelfCommand(*focus, identifier);
    }
    runShelfCommand(command, identifier);
}

} // namespace fenro
