/*
 * Turns a shape into a rectangle on a display and a window's rectangle back into a percent shape.
 * Both directions start from the same usable area and gap, so they need the same displays, stage
 * strip and options to match. Cells and percent frames become fractions of the area and then get
 * the gap, while frames in points are placed directly.
 */
#include "fenro/layouts/LayoutShape.h"

#include "fenro/geometry/Desk.h"
#include "fenro/layouts/Layout.h"
#include "fenro/layouts/Options.h"

#include "wendrix/geometry/Rounding.h"

#include <algorithm>
#include <cmath>

namespace fenro {

namespace {

// Percent of `length`, rounded to hundredths (halves away from zero) and limited to 0...100.
double percentOf(double offset, double length) {
    // An offset of 480 in a length of 1440 is 33.333 percent and becomes 33.33.
    const double p = wendrix::roundHalfAway(offset / length * 100 * 100) / 100;
    // A length of zero gives infinity or NaN, which counts as 0.
    return std::isfinite(p) ? std::clamp(p, 0.0, 100.0) : 0.0;
}

} // namespace

wendrix::Rect LayoutShape::frameOnDisplay(std::size_t index, std::span<const Display> displays, bool stageStrip,
                                          const Options& options) const {
    const wendrix::Rect area = Layout::usableArea(displays, index, stageStrip, options, true);
    const auto gap = static_cast<double>(options.gap);
    if (const Cell* c = cell()) {
        // The casts avoid integer division, which would turn column 1 of 3 into 0 instead of a
        // third. The end is the start of the cell after the span.
        const Layout::Span span{static_cast<double>(c->column) / c->columns,
                                static_cast<double>(c->column + c->columnSpan) / c->columns,
                                static_cast<double>(c->row) / c->rows, static_cast<double>(c->row + c->rowSpan) / c->rows};
        return Layout::applyGap(Layout::cellRect(span, area), area, gap);
    }
    const Frame& f = *frameValue();
    if (f.unit == LayoutUnit::percent) {
        const Layout::Span span{f.x / 100, (f.x + f.width) / 100, f.y / 100, (f.y + f.height) / 100};
        return Layout::applyGap(Layout::cellRect(span, area), area, gap);
    }
    // Size is limited before position, so the frame slides back instead of being cut: in an area
    // from 0 to 1000, x 800 with width 400 starts at 600. No gap is applied to frames in points.
    const double width = std::min(wendrix::roundHalfAway(f.width), area.width);
    const double height = std::min(wendrix::roundHalfAway(f.height), area.height);
    const double left = std::min(area.minX() + wendrix::roundHalfAway(f.x), area.maxX() - width);
    const double top = std::min(area.minY() + wendrix::roundHalfAway(f.y), area.maxY() - height);
    return {left, top, width, height};
}

wendrix::Rect LayoutShape::frame(std::size_t index, const Desk& desk, const Options& options) const {
    return frameOnDisplay(index, desk.displays, desk.stageStrip, options);
}

std::optional<wendrix::Rect> LayoutShape::frameForWindow(const Desk& desk, const Options& options,
                                                         const wendrix::Rect& window) const {
    // Declared out here so that a desk placed in it outlives the call while d is in use.
    std::optional<Desk> combined;
    const Desk& d = Layout::effectiveDesk(desk, options, combined);
    const auto index = Layout::chooseDisplay(d, options, window);
    if (!index) return std::nullopt;
    // The index was chosen among the displays of d, so d must be passed on, not desk.
    return frame(*index, d, options);
}

LayoutShape LayoutShape::fromWindowFrame(std::size_t index, std::span<const Display> displays, bool stageStrip,
                                         const Options& options, const wendrix::Rect& window) {
    const wendrix::Rect a = Layout::usableArea(displays, index, stageStrip, options, true);
    const auto g = static_cast<double>(options.gap);
    // The two parts always add up to the gap, also when it is odd: 5 gives 2 and 3. Left and top
    // edges move out by the larger part, right and bottom edges by the smaller.
    const double half = std::floor(g / 2);
    const double rest = g - half;

    // Undo the gap: an edge within the gap of the area's edge was drawn against that edge.
    double left = window.minX() - g <= a.minX() + 0.5 ? a.minX() : window.minX() - rest;
    double top = window.minY() - g <= a.minY() + 0.5 ? a.minY() : window.minY() - rest;
    double right = window.maxX() + g >= a.maxX() - 0.5 ? a.maxX() : window.maxX() + half;
    double bottom = window.maxY() + g >= a.maxY() - 0.5 ? a.maxY() : window.maxY() + half;
    // Parts of the window outside the area are cut off, and the edges become offsets from the
    // area's corner.
    left = std::clamp(left, a.minX(), a.maxX()) - a.minX();
    right = std::clamp(right, a.minX(), a.maxX()) - a.minX();
    top = std::clamp(top, a.minY(), a.maxY()) - a.minY();
    bottom = std::clamp(bottom, a.minY(), a.maxY()) - a.minY();

    const double x = percentOf(left, a.width);
    const double y = percentOf(top, a.height);
    // The differences are taken to hundredths as well, so 66.67 - 33.33 is written 33.34.
    auto hundredths = [](double v) { return wendrix::roundHalfAway(v * 100) / 100; };
    // The cap of 100 - x is applied after the 0.01 floor, so the width doesn't reach past the
    // area's right edge.
    const double width = std::min(std::max(hundredths(percentOf(right, a.width) - x), 0.01), 100 - x);
    const double height = std::min(std::max(hundredths(percentOf(bottom, a.height) - y), 0.01), 100 - y);
    return LayoutShape::frame(LayoutUnit::percent, x, y, width, height);
}

LayoutShape LayoutShape::capture(std::size_t index, const Desk& desk, const Options& options, const wendrix::Rect& window) {
    return fromWindowFrame(index, desk.displays, desk.stageStrip, options, window);
}

} // namespace fenro
