/*
 * Answers layout commands for windows that are on a shelf by turning them into shelf events.
 * runLayoutCommand returns true when the shelf has dealt with the command and false when the
 * caller should go on with it, which includes windows that have just been let go from their shelf.
 * Each send() replaces state_, so references and iterators into it do not hold across one; the
 * code copies what it still needs first.
 */
#include "fenro/controller/shelf/ShelfEngine.h"

#include "fenro/layouts/Layout.h"
#include "fenro/shelf/ShelfSnap.h"

namespace fenro {

// Process and frame together identify the window, and the first match is returned. Parked windows
// are passed over, and a recorded frame alone is not enough: the key must still be on a shelf.
std::optional<int> ShelfEngine::findShelfWindow(ShelfPort::Pid pid, wendrix::Rect frame) const {
    for (const auto& [key, applied] : applied_) {
        if (parked_.contains(key)) continue;
        if (port_->pidOf(key) != std::optional<ShelfPort::Pid>(pid)) continue;
        if (!state_.shelfOf(key)) continue;
        if (Layout::sameFrame(applied, frame)) return key;
        // A window that keeps to steps of its own (a terminal's character cells) is not quite
        // where it was written; the window is still the shelf's when it is where it is now.
        if (const auto now = port_->frameOf(key); now && Layout::sameFrame(*now, frame)) return key;
    }
    return std::nullopt;
}

bool ShelfEngine::runLayoutCommand(Command command, int key) {
    const auto where = state_.shelfOf(key);
    if (!where) return false;
    // A command the shelf takes that leaves it as it was is refused as the shelf refuses a
    // layout, so it never passes without a word.
    const ShelfState before = state_;
    const std::size_t told = notesTold_;
    // The refusal is told only if the state is equal to the one before and no note was told
    // meanwhile. If the reducer gave a note of its own, the count has moved and a second one is
    // spared.
    const auto took = [&] {
        if (state_ == before && notesTold_ == told) note(ShelfNote::HasShelf{});
        return true;
    };
    const auto result = ShelfSnap::result(command);
    if (const auto* w = std::get_if<ShelfSnap::Width>(&result)) {
        send(ShelfEvent::SetWidth{key, ShelfWidth::share(w->share)});
        return took();
    }
    if (const auto* s = std::get_if<ShelfSnap::Scale>(&result)) {
        send(ShelfEvent::ScaleWidth{key, s->factor});
        return took();
    }
    if (const auto* d = std::get_if<ShelfSnap::ToDisplay>(&result)) return moveToDisplay(d->step, key);
    if (const auto* s = std::get_if<ShelfSnap::Stack>(&result)) return stepInStack(s->forward, key);

    using Plain = ShelfSnap::Plain;
    const auto shelfCommand = [](Plain p) -> std::optional<ShelfCommand> {
        switch (p) {
        case Plain::fullWidth: return ShelfCommand::fullWidth;
        case Plain::evenHeights: return ShelfCommand::evenHeights;
        case Plain::center: return ShelfCommand::center;
        case Plain::wider: return ShelfCommand::wider;
        case Plain::narrower: return ShelfCommand::narrower;
        case Plain::taller: return ShelfCommand::taller;
        case Plain::shorter: return ShelfCommand::shorter;
        default: return std::nullopt;
        }
    };
    const Plain plain = std::get<Plain>(result);
    if (const auto c = shelfCommand(plain)) {
        // Two passes: the window gets the focus, then the command runs for its display. took()
        // compares with the state before both, so a change made by the focus alone counts as well.
        send(ShelfEvent::Focused{key});
        send(ShelfEvent::Command{*c, where->first, key});
        return took();
    }
    switch (plain) {
    case Plain::restore: send(ShelfEvent::Leave{key}); return true;
    case Plain::float_:
        // The window is forgotten after the send, because effects performed during it may still
        // look up its home. The false lets the caller treat it as an ordinary window from here on.
        send(ShelfEvent::Unpin{key});
        forget(key);
        return false;
    case Plain::refuse: note(ShelfNote::HasShelf{}); return true;
    default: return false;
    }
}

// The window joins the other display's shelf with its column's width, or, without a shelf there,
// leaves its shelf for the controller to move it as an ordinary window.
bool ShelfEngine::moveToDisplay(DisplayStep step, int key) {
    const DisplaySnapshot snapshot = screens_();
    const FenroSettings settings = settings_();
    const auto where = state_.shelfOf(key);
    if (!where) return false;
    const auto i = indexOf(where->first, snapshot);
    if (!i) return false;
    const auto target = targetDisplay(step, *i, snapshot.desk, settings);
    if (!target || *target >= snapshot.identifiers.size()) return false;
    const std::string& targetId = snapshot.identifiers[*target];
    const auto info = state_.info.find(key);
    if (state_.sets.contains(targetId) && info != state_.info.end()) {
        // Stays empty if the column cannot be found, and the window then joins the other shelf
        // without a width of its own.
        std::optional<ShelfWidth> width;
        const auto set = state_.sets.find(where->first);
        if (set != state_.sets.end() && where->second >= 0 &&
            where->second < static_cast<int>(set->second.shelves.size())) {
            const Shelf& shelf = set->second.shelves[static_cast<std::size_t>(where->second)];
            if (const auto at = shelf.locate(key)) width = shelf.columns[static_cast<std::size_t>(at->first)].width;
        }
        // A copy, because the Drop below replaces state_ and with it the entry that info points
        // to. The window is dropped from the old shelf before it opens on the new one, so it does
        // not stand on two at once.
        const ShelfWindow window = info->second;
        send(ShelfEvent::Drop{key});
        send(ShelfEvent::Opened{window, targetId, false, width});
        return true;
    }
    send(ShelfEvent::Unpin{key});
    forget(key);
    return false;
}

// Moves the focus one window along a stacked column, wrapping at both ends. It returns false for a
// column that is not stacked or holds fewer than two windows.
bool ShelfEngine::stepInStack(bool forward, int key) {
    const auto where = state_.shelfOf(key);
    if (!where) return false;
    const auto set = state_.sets.find(where->first);
    if (set == state_.sets.end()) return false;
    const Shelf& shelf = set->second.shelves.at(static_cast<std::size_t>(where->second));
    const auto at = shelf.locate(key);
    if (!at) return false;
    const ShelfColumn& column = shelf.columns[static_cast<std::size_t>(at->first)];
    const int n = static_cast<int>(column.keys.size());
    if (column.mode != ShelfColumn::Mode::stacked || n < 2) return false;
    const int row = at->second;
    // Adding n before the subtraction keeps the value from going negative: in a stack of three,
    // backward from row 0 gives (0 + 3 - 1) % 3 = 2, and forward from row 2 gives 0. The key is
    // copied, since column refers into the state that the send replaces.
    const int next = column.keys[static_cast<std::size_t>(forward ? (row + 1) % n : (row + n - 1) % n)];
    send(ShelfEvent::Focused{next});
    raise(next);
    return true;
}

// Works on positions in the ordered list, not on display indices. With the order 2, 0, 1 and index
// 0, the position is 1: next gives 1, previous gives 2, and number 1, counted from one, gives 2. A
// number that names the window's own display, or lies outside the list, gives nothing, as does a
// desk with a single display.
std::optional<std::size_t> ShelfEngine::targetDisplay(DisplayStep step, std::size_t index, const Desk& desk,
                                                      const FenroSettings& settings) {
    const auto order = Layout::orderedDisplays(desk, settings.layout);
    const std::size_t n = order.size();
    if (n < 2) return std::nullopt;
    const auto at = std::find(order.begin(), order.end(), index);
    if (at == order.end()) return std::nullopt;
    const auto p = static_cast<std::size_t>(at - order.begin());
    switch (step.kind) {
    case DisplayStep::Kind::next: return order[(p + 1) % n];
    case DisplayStep::Kind::previous: return order[(p + n - 1) % n];
    case DisplayStep::Kind::number: {
        if (step.number < 1 || static_cast<std::size_t>(step.number) > n) return std::nullopt;
        const std::size_t target = order[static_cast<std::size_t>(step.number - 1)];
        if (target == index) return std::nullopt;
        return target;
    }
    }
    return std::nullopt;
}

} // namespace fenro
