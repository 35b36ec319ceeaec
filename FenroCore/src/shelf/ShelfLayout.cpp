/*
 * Computes where a shelf's columns and windows go within a display's area, and which scroll
 * offsets bring columns into view. Pinned columns are cut from the inset area first, and what
 * remains is the scroll area. Unpinned columns are laid on a strip starting at 0, and the shelf's
 * offset is subtracted to place them on the display. Nothing is stored between calls, so a caller
 * passing a scroll width must take it from the scroll area of the same columns and gap, or offsets
 * and frames disagree.
 */
#include "fenro/shelf/ShelfLayout.h"

#include <wendrix/geometry/Rounding.h>

#include <algorithm>
#include <cmath>

namespace fenro {

using wendrix::Rect;
using wendrix::roundHalfAway;

namespace {

// Room above a stack, where the stack's tabs show.
constexpr double stackStrip = 28;
// Tolerance when deciding whether a column is cut by the scroll area's edge.
constexpr double edgeTolerance = 0.5;

Rect inset(Rect area, double gap) { return area.insetBy(gap, gap); }

// The pointer leads into `spans` and lives no longer than that vector. A pinned or out-of-range
// column gives null, as neither has a span.
const ShelfLayout::Span* spanOf(const std::vector<ShelfLayout::Span>& spans, int column) {
    for (const auto& s : spans)
        if (s.column == column) return &s;
    return nullptr;
}

} // namespace

double ShelfLayout::width(ShelfWidth w, double areaWidth, double gap) {
    // The gap is added before taking the share and removed after, so shares fill the area exactly.
    // With area 1000 and gap 10, a share of 0.5 gives 495, and 495 + 10 + 495 is 1000.
    const double x = w.isPoints() ? w.value : w.value * (areaWidth + gap) - gap;
    // The area's width is applied last, so it wins over a larger wanted width. The result is at
    // least 1 even for an area of no width.
    return std::min(std::max(areaWidth, 1.0), std::max(roundHalfAway(x), 1.0));
}

Rect ShelfLayout::scrollArea(const std::vector<ShelfColumn>& columns, Rect area, double gap) {
    const Rect a = inset(area, gap);
    double left = a.minX();
    double right = a.maxX();
    for (const ShelfColumn& c : columns) {
        if (!c.pin) continue;
        // Resolved against the whole inset width, not what earlier pins left over. shelfPlaces
        // does the same, so pinned frames and the scroll area's edges meet.
        const double t = width(c.width, a.width, gap);
        if (*c.pin == ShelfPin::left)
            left += t + gap;
        else
            right -= t + gap;
    }
    return {left, a.y, right - left, a.height};
}

std::vector<ShelfLayout::Span> ShelfLayout::spans(const std::vector<ShelfColumn>& columns, double scrollWidth,
                                                  double gap) {
    std::vector<Span> out;
    out.reserve(columns.size());
    double x = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        // Skipped columns still count in the index, so a span's column number refers to the full
        // column list, not to its place among the spans.
        if (columns[i].pin) continue;
        const double w = width(columns[i].width, scrollWidth, gap);
        out.push_back({static_cast<int>(i), x, w});
        x += w + gap;
    }
    return out;
}

std::vector<Rect> ShelfLayout::rows(const ShelfColumn& column, Rect r, bool keepHeights, const Heights& knownHeights,
                                    double gap) {
    const size_t n = column.keys.size();
    std::vector<Rect> out;
    out.reserve(n);
    // A lone window gets no tab strip even in a stacked column. A known height can only make it
    // shorter than the column, not taller.
    if (n == 1) {
        Rect f = r;
        if (keepHeights) {
            auto it = knownHeights.find(column.keys[0]);
            if (it != knownHeights.end()) f.height = std::min(r.height, it->second);
        }
        out.push_back(f);
        return out;
    }
    if (column.mode == ShelfColumn::Mode::stacked) {
        const Rect f{r.x, r.y + stackStrip, r.width, std::max(1.0, r.height - stackStrip)};
        out.assign(n, f);
        return out;
    }
    // One extra gap lets each row own its share minus a gap. Height 810, gap 10 and two equal
    // shares give 820, tops at 0 and 410, and rows of 400.
    const double m = r.height + gap;
    double above = 0;
    for (size_t j = 0; j < n; ++j) {
        const double share = j < column.shares.size() ? column.shares[j] : 1.0 / static_cast<double>(n);
        // Edges are rounded from the running sum instead of rounding each height, so errors do not
        // add up. The last row ends at the full height and takes up the remainder.
        const double top = roundHalfAway(m * above);
        const double bottom = j + 1 == n ? m : roundHalfAway(m * (above + share));
        out.push_back({r.x, r.y + top, r.width, std::max(1.0, bottom - top - gap)});
        above += share;
    }
    return out;
}

