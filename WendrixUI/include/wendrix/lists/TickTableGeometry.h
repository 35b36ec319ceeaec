#pragma once

#include <utility>
#include <vector>

namespace wendrix {

// Where a tick table's rows lie, one under the other: all of one fixed height, or each of its own
// (a negative or not-a-number height counts as 0). Scrolling is the distance from the top of the
// first row to the top of the view.
class TickTableGeometry {
public:
    TickTableGeometry() = default;
    static TickTableGeometry fixed(double rowHeight, long count);
    static TickTableGeometry varying(const std::vector<double>& heights);

    long count() const { return count_; }
    bool isFixed() const { return fixed_; }
    // A fixed table's rows change in number only; a varying table keeps its first rows' heights,
    // drops the rest and takes `added` for new rows.
    void setCount(long count, const std::vector<double>& added = {});

    double contentHeight() const;
    double top(long row) const;
    double height(long row) const;
    // The row at `y` from the top of the first row, or -1 outside every row.
    long rowAt(double y) const;
    // The rows that `viewHeight` points from `scroll` on show, wholly or in part: first and past
    // the last.
    std::pair<long, long> visible(double scroll, double viewHeight) const;
    // The least change of `scroll` that shows `row` whole (its top when it is taller than the view).
    double scrollToShow(long row, double scroll, double viewHeight) const;
    // `scroll` kept between the top and the end of the rows.
    double clampScroll(double scroll, double viewHeight) const;

private:
    bool fixed_ = true;
    double rowHeight_ = 0;
    long count_ = 0;
    // Varying heights: the top of every row and, last, the content height.
    std::vector<double> tops_{0};
};

} // namespace wendrix
