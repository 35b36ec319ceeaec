/*
 * Turns a live shelf into a plan that names apps instead of window keys, and fits a plan onto the
 * windows at hand. fromShelf stores each column's width as a share, so the plan can be applied to
 * another area width. arrange matches by app, using each window at most once, and reports the
 * names it found no window for. Windows the plan does not claim still get columns of their own.
 */
#include "fenro/shelf/ShelfPlans.h"

#include <algorithm>

namespace fenro {

namespace {
double heldShare(double share) { return std::clamp(share, 0.1, 1.0); }

ShelfColumn columnOf(std::vector<int> keys, ShelfWidth width, ShelfColumn::Mode mode) {
    ShelfColumn column(std::move(keys), width, mode);
    column.shares.assign(column.keys.size(), 1.0 / static_cast<double>(column.keys.size()));
    return column;
}
} // namespace

ShelfPlan ShelfPlans::fromShelf(const std::vector<ShelfColumn>& columns, const std::map<int, ShelfWindow>& windows,
                                double areaWidth, double gap) {
    std::vector<ShelfPlan::Column> planned;
    for (const ShelfColumn& c : columns) {
        ShelfPlan::Column p;
        for (int key : c.keys) {
            auto it = windows.find(key);
            // Both lists grow for each key, with empty strings where nothing is known, so one
            // index means the same window in both. arrange depends on that pairing.
            p.apps.push_back(it != windows.end() && it->second.app ? *it->second.app : std::string());
            p.names.push_back(it != windows.end() ? it->second.name : std::string());
        }
        if (c.width.isShare()) {
            p.share = c.width.value;
        } else {
            const double whole = areaWidth + gap;
            // Undoes the width formula of the layout: 495 points with gap 10 in an area of 1000 is
            // 505 / 1010, or 0.5. The first case avoids dividing by a tiny or zero width.
            p.share = heldShare(whole <= 1 ? c.width.value + gap : (c.width.value + gap) / whole);
        }
        p.stacked = c.mode == ShelfColumn::Mode::stacked;
        p.pin = c.pin;
        planned.push_back(std::move(p));
    }
    return ShelfPlan::make(std::move(planned), std::nullopt, false);
}

ShelfPlans::Arranged ShelfPlans::arrange(const std::vector<ShelfPlan::Column>& planned,
                                         const std::vector<Offered>& windows) {
    std::vector<Offered> free = windows;
    Arranged out;
    std::optional<ShelfColumn> left;
    std::optional<ShelfColumn> right;
    std::vector<ShelfColumn> middle;

    for (const ShelfPlan::Column& p : planned) {
        std::vector<int> keys;
        // Stops at the shorter list, so a plan with uneven lists cannot be read past an end.
        const size_t reach = std::min(p.apps.size(), p.names.size());
        for (size_t i = 0; i < reach; ++i) {
            // The first free window in the offered order wins, and erasing it lets a second entry
            // for the same app take a different window.
            auto it = std::find_if(free.begin(), free.end(),
                                   [&](const Offered& w) { return w.second && *w.second == p.apps[i]; });
            if (it != free.end()) {
                keys.push_back(it->first);
                free.erase(it);
            } else if (std::find(out.missing.begin(), out.missing.end(), p.names[i]) == out.missing.end()) {
                out.missing.push_back(p.names[i]);
            }
        }
        // A planned column without any window disappears and leaves its pin side free for a later
        // column.
        if (keys.empty()) continue;
        ShelfColumn column = columnOf(std::move(keys), ShelfWidth::share(heldShare(p.share)),
                                      p.stacked ? ShelfColumn::Mode::stacked : ShelfColumn::Mode::split);
        if (p.pin == ShelfPin::left && !left) {
            column.pin = ShelfPin::left;
            left = std::move(column);
        } else if (p.pin == ShelfPin::right && !right) {
            column.pin = ShelfPin::right;
            right = std::move(column);
        } else {
            // A second column pinned to a taken side keeps its windows, unpinned, in plan order.
            middle.push_back(std::move(column));
        }
    }

    if (left) out.columns.push_back(std::move(*left));
    for (ShelfColumn& c : middle) out.columns.push_back(std::move(c));
    // Unclaimed windows stand alone at half width, after the plan's unpinned columns but before
    // the right pin, which has to stay last.
    for (const Offered& w : free) out.columns.push_back(columnOf({w.first}, ShelfWidth::share(0.5), ShelfColumn::Mode::split));
    if (right) out.columns.push_back(std::move(*right));
    return out;
}

} // namespace fenro