ShelfLayout::Places ShelfLayout::shelfPlaces(const Shelf& shelf, bool keepHeights, const Heights& knownHeights,
                                             Peek peek, Rect area, double gap) {
    Places out;
    const Rect a = inset(area, gap);
    // Relies on rows returning one frame per key, in key order.
    auto place = [&](const ShelfColumn& c, Rect r) {
        const auto frames = rows(c, r, keepHeights, knownHeights, gap);
        for (size_t j = 0; j < c.keys.size(); ++j) out.insert_or_assign(c.keys[j], Place::visible(frames[j]));
    };
    for (const ShelfColumn& c : shelf.columns) {
        if (!c.pin) continue;
        const double t = width(c.width, a.width, gap);
        const double x = *c.pin == ShelfPin::left ? a.minX() : a.maxX() - t;
        place(c, {x, a.y, t, a.height});
    }
    const Rect s = scrollArea(shelf.columns, area, gap);
    for (const Span& span : spans(shelf.columns, s.width, gap)) {
        const ShelfColumn& c = shelf.columns[static_cast<size_t>(span.column)];
        const Rect r{s.minX() + span.x - shelf.offset, s.y, span.width, s.height};
        // A column is parked when it lies outside the scroll area, or when it is cut on a side
        // where peeking is off. In an area from 0 to 1000, a column from -100 to 395 shows only
        // with peek.left.
        const bool parked = r.maxX() <= s.minX() + edgeTolerance || r.minX() >= s.maxX() - edgeTolerance ||
                            (r.minX() < s.minX() - edgeTolerance && !peek.left) ||
                            (r.maxX() > s.maxX() + edgeTolerance && !peek.right);
        if (parked) {
            for (int k : c.keys) out.insert_or_assign(k, Place::parked());
        } else {
            place(c, r);
        }
    }
    return out;
}

ShelfLayout::Places ShelfLayout::places(const std::vector<Shelf>& shelves, int active, bool keepHeights,
                                        const Heights& knownHeights, Peek peek, Rect area, double gap) {
    Places out;
    // Hidden shelves go first so that a key also found on the active shelf ends with its active
    // place. Floating and away keys get no entry here.
    for (size_t i = 0; i < shelves.size(); ++i) {
        if (static_cast<int>(i) == active) continue;
        for (const ShelfColumn& c : shelves[i].columns)
            for (int k : c.keys) out.insert_or_assign(k, Place::parked());
    }
    if (active >= 0 && active < static_cast<int>(shelves.size())) {
        for (auto& [k, p] : shelfPlaces(shelves[static_cast<size_t>(active)], keepHeights, knownHeights, peek, area, gap))
            out.insert_or_assign(k, p);
    }
    return out;
}

std::optional<ShelfLayout::Drop> ShelfLayout::drop(const Shelf& shelf, double p, Rect area, double gap) {
    const Rect s = scrollArea(shelf.columns, area, gap);
    const auto list = spans(shelf.columns, s.width, gap);
    if (list.empty()) return std::nullopt;
    for (const Span& span : list) {
        const double l = s.minX() + span.x - shelf.offset;
        // Half a gap on each side makes neighbouring columns meet, so a point between two columns
        // still belongs to one of them.
        if (l - gap / 2 <= p && p <= l + span.width + gap / 2) {
            // The outer quarters insert beside the column and the middle half drops into it. For a
            // column 400 wide starting at 100, p 180 gives 0.2 (before), 300 gives 0.5 (into) and
            // 420 gives 0.8 (after).
            const double t = span.width <= 1 ? p - l : (p - l) / span.width;
            if (t < 0.25) return Drop::before(span.column);
            if (t <= 0.75) return Drop::into(span.column);
            return Drop::before(span.column + 1);
        }
    }
    // Uses the first unpinned column's own index, which is not 0 when a pinned column precedes it.
    if (p < s.minX() + list.front().x - shelf.offset) return Drop::before(list.front().column);
    return Drop::before(list.back().column + 1);
}

double ShelfLayout::revealOffset(const Shelf& shelf, int column, double scrollWidth, double gap) {
    const auto list = spans(shelf.columns, scrollWidth, gap);
    const Span* s = spanOf(list, column);
    const double o = shelf.offset;
    if (!s) return o;
    // A column as wide as the scroll area or wider is aligned by its left edge, since it cannot
    // fit whole.
    if (s->x < o || s->width >= scrollWidth) return s->x;
    // Scrolls just far enough: a column from 800 to 1200 with offset 0 and width 1000 gives 200.
    if (s->x + s->width > o + scrollWidth) return s->x + s->width - scrollWidth;
    return o;
}

double ShelfLayout::centerOffset(const Shelf& shelf, int column, double scrollWidth, double gap) {
    const auto list = spans(shelf.columns, scrollWidth, gap);
    const Span* s = spanOf(list, column);
    if (!s) return shelf.offset;
    // Not clamped to the strip: a first column 400 wide in a scroll width of 1000 gives -300.
    return roundHalfAway(s->x + s->width / 2 - scrollWidth / 2);
}

std::pair<int, double> ShelfLayout::settle(const Shelf& shelf, double offset, double velocity, double scrollWidth,
                                           double gap) {
    const auto list = spans(shelf.columns, scrollWidth, gap);
    if (list.empty()) return {shelf.focus, offset};
    // The offset at which the last column touches the right edge, or 0 when the columns do not
    // fill the width.
    const double largest = std::max(0.0, list.back().x + list.back().width - scrollWidth);
    // Velocity carries the aim onward: offset 100 with velocity 1000 aims at 250.
    const double target = offset + velocity * 0.15;
    const Span* best = &list.front();
    for (size_t i = 1; i < list.size(); ++i) {
        // Columns near the end clamp to the same largest offset, and the strict comparison then
        // keeps the leftmost of them.
        if (std::fabs(std::min(largest, list[i].x) - target) < std::fabs(std::min(largest, best->x) - target))
            best = &list[i];
    }
    return {best->column, std::min(largest, best->x)};
}

} // namespace fenro
