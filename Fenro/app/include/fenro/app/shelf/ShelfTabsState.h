#pragma once

#include "fenro/controller/shelf/ShelfTabRow.h"

#include <functional>
#include <utility>
#include <vector>

namespace fenro {

// What one column's tab strip shows: its windows' tabs. The strip's owner publishes them on every
// pass; the strip's view observes them. Main thread.
class ShelfTabsState {
public:
    const std::vector<ShelfTabRow::Item>& items() const { return items_; }
    // Tells the observer every time, without comparing.
    void setItems(std::vector<ShelfTabRow::Item> items) {
        items_ = std::move(items);
        if (changed_) changed_();
    }
    // One observer (the strip's view).
    void observe(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    std::vector<ShelfTabRow::Item> items_;
    std::function<void()> changed_;
};

} // namespace fenro
