/*
 * Maps rows of a vertical list to offsets and back, for hit testing, finding the rows in view and
 * scrolling. Equal rows are computed from one height. Varying rows use `tops_`, running sums with
 * one more entry than there are rows, so the last entry is the content height and neighbouring
 * entries differ by a row's height. Heights that are not finite and positive count as 0.
 */
#include "wendrix/lists/TickTableGeometry.h"

#include <algorithm>
#include <cmath>

namespace wendrix {

namespace {
double sane(double height) { return std::isfinite(height) && height > 0 ? height : 0; }
} // namespace

TickTableGeometry TickTableGeometry::fixed(double rowHeight, long count) {
    TickTableGeometry g;
    g.fixed_ = true;
    g.rowHeight_ = sane(rowHeight);
    g.count_ = std::max(0L, count);
    return g;
}

TickTableGeometry TickTableGeometry::varying(const std::vector<double>& heights) {
    TickTableGeometry g;
    g.fixed_ = false;
    // Leaves `tops_` holding a single 0, which the next call needs because it adds each height to
    // `tops_.back()`.
    g.setCount(0);
    g.setCount(long(heights.size()), heights);
    return g;
}

void TickTableGeometry::setCount(long count, const std::vector<double>& added) {
    count = std::max(0L, count);
    if (fixed_) {
        count_ = count;
        return;
    }
    // Rows that stay keep their tops; `added` describes only the rows after them, and any it does
    // not cover get height 0.
    tops_.resize(std::size_t(std::min(count, count_)) + 1);
    for (long row = long(tops_.size()) - 1, i = 0; row < count; ++row, ++i)
        tops_.push_back(tops_.back() + (std::size_t(i) < added.size() ? sane(added[std::size_t(i)]) : 0));
    count_ = count;
}

double TickTableGeometry::contentHeight() const { return fixed_ ? rowHeight_ * double(count_) : tops_.back(); }

double TickTableGeometry::top(long row) const {
    row = std::clamp(row, 0L, count_);
    return fixed_ ? rowHeight_ * double(row) : tops_[std::size_t(row)];
}

double TickTableGeometry::height(long row) const {
    if (row < 0 || row >= count_) return 0;
    return fixed_ ? rowHeight_ : tops_[std::size_t(row) + 1] - tops_[std::size_t(row)];
}

long TickTableGeometry::rowAt(double y) const {
    // The negated test also turns away NaN, and with no content every `y` ends here, before the
    // division by a zero row height.
    if (!(y >= 0) || y >= contentHeight()) return -1;
    if (fixed_) return std::min(count_ - 1, long(y / rowHeight_));
    // The last row whose top is at or above y (rows of no height are never hit).
    const auto after = std::upper_bound(tops_.begin(), tops_.end(), y);
    // With heights 20, 0, 30 the tops are 0, 20, 20, 50, so y = 20 gives row 2.
    return long(after - tops_.begin()) - 1;
}

std::pair<long, long> TickTableGeometry::visible(double scroll, double viewHeight) const {
    if (count_ == 0 || !(viewHeight > 0)) return {0, 0};
    const double from = std::max(0.0, scroll);
    const double to = scroll + viewHeight;
    if (from >= contentHeight() || to <= 0) return {0, 0};
    const long first = std::max(0L, rowAt(from));
    long end;
    if (fixed_) {
        // The end is exclusive: 20-point rows scrolled to 30 in a 40-point view reach 70, giving
        // {1, 4} when enough rows exist.
        end = rowHeight_ > 0 ? long(std::ceil(to / rowHeight_)) : count_;
    } else {
        end = long(std::lower_bound(tops_.begin(), tops_.end(), to) - tops_.begin());
    }
    return {first, std::clamp(end, first, count_)};
}

double TickTableGeometry::scrollToShow(long row, double scroll, double viewHeight) const {
    if (row < 0 || row >= count_) return scroll;
    const double rowTop = top(row);
    const double rowBottom = rowTop + height(row);
    // A row taller than the view is aligned by its top, since it cannot fit whole.
    if (rowTop < scroll || rowBottom - rowTop > viewHeight) return clampScroll(rowTop, viewHeight);
    if (rowBottom > scroll + viewHeight) return clampScroll(rowBottom - viewHeight, viewHeight);
    return scroll;
}

double TickTableGeometry::clampScroll(double scroll, double viewHeight) const {
    const double most = std::max(0.0, contentHeight() - std::max(0.0, viewHeight));
    return std::clamp(std::isfinite(scroll) ? scroll : 0.0, 0.0, most);
}

} // namespace wendrix
