/*
 * Derives what is drawn around the windows: the tab rows of stacks, the column indicator, and the
 * front and dimmed frames. Each query computes `placements()` afresh and joins it with the window
 * details in `state_`, so the results follow a glide or swipe and nothing is kept between calls. A
 * window counts as visible when it has a place that is not parked and has a frame.
 */
#include "fenro/controller/shelf/ShelfEngine.h"

#include "fenro/tiling/Stacks.h"

#include <algorithm>

namespace fenro {

std::vector<ShelfTabRow> ShelfEngine::tabRows() const {
    const auto places = placements();
    std::vector<ShelfTabRow> rows;
    if (places.empty()) return rows;
    for (const auto& [display, set] : state_.sets) {
        for (const ShelfColumn& column : set.current().columns) {
            if (column.mode != ShelfColumn::Mode::stacked || column.keys.size() < 2) continue;
            // The first window's frame places the row, whichever window of the stack is in front.
            const auto first = places.find(column.keys.front());
            if (first == places.end() || first->second.parked || !first->second.frame) continue;
            const wendrix::Rect f = *first->second.frame;
            std::vector<std::string> names;
            for (int key : column.keys) {
                const auto info = state_.info.find(key);
                names.push_back(info != state_.info.end() ? info->second.name : std::string());
            }
            const auto labels = Stacks::labels(names);
            ShelfTabRow row;
            row.id = column.keys.front();
            // The row ends where the window begins: were the height 24, a window at y 100 would
            // get a row from 76 to 100.
            row.frame = wendrix::Rect(f.x, f.y - ShelfTabRow::height, f.width, ShelfTabRow::height);
            for (std::size_t j = 0; j < column.keys.size(); ++j) {
                const int key = column.keys[j];
                const auto info = state_.info.find(key);
                // The key and its label share the index `j`; a missing label becomes an empty
                // string instead of a read past the end.
                row.items.push_back({key, j < labels.size() ? labels[j] : std::string(),
                                     info != state_.info.end() ? info->second.app : std::nullopt,
                                     static_cast<int>(j) == column.front});
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

ShelfEngine::IndicatorItem ShelfEngine::indicatorItem(const ShelfColumn& column) const {
    IndicatorItem item;
    item.id = column.keys.empty() ? 0 : column.keys.front();
    item.count = static_cast<int>(column.keys.size());
    // An empty column keeps id 0 and count 0, and must leave before `frontKey` is asked for a
    // window.
    if (column.keys.empty()) return item;
    if (const auto info = state_.info.find(column.frontKey()); info != state_.info.end()) {
        item.app = info->second.app;
        item.name = info->second.name;
    }
    return item;
}

ShelfEngine::Indicator ShelfEngine::indicatorState(const std::string& display) const {
    const auto set = state_.sets.find(display);
    if (set == state_.sets.end()) return {};
    const Shelf& shelf = set->second.current();
    const auto places = placements();
    Indicator out;
    for (std::size_t c = 0; c < shelf.columns.size(); ++c) {
        const ShelfColumn& column = shelf.columns[c];
        out.items.push_back(indicatorItem(column));
        // One visible window is enough for its column to count as on screen.
        const bool onScreen = std::any_of(column.keys.begin(), column.keys.end(), [&](int key) {
            const auto place = places.find(key);
            return place != places.end() && !place->second.parked && place->second.frame;
        });
        if (!onScreen) continue;
        const int i = static_cast<int>(c);
        // The range runs from the first to the last column on screen, both included: with columns
        // 1 and 2 visible it starts as {1, 1} and grows to {1, 2}.
        if (!out.inView) out.inView = std::pair{i, i};
        else out.inView->second = i;
    }
    // Focus stays unset on an empty shelf, where no index would be valid.
    if (!shelf.columns.empty()) out.focus = shelf.focus;
    return out;
}

ShelfEngine::LookTargets ShelfEngine::lookTargets() const {
    const auto places = placements();
    auto visible = [&](int key) {
        const auto place = places.find(key);
        return place != places.end() && !place->second.parked && place->second.frame;
    };
    // At most one window is in front over all displays: the first set whose focused window is
    // visible supplies it. If none does, `front` stays empty and the visible windows go to `dims`.
    std::optional<int> front;
    for (const auto& [display, set] : state_.sets) {
        const auto key = set.current().focusedKey();
        if (key && visible(*key)) {
            front = key;
            break;
        }
    }
    LookTargets out;
    for (const auto& [key, place] : places) {
        if (place.parked || !place.frame) continue;
        // A window being dragged is in neither list, as its frame here is its place on the shelf
        // and not where the user holds it.
        if (dragging && dragging->first == key) continue;
        if (front && key == *front) out.front = std::pair{key, *place.frame};
        else out.dims.emplace_back(key, *place.frame);
    }
    return out;
}

} // namespace fenro
