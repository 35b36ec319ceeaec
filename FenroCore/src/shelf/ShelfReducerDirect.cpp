// The user handling the shelf directly: swiping it, letting a flick settle, dropping a dragged
// window, reordering columns in the map, and a saved plan laying the shelf out.

#include "fenro/shelf/ShelfReducer.h"

#include "fenro/shelf/ShelfLayout.h"
#include "fenro/shelf/ShelfPlans.h"

#include <algorithm>
#include <cmath>

namespace fenro {

using Run = ShelfReducer::Run;

// Applies what the user does by hand to the active shelf of a display. Scrolled stores only the
// offset, and Settle later turns that offset and the flick's speed into a focused column and a
// resting offset. Dropped, Reorder and Arrange change the columns first, then set the focus, and
// call scrollToFocus last because it computes the offset from both. Input that names no valid
// target leaves the state unchanged.
void Run::handle(const ShelfEvent::Scrolled& e) {
    ShelfSet* set = setRef(e.display);
    if (!set || !std::isfinite(e.offset)) return;
    set->current().offset = e.offset;
}

void Run::handle(const ShelfEvent::Settle& e) {
    ShelfSet* set = setRef(e.display);
    if (!set) return;
    Shelf& shelf = set->current();
    // A speed that is not finite counts as 0, so the shelf still settles from its present offset.
    const double velocity = std::isfinite(e.velocity) ? e.velocity : 0;
    const auto [column, offset] =
        ShelfLayout::settle(shelf, shelf.offset, velocity, scrollWidth(e.display, shelf), context.gap);
    shelf.focus = column;
    shelf.offset = offset;
    if (auto key = shelf.focusedKey()) emit(ShelfEffect::Raise{*key});
}

void Run::handle(const ShelfEvent::Dropped& e) {
    auto at = find(e.key);
    if (!at) return;
    ShelfSet* set = setRef(at->display);
    if (at->shelf != set->active) return;
    const std::string display = at->display;
    const int active = at->shelf;
    const ShelfColumn& own = set->current().columns[static_cast<size_t>(at->column)];
    // Taken before takeOut, which erases the column when this was its last window and would leave
    // `own` dangling.
    const bool alone = own.keys.size() == 1;
    const ShelfWidth width = own.width;
    const bool into = e.drop.kind == ShelfLayout::Drop::Kind::into;
    int b = e.drop.column;
    if (into && b == at->column) return;
    // For a lone window, the gaps on either side of its column are where it already stands. From
    // column 2, gaps 2 and 3 both change nothing.
    if (!into && alone && (b == at->column || b == at->column + 1)) return;

    // Drop positions count the window's own column, which is about to vanish. With columns A B C,
    // dropping A in gap 2 gives b = 1, and inserting there after the removal yields B A C.
    if (alone && at->column < b) b -= 1;
    // A slot that names no column once the window's own column is gone is no drop.
    const int remaining = static_cast<int>(set->current().columns.size()) - (alone ? 1 : 0);
    // A gap may equal the number of remaining columns, meaning the far end, but `into` needs a
    // column that exists. Checked before takeOut, so a refused drop loses no window.
    if (b < 0 || (into ? b >= remaining : b > remaining)) return;

    takeOut(display, active, at->column, at->row);
    scrollToFocus(display, active);
    Shelf& shelf = *shelfRef(display, active);
    int position = b;
    if (into) {
        ShelfColumn& target = shelf.columns[static_cast<size_t>(b)];
        std::vector<int> keys = target.keys;
        keys.push_back(e.key);
        const int most = context.settings.mostInColumn;
        const bool full = static_cast<int>(target.keys.size()) >= most;
        // The window joins the column only if there is room by count and by height. All rows then
        // get equal shares, and the new one, last in the list, becomes the front.
        if (!full && fits(keys, insetArea(display).height)) {
            target.keys = std::move(keys);
            target.shares.assign(target.keys.size(), 1.0 / static_cast<double>(target.keys.size()));
            target.front = static_cast<int>(target.keys.size()) - 1;
            shelf.focus = b;
            scrollToFocus(display, active);
            emit(ShelfEffect::Raise{e.key});
            return;
        }
        if (full) {
            emit(ShelfEffect::Note{ShelfNote::MostInColumn{most}});
        } else {
            auto it = state.info.find(e.key);
            emit(ShelfEffect::Note{ShelfNote::TooShort{it == state.info.end() ? std::string() : it->second.name}});
        }
        // A refused window still needs a place, as it has already been taken out: it gets its own
        // column just right of the target.
        position = b + 1;
    }
    ShelfColumn column({e.key}, width);
    column.shares = {1.0};
    position = insertionPosition(shelf, position);
    shelf.columns.insert(shelf.columns.begin() + position, std::move(column));
    shelf.focus = position;
    scrollToFocus(display, active);
    emit(ShelfEffect::Raise{e.key});
}

void Run::handle(const ShelfEvent::Reorder& e) {
    ShelfSet* set = setRef(e.display);
    if (!set) return;
    Shelf& shelf = set->current();
    const int count = static_cast<int>(shelf.columns.size());
    if (e.from < 0 || e.from >= count || e.to < 0 || e.to >= count || e.from == e.to) return;
    if (shelf.columns[static_cast<size_t>(e.from)].pin || shelf.columns[static_cast<size_t>(e.to)].pin) return;
    // The focus is an index, so the focused key is remembered and looked up again after the move.
    const auto focusedKey = shelf.focusedKey();
    ShelfColumn moved = std::move(shelf.columns[static_cast<size_t>(e.from)]);
    shelf.columns.erase(shelf.columns.begin() + e.from);
    // `to` is the final index, not a gap. Moving 0 to 2 in A B C D leaves B C D, then gives B C A
    // D.
    shelf.columns.insert(shelf.columns.begin() + e.to, std::move(moved));
    if (focusedKey) {
        if (auto at = shelf.locate(*focusedKey)) shelf.focus = at->first;
    }
    scrollToFocus(e.display, set->active);
}

void Run::handle(const ShelfEvent::Arrange& e) {
    ShelfSet* set = setRef(e.display);
    if (!set || state.paused) return;
    Shelf& shelf = set->current();
    std::vector<ShelfPlans::Offered> offered;
    for (int key : shelf.keys()) {
        auto it = state.info.find(key);
        offered.emplace_back(key, it == state.info.end() ? std::nullopt : it->second.app);
    }
    shelf.columns = ShelfPlans::apply(e.plan, offered).columns;
    shelf.focus = 0;
    shelf.offset = 0;
    scrollToFocus(e.display, set->active);
}

} // namespace fenro
