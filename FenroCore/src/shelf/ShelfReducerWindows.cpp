// Starting and stopping shelves, and following windows as they come, go, hide and take focus.

#include "fenro/shelf/ShelfReducer.h"

#include <algorithm>

namespace fenro {

using Run = ShelfReducer::Run;

// Builds a display's shelf from its windows, tears it down again, and keeps columns, focus and
// records in step as windows open, close, hide, return or leave. A window's record is stored
// before its column is built and goes when the window leaves for good. Hid instead keeps the
// record and leaves an away entry, which Shown uses up to rebuild the column. Handlers that remove
// a window call takeOut, then scrollToFocus, and clear the remaining traces last.
void Run::handle(const ShelfEvent::Start& e) {
    ShelfSet& set = state.sets[e.display];
    std::vector<ShelfWindow> windows = e.windows;
    // Columns follow the windows' order on screen from left to right; windows with equal x keep
    // the order of the event.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const ShelfWindow& a, const ShelfWindow& b) { return a.frame.x < b.frame.x; });
    for (const ShelfWindow& w : windows) {
        // Windows already on a shelf are skipped, so a second Start does not add them twice.
        if (state.shelfOf(w.key)) continue;
        state.info[w.key] = w;
        ShelfColumn column = newColumn(w, e.display, std::nullopt, false);
        Shelf& shelf = set.current();
        // Appended at the end, but never right of a right-pinned last column.
        const int at = insertionPosition(shelf, static_cast<int>(shelf.columns.size()));
        shelf.columns.insert(shelf.columns.begin() + at, std::move(column));
    }
    Shelf& shelf = set.current();
    const auto front = e.front ? shelf.locate(*e.front) : std::nullopt;
    // If the front window is in no column, the shelf starts at its first column.
    shelf.focus = front ? front->first : 0;
    shelf.offset = 0;
    if (front) scrollToFocus(e.display, set.active);
}

void Run::handle(const ShelfEvent::Stop& e) {
    auto it = state.sets.find(e.display);
    if (it == state.sets.end()) return;
    // Collected before the erase, which destroys the set that `it` refers to.
    const std::vector<int> keys = it->second.allKeys();
    state.sets.erase(it);
    for (int key : keys) {
        emit(ShelfEffect::Restore{key});
        state.info.erase(key);
    }
}

void Run::handle(const ShelfEvent::Opened& e) {
    ShelfSet* set = setRef(e.display);
    if (!set || state.paused || state.shelfOf(e.window.key)) return;
    state.info[e.window.key] = e.window;
    ShelfColumn column = newColumn(e.window, e.display, e.width, true);

    const Shelf& shelf = set->current();
    const int count = static_cast<int>(shelf.columns.size());
    int wished = count;
    const ShelfRule* rule = context.settings.rule(e.window.app);
    // An app's rule beats the general setting. Without a rule, besideFront turns focus 0 into
    // position 1; otherwise the window goes to the end. insertionPosition then keeps it between
    // pinned columns.
    if (rule && rule->opensAt) {
        wished = *rule->opensAt == ShelfRule::OpensAt::start ? 0 : count;
    } else if (context.settings.newWindows == ShelfSettings::NewWindowPlace::besideFront && count >= 1) {
        wished = shelf.focus + 1;
    }
    const int active = set->active;
    insertColumn(e.display, active, std::move(column), insertionPosition(shelf, wished), e.background);
    if (!e.background) emit(ShelfEffect::Raise{e.window.key});
    scrollToFocus(e.display, active);
}

void Run::handle(const ShelfEvent::Closed& e) {
    if (auto at = find(e.key)) {
        takeOut(at->display, at->shelf, at->column, at->row);
        scrollToFocus(at->display, at->shelf);
        forget(e.key);
        // `at` dates from before the removal, so this asks whether the closed window was in the
        // focused column. Only then is the window now in focus raised; an emptied shelf has none.
        if (at->isFocus) {
            if (auto front = shelfAt(at->display, at->shelf).focusedKey()) emit(ShelfEffect::Raise{*front});
        }
        return;
    }
    // A window in no column, such as a hidden one, still has a record and perhaps an away entry to
    // clear.
    forget(e.key);
}

void Run::handle(const ShelfEvent::Hid& e) {
    auto at = find(e.key);
    if (!at) return;
    // Read before takeOut, which may erase the column that holds the width.
    const ShelfWidth width = shelfAt(at->display, at->shelf).columns[static_cast<size_t>(at->column)].width;
    takeOut(at->display, at->shelf, at->column, at->row);
    scrollToFocus(at->display, at->shelf);
    if (Shelf* shelf = shelfRef(at->display, at->shelf)) shelf->away[e.key] = ShelfAway{at->column, width};
}

void Run::handle(const ShelfEvent::Shown& e) {
    auto where = state.shelfOf(e.key);
    if (!where) return;
    Shelf* shelf = shelfRef(where->first, where->second);
    if (!shelf) return;
    auto it = shelf->away.find(e.key);
    if (it == shelf->away.end()) return;
    // Copied because erasing the entry ends the life of what `it` points to.
    const ShelfAway away = it->second;
    shelf->away.erase(it);

    ShelfColumn column({e.key}, away.width);
    column.shares = {1.0};
    // The shelf may have shrunk meanwhile: a window hidden from column 3 returns at position 2 if
    // only two unpinned columns remain.
    const int at = insertionPosition(*shelf, away.index);
    shelf->columns.insert(shelf->columns.begin() + at, std::move(column));
    // The returning window does not take the focus.
    if (shelf->columns.size() >= 2 && shelf->focus >= at) shelf->focus += 1;
    scrollToFocus(where->first, where->second);
}

// Changes only the active shelf, the focus, the front row and the offset. Columns do not move, so
// SetWidth and ScaleWidth can go on using the position they found before calling this.
void Run::handle(const ShelfEvent::Focused& e) {
    auto at = find(e.key);
    if (!at) return;
    ShelfSet* set = setRef(at->display);
    set->active = at->shelf;
    Shelf& shelf = set->shelves[static_cast<size_t>(at->shelf)];
    shelf.focus = at->column;
    shelf.columns[static_cast<size_t>(at->column)].front = at->row;
    scrollToFocus(at->display, at->shelf);
}

// Takes the window off the shelf and asks for its restore. Unpin sends a note instead, and Drop
// asks for nothing.
void Run::handle(const ShelfEvent::Leave& e) {
    auto at = find(e.key);
    if (!at) return;
    takeOut(at->display, at->shelf, at->column, at->row);
    scrollToFocus(at->display, at->shelf);
    emit(ShelfEffect::Restore{e.key});
    forget(e.key);
}

void Run::handle(const ShelfEvent::Unpin& e) {
    auto at = find(e.key);
    if (!at) return;
    takeOut(at->display, at->shelf, at->column, at->row);
    scrollToFocus(at->display, at->shelf);
    forget(e.key);
    emit(ShelfEffect::Note{ShelfNote::OffShelf{}});
}

void Run::handle(const ShelfEvent::Drop& e) {
    auto at = find(e.key);
    if (!at) return;
    takeOut(at->display, at->shelf, at->column, at->row);
    scrollToFocus(at->display, at->shelf);
    forget(e.key);
}

} // namespace fenro
