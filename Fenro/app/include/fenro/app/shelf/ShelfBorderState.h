#pragma once

#include <functional>
#include <utility>

namespace fenro {

// The front-window border's width in points; the border's view observes it. Main thread.
class ShelfBorderState {
public:
    double width() const { return width_; }
    void setWidth(double width) {
        if (width == width_) return;
        width_ = width;
        if (changed_) changed_();
    }
    void observe(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    double width_ = 2;
    std::function<void()> changed_;
};

} // namespace fenro
