// The helpers every event's handling shares.

#include "fenro/shelf/ShelfReducer.h"

#include "fenro/shelf/ShelfLayout.h"
#include "fenro/shelf/ShelfRules.h"

#include <algorithm>

namespace fenro {

using Run = ShelfReducer::Run;

// Finds windows and shelves in the state, takes windows out of columns, builds and places new
// columns, and keeps the scroll offset in step with the focus. Handlers typically call find first,
// then change columns through takeOut or an insertion, and call scrollToFocus last. The position
// from find is a snapshot of indexes, so it no longer holds once columns are removed or inserted
// before it. setRef and shelfRef give pointers into the state for changing it, while shelfAt gives
// a copy for reading.
std::optional<Run::At> Run::find(int key) const {
    for (const auto& [display, set] : state.sets) {
        for (size_t i = 0; i < set.shelves.size(); ++i) {
            const Shelf& shelf = set.shelves[i];
            if (auto at = shelf.locate(key)) {
                const int index = static_cast<int>(i);
                // isFocus speaks of the column, not the row: a window behind the front one of the
                // focused column counts too.
                return At{display, index, at->first, at->second, index == set.active && at->first == shelf.focus};
            }
        }
    }
    return std::nullopt;
}

// Looks up without creating, so an event for a display with no set yields null instead of an empty
// set.
ShelfSet* Run::setRef(const std::string& display) {
    auto it = state.sets.find(display);
    return it == state.sets.end() ? nullptr : &it->second;
}

Shelf* Run::shelfRef(const std::string& display, int shelf) {
    ShelfSet* set = setRef(display);
    if (!set || shelf < 0 || shelf >= static_cast<int>(set->shelves.size())) return nullptr;
    return &set->shelves[static_cast<size_t>(shelf)];
}

// An unknown display or index gives an empty shelf, so a caller can ask for its focused key
// without a null check.
Shelf Run::shelfAt(const std::string& display, int shelf) const {
    auto it = state.sets.find(display);
    if (it == state.sets.end() || shelf < 0 || shelf >= static_cast<int>(it->second.shelves.size())) return Shelf();
    return it->second.shelves[static_cast<size_t>(shelf)];
}

// Clears the record and the floating and away entries on every shelf, but not the columns. A
// window still in a column must go through takeOut first.
void Run::forget(int key) {
    state.info.erase(key);
    for (auto& [display, set] : state.sets) {
        for (Shelf& shelf : set.shelves) {
            std::erase(shelf.floating, key);
            shelf.away.erase(key);
        }
    }
}

// Removes one row. The rows left share the height equally, so a column going from three to two
// gets 0.5 each, and an emptied column is erased, so no column stays without keys. Indexes out of
// range change nothing.
void Run::takeOut(const std::string& display, int shelfIndex, int column, int row) {
    Shelf* shelf = shelfRef(display, shelfIndex);
    if (!shelf || column < 0 || column >= static_cast<int>(shelf->columns.size())) return;
    ShelfColumn& c = shelf->columns[static_cast<size_t>(column)];
    if (row < 0 || row >= static_cast<int>(c.keys.size())) return;
    c.keys.erase(c.keys.begin() + row);
    if (!c.keys.empty()) {
        const size_t n = c.keys.size();
        c.shares.assign(n, 1.0 / static_cast<double>(n));
        c.front = std::min(static_cast<int>(n) - 1, c.front);
    } else {
        shelf->columns.erase(shelf->columns.begin() + column);
        // With focus 2, removing column 1 gives focus 1, still the same column. Removing column 2
        // itself moves the focus to its left neighbour, and removing a focused column 0 leaves 0,
        // now the next column.
        if (column < shelf->focus || (column == shelf->focus && shelf->focus > 0)) shelf->focus -= 1;
    }
    const int count = static_cast<int>(shelf->columns.size());
    shelf->focus = count >= 2 ? std::clamp(shelf->focus, 0, count - 1) : 0;
}

wendrix::Rect Run::insetArea(const std::string& display) const {
    return context.area(display).insetBy(context.gap, context.gap);
}

double Run::scrollWidth(const std::string& display, const Shelf& shelf) const {
    return ShelfLayout::scrollArea(shelf.columns, context.area(display), context.gap).width;
}

double Run::columnPoints(const ShelfColumn& column, double areaWidth) const {
    return ShelfLayout::width(column.width, areaWidth, context.gap);
}

// The width comes from the caller, else from the app's rule, else from the settings. A window
// whose minimum does not fit gets the needed width in points instead, and `note` decides whether
// the user is told.
ShelfColumn Run::newColumn(const ShelfWindow& window, const std::string& display, std::optional<ShelfWidth> width,
                           bool note) {
    if (!width) {
        Fraction f = context.settings.startWidth;
        if (const ShelfRule* rule = context.settings.rule(window.app); rule && rule->width) f = *rule->width;
        width = ShelfWidth::share(value(f));
    }
    ShelfColumn column({window.key}, *width);
    column.shares = {1.0};

    const ShelfSet* set = nullptr;
    if (auto it = state.sets.find(display); it != state.sets.end()) set = &it->second;
    // Measured on the active shelf as it is before the new column joins it.
    const double w = scrollWidth(display, set ? set->current() : Shelf());
    const double points = ShelfLayout::width(*width, w, context.gap);
    const auto minimum = window.minSize ? std::optional(window.minSize->width) : std::nullopt;
    if (auto [narrow, needed] = ShelfRules::tooNarrow(minimum, points); narrow) {
        column.width = ShelfWidth::points(needed);
        if (note) emit(ShelfEffect::Note{ShelfNote::TooNarrow{window.name, needed}});
    }
    return column;
}

// Keeps new columns between the pinned ends. With four columns pinned at both ends, lo is 1 and hi
// is 3, so a wish of 0 becomes 1 and a wish of 9 becomes 3.
int Run::insertionPosition(const Shelf& shelf, int wished) {
    const int count = static_cast<int>(shelf.columns.size());
    const int lo = count > 0 && shelf.columns.front().pin == ShelfPin::left ? 1 : 0;
    const int hi = count > 0 && shelf.columns.back().pin == ShelfPin::right && count > lo ? count - 1 : count;
    return std::min(std::max(lo, hi), std::max(lo, wished));
}

void Run::insertColumn(const std::string& display, int shelfIndex, ShelfColumn column, int position, bool background) {
    Shelf* shelf = shelfRef(display, shelfIndex);
    if (!shelf) return;
    const bool hadColumns = !shelf->columns.empty();
    position = std::clamp(position, 0, static_cast<int>(shelf->columns.size()));
    shelf->columns.insert(shelf->columns.begin() + position, std::move(column));
    if (background && hadColumns) {
        // A background column must not take the focus, so the index follows its column: inserting
        // at 1 with focus 1 gives 2. On an empty shelf even a background column is focused, as
        // there is nothing else.
        if (shelf->focus >= position) shelf->focus += 1;
    } else {
        shelf->focus = position;
    }
}

void Run::scrollToFocus(const std::string& display, int shelfIndex) {
    Shelf* shelf = shelfRef(display, shelfIndex);
    if (!shelf) return;
    // An empty shelf also has focus 0, so the index must be checked before it is used.
    if (shelf->focus < 0 || shelf->focus >= static_cast<int>(shelf->columns.size())) {
        shelf->focus = 0;
        shelf->offset = 0;
        return;
    }
    const double w = scrollWidth(display, *shelf);
    const double wanted = ShelfLayout::revealOffset(*shelf, shelf->focus, w, context.gap);
    const auto spans = ShelfLayout::spans(shelf->columns, w, context.gap);
    if (spans.empty()) {
        shelf->offset = wanted;
        return;
    }
    const double end = spans.back().x + spans.back().width;
    // Caps the offset so the view does not run past the last column. Columns ending at 1500 in a
    // width of 1000 allow at most 500; ending at 800, at most 0.
    shelf->offset = std::min(wanted, std::max(0.0, end - w));
}

bool Run::fits(const std::vector<int>& keys, double height) const {
    std::vector<std::optional<double>> minimums;
    minimums.reserve(keys.size());
    for (int k : keys) {
        auto it = state.info.find(k);
        // Unknown minimums are passed as empty entries, so there is one entry per key and the row
        // count stays right.
        minimums.push_back(it != state.info.end() && it->second.minSize ? std::optional(it->second.minSize->height)
                                                                          : std::nullopt);
    }
    return ShelfRules::fitsEqually(minimums, height, context.gap);
}

} // namespace fenro
