#pragma once

#include "fenro/controller/shelf/ShelfEngine.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace fenro {

// What one display's indicator strip shows: an item per column of its shown shelf, the columns on
// screen and the focused column. Each setter tells the observer only when its value changed, so an
// unchanged shelf redraws nothing. Main thread.
class ShelfIndicatorState {
public:
    using Range = std::optional<std::pair<int, int>>;

    const std::vector<ShelfEngine::IndicatorItem>& items() const { return items_; }
    const Range& inView() const { return inView_; }
    const std::optional<int>& focus() const { return focus_; }

    void setItems(std::vector<ShelfEngine::IndicatorItem> items) { set(items_, std::move(items)); }
    void setInView(Range inView) { set(inView_, std::move(inView)); }
    void setFocus(std::optional<int> focus) { set(focus_, focus); }

    // One observer (the strip's view).
    void observe(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    template <class T>
    void set(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        if (changed_) changed_();
    }

    std::vector<ShelfEngine::IndicatorItem> items_;
    Range inView_;
    std::optional<int> focus_;
    std::function<void()> changed_;
};

} // namespace fenro
