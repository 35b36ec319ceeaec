/*
 * Computes where a window goes for a command, given the displays, the options and its present
 * frame. frame first settles the desk, which may be all displays merged into one, then the
 * display, and frameOnDesk either moves the window to another display or hands over to a
 * DisplayContext, which holds the usable area and derives the rectangle from it. Grid cells are
 * worked out as fractions of that area, rounded by cellRect and only then narrowed by applyGap.
 * Commands without a computed frame, and displays that cannot be found, give nullopt.
 */
#include "fenro/layouts/Layout.h"

#include "LayoutContext.h"

#include "wendrix/geometry/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fenro::Layout {

using wendrix::layoutRound;
using wendrix::Point;
using wendrix::Rect;

namespace {

// Least width and height a usable area may have before its reductions are given up.
constexpr double smallestArea = 100;

// Keeps `v` at least `lo` and at most `hi`; the low bound wins when they cross.
double keepInside(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

// Only the origin is rounded; width and height pass through unchanged.
Rect centred(double width, double height, const Rect& area) {
    return {layoutRound(area.midX() - width / 2), layoutRound(area.midY() - height / 2), width, height};
}

// A span centred on both axes, each side taking `widthPercent` / `heightPercent` of the area.
Rect centredPercent(std::int64_t widthPercent, std::int64_t heightPercent, const Rect& area) {
    // The margin on one side: 90 percent gives (100 - 90) / 200 = 0.05, so the span runs from 0.05
    // to 0.95.
    const double mx = static_cast<double>(100 - widthPercent) / 200.0;
    const double my = static_cast<double>(100 - heightPercent) / 200.0;
    return cellRect({mx, 1 - mx, my, 1 - my}, area);
}

bool isHalf(Command c) {
    return c == Command::leftHalf || c == Command::rightHalf || c == Command::topHalf || c == Command::bottomHalf;
}

} // namespace

// Mirrors the y axis within height `h`. The formula is its own inverse, so both directions share
// it: with h = 900, a rectangle at y 100 and 200 high goes to y 600, and back to 100.
Rect toAppKit(const Rect& r, double h) { return {r.x, h - r.y - r.height, r.width, r.height}; }
Rect fromAppKit(const Rect& r, double h) { return {r.x, h - r.y - r.height, r.width, r.height}; }

// Compares edges with a tolerance of 2, so a window that settled slightly off its computed frame
// still counts as placed there.
bool sameFrame(const Rect& a, const Rect& b) {
    return std::abs(a.minX() - b.minX()) <= 2 && std::abs(a.minY() - b.minY()) <= 2 &&
           std::abs(a.maxX() - b.maxX()) <= 2 && std::abs(a.maxY() - b.maxY()) <= 2;
}

namespace {

// Takes the edge gaps, the stage strip and the side app off the visible area, in that order, each
// from what the one before left. The index must be in range.
Rect usableAreaOf(std::span<const Display> displays, std::size_t index, bool stageStrip, const Options& o,
                  bool withGaps) {
    const Display& d = displays[index];
    Rect a = d.visible;
    // Index 0 is treated as the main display: it gets edge gaps in either setting, and below it
    // alone gives up room to the side app.
    if (withGaps && (index == 0 || !o.edgeGapsMainOnly)) {
        const double top = static_cast<double>(d.notch && o.notchTop ? *o.notchTop : o.edgeTop);
        const double left = static_cast<double>(o.edgeLeft);
        const double right = static_cast<double>(o.edgeRight);
        const double bottom = static_cast<double>(o.edgeBottom);
        a = {a.x + left, a.y + top, a.width - left - right, a.height - top - bottom};
    }
    if (stageStrip && o.stageRoom) {
        const double room = static_cast<double>(o.stageWidth);
        // The width shrinks on whichever side the strip is; the origin moves only when the strip
        // is on the left.
        a.width -= room;
        // With the dock on the left the strip sits on the right, so the left edge stays.
        const bool dockOnLeft = d.visible.minX() > d.frame.minX() + 1;
        if (!dockOnLeft) a.x += room;
    }
    if (index == 0 && o.sideApp && o.sideApp->on) a = o.sideApp->split(a).rest;
    // All reductions are dropped together, not only the last one, so the result is either fully
    // reduced or the plain visible area.
    if (a.width < smallestArea || a.height < smallestArea) a = d.visible;
    return a;
}

} // namespace

Rect usableArea(std::span<const Display> displays, std::size_t index, bool stageStrip, const Options& options,
                bool withGaps) {
    if (index >= displays.size()) return {};
    return usableAreaOf(displays, index, stageStrip, options, withGaps);
}

Rect usableArea(std::size_t index, const Desk& desk, const Options& options, bool withGaps) {
    return usableArea(desk.displays, index, desk.stageStrip, options, withGaps);
}

// The display with the largest overlap wins, the earlier one on a tie. A frame that overlaps none
// goes to the display whose centre is nearest, so nullopt comes back only without displays.
std::optional<std::size_t> bestDisplay(std::span<const Display> displays, const Rect& frame) {
    if (displays.empty()) return std::nullopt;
    std::size_t best = 0;
    double bestArea = -1;
    for (std::size_t i = 0; i < displays.size(); ++i) {
        const double a = frame.overlapArea(displays[i].frame);
        if (a > bestArea) {
            bestArea = a;
            best = i;
        }
    }
    if (bestArea > 0) return best;
    const Point c = frame.center();
    double bestDistance = std::numeric_limits<double>::infinity();
    best = 0;
    for (std::size_t i = 0; i < displays.size(); ++i) {
        const double dist = c.distance(displays[i].frame.center());
        if (dist < bestDistance) {
            bestDistance = dist;
            best = i;
        }
    }
    return best;
}

// Merges the displays into one whose visible part is a rectangle reaching across all of them. Side
// by side, it spans the full width but only the heights they share: visible y ranges 25 to 1000
// and 0 to 800 give 25 to 800. If less than 200 is shared that way, the same is tried for displays
// above each other; if that fails too, there is no combined desk.
std::optional<Desk> combinedDesk(const Desk& desk) {
    if (desk.displays.size() < 2) return std::nullopt;
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    double lowestMaxY = minX, highestMinY = -minX, lowestMaxX = minX, highestMinX = -minX;
    Rect whole = desk.displays.front().frame;
    for (const Display& d : desk.displays) {
        const Rect& v = d.visible;
        minX = std::min(minX, v.minX());
        minY = std::min(minY, v.minY());
        maxX = std::max(maxX, v.maxX());
        maxY = std::max(maxY, v.maxY());
        lowestMaxY = std::min(lowestMaxY, v.maxY());
        highestMinY = std::max(highestMinY, v.minY());
        lowestMaxX = std::min(lowestMaxX, v.maxX());
        highestMinX = std::max(highestMinX, v.minX());
        whole = whole.unionWith(d.frame);
    }
    Rect combined;
    if (lowestMaxY - highestMinY >= 200) {
        combined = {minX, highestMinY, maxX - minX, lowestMaxY - highestMinY};
    } else if (lowestMaxX - highestMinX >= 200) {
        combined = {highestMinX, minY, lowestMaxX - highestMinX, maxY - minY};
    } else {
        return std::nullopt;
    }
    Desk out;
    // The merged desk has a single display at index 0, so indexes into the original list do not
    // apply to it.
    out.displays.push_back({whole, combined, false});
    out.stageStrip = desk.stageStrip;
    out.pointer = desk.pointer;
    return out;
}

// The result refers to either `desk` or `storage`, so both must outlive its use. A desk that
// cannot be combined is used as it is.
const Desk& effectiveDesk(const Desk& desk, const Options& options, std::optional<Desk>& storage) {
    if (!options.combineDisplays) return desk;
    storage = combinedDesk(desk);
    return storage ? *storage : desk;
}

std::optional<std::size_t> chooseDisplay(const Desk& desk, const Options& options, const Rect& window) {
    // A pointer outside all frames does not fail the choice; the window's own position decides
    // then.
    if (options.pointerPicksDisplay && desk.pointer) {
        for (std::size_t i = 0; i < desk.displays.size(); ++i) {
            if (desk.displays[i].frame.contains(*desk.pointer)) return i;
        }
    }
    return bestDisplay(desk.displays, window);
}

std::optional<Rect> frame(Command command, const Desk& desk, const Options& options, const Rect& window) {
    std::optional<Desk> combined;
    const Desk& d = effectiveDesk(desk, options, combined);
    const auto current = chooseDisplay(d, options, window);
    if (!current) return std::nullopt;
    return frameOnDesk(command, d, *current, options, window);
}

// `current` is an index into `d.displays`, so it must come from the same effective desk, not from
// the desk before combining.
std::optional<Rect> frameOnDesk(Command command, const Desk& d, std::size_t current, const Options& options,
                                const Rect& window) {
    const Command::Kind& kind = command.kind();
    switch (kind.tag) {
    case Command::Kind::Case::display: {
        const auto order = orderDisplays(d.displays, options);
        const auto pos = std::find(order.begin(), order.end(), current);
        // Moving between displays needs a second one, and `current` must be among them.
        if (order.size() < 2 || pos == order.end()) return std::nullopt;
        const std::size_t n = order.size();
        const std::size_t at = static_cast<std::size_t>(pos - order.begin());
        std::size_t target = current;
        switch (kind.displayStep.kind) {
        case DisplayStep::Kind::next: target = order[(at + 1) % n]; break;
        // Adding n before subtracting keeps the unsigned value from wrapping: at position 0 of 3,
        // (0 + 3 - 1) % 3 = 2, the last display.
        case DisplayStep::Kind::previous: target = order[(at + n - 1) % n]; break;
        case DisplayStep::Kind::number: {
            const int k = kind.displayStep.number;
            // Numbers count from 1 along the sorted order, not along the raw list. Asking for the
            // display the window is already on yields no move.
            if (k < 1 || static_cast<std::size_t>(k) > n) return std::nullopt;
            target = order[static_cast<std::size_t>(k - 1)];
            if (target == current) return std::nullopt;
            break;
        }
        }
        return moveToDisplay(current, target, d.displays, d.stageStrip, options, window);
    }
    case Command::Kind::Case::restore:
    case Command::Kind::Case::sheet: return std::nullopt;
    default: return frameOnDisplay(command, current, d.displays, d.stageStrip, options, window);
    }
}

// Reads `displays_[index_]` unchecked, so callers test the index first. Members are initialised in
// the order of their declaration: `display` has to come before `portrait` and `split`, and `area`
// before `inset`.
DisplayContext::DisplayContext(std::span<const Display> displays_, std::size_t index_, bool stageStrip_,
                               const Options& options_)
    : displays(displays_),
      index(index_),
      stageStrip(stageStrip_),
      options(options_),
      display(displays_[index_]),
      area(usableAreaOf(displays_, index_, stageStrip_, options_, true)),
      inset(area.insetBy(static_cast<double>(options_.gap), static_cast<double>(options_.gap))),
      portrait(display.isPortrait()),
      split(options_.split(display.frame.width, display.frame.height)) {}

// Leaves out the edge gaps only; the stage strip and the side app still take their room.
Rect DisplayContext::areaWithoutInsets() const { return usableAreaOf(displays, index, stageStrip, options, false); }

// Turns grid lines into fractions of the area: column 1 of 3 with span 1 runs from 1/3 to 2/3. The
// gap comes last, since it tells outer from inner edges by comparing the finished rectangle with
// the area.
Rect DisplayContext::cellFrame(const Cell& c) const {
    const double cols = c.columns, rows = c.rows;
    Span s{c.column / cols, (c.column + c.columnSpan) / cols, c.row / rows, (c.row + c.rowSpan) / rows};
    if (c.columns <= 2 && c.rows <= 2) {
        // Halves and quarters meet where the display's split says; a grid line k of 2 lies at 0,
        // the split, or 1.
        const double across = static_cast<double>(split.across) / 100.0;
        const double down = static_cast<double>(split.down) / 100.0;
        auto line = [](int k, double at) { return k <= 0 ? 0.0 : k == 1 ? at : 1.0; };
        // With a split of 60 across, the left half runs from 0 to 0.6 and the right from 0.6 to 1.
        // An axis with a single column or row has no middle line and keeps its full span.
        if (c.columns == 2) {
            s.x0 = line(c.column, across);
            s.x1 = line(c.column + c.columnSpan, across);
        }
        if (c.rows == 2) {
            s.y0 = line(c.row, down);
            s.y1 = line(c.row + c.rowSpan, down);
        }
    }
    return applyGap(cellRect(s, area), area, static_cast<double>(options.gap));
}

std::optional<Rect> DisplayContext::frame(Command command, const Rect& window) const {
    const Command::Kind& kind = command.kind();
    const Options& o = options;
    switch (kind.tag) {
    case Command::Kind::Case::place: {
        const Placement& p = kind.placement;
        switch (p.kind) {
        case Placement::Kind::cell:
        case Placement::Kind::across:
        case Placement::Kind::down: {
            Rect r = cellFrame(*p.cell(portrait));
            // The half sets one axis; on the other the window keeps its size and position, limited
            // to the inset area.
            if (o.halvesKeepOtherAxis && isHalf(command)) {
                if (command == Command::leftHalf || command == Command::rightHalf) {
                    r.height = std::min(window.height, inset.height);
                    r.y = keepInside(window.minY(), inset.minY(), inset.maxY() - r.height);
                } else {
                    r.width = std::min(window.width, inset.width);
                    r.x = keepInside(window.minX(), inset.minX(), inset.maxX() - r.width);
                }
            }
            return r;
        }
        case Placement::Kind::full:
            // As the only cell of a 1 by 1 grid, the window touches the area on all four sides and
            // gets the whole gap on each.
            if (o.gapsForFull) return cellFrame(Cell{1, 1, 0, 0, 1, 1});
            return areaWithoutInsets();
        case Placement::Kind::almostFull: return centredPercent(o.almostFullWidth, o.almostFullHeight, area);
        case Placement::Kind::large: return centredPercent(o.largePercent, o.largePercent, area);
        case Placement::Kind::size:
            return centred(std::min(area.width, static_cast<double>(o.setWidth)),
                           std::min(area.height, static_cast<double>(o.setHeight)), area);
        }
        return std::nullopt;
    }
    case Command::Kind::Case::center:
        // The size stays unless the window is larger than the area, in which case it shrinks to
        // fit.
        return centred(std::min(window.width, area.width), std::min(window.height, area.height), area);
    case Command::Kind::Case::fullHeight: {
        const double w = std::min(window.width, inset.width);
        const double x = keepInside(window.minX(), inset.minX(), inset.maxX() - w);
        // Only y and height come from this rectangle; x and width always stay within the inset
        // area, whatever the option says.
        const Rect v = o.gapsForFullHeight ? inset : areaWithoutInsets();
        return Rect{x, v.minY(), w, v.height};
    }
    case Command::Kind::Case::move: return moveToEdge(kind.edge, o.moveCentres, window, inset);
    case Command::Kind::Case::resize: return resize(kind.sizing, o, window, inset);
    default: return std::nullopt;
    }
}

std::optional<Rect> frameOnDisplay(Command command, std::size_t index, std::span<const Display> displays,
                                   bool stageStrip, const Options& options, const Rect& window) {
    if (index >= displays.size()) return std::nullopt;
    return DisplayContext(displays, index, stageStrip, options).frame(command, window);
}

// Returns display indexes in the order that stepping and numbering follow. Sorting byX goes by
// left edge, then by top edge; otherwise the displays are grouped into rows, read from the
// smallest y on and from left to right within a row.
std::vector<std::size_t> orderDisplays(std::span<const Display> displays, const Options& options) {
    std::vector<std::size_t> idx(displays.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    auto byLeft = [&](std::size_t a, std::size_t b) { return displays[a].frame.minX() < displays[b].frame.minX(); };
    if (options.displayOrder == DisplayOrder::byX) {
        std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
            const Rect &fa = displays[a].frame, &fb = displays[b].frame;
            if (fa.minX() != fb.minX()) return fa.minX() < fb.minX();
            return fa.minY() < fb.minY();
        });
        return idx;
    }
    // Sorting by vertical middle first makes the rows come out in order and decides which display
    // opens each row.
    std::stable_sort(idx.begin(), idx.end(),
                     [&](std::size_t a, std::size_t b) { return displays[a].frame.midY() < displays[b].frame.midY(); });
    std::vector<std::vector<std::size_t>> rows;
    for (std::size_t i : idx) {
        const double mid = displays[i].frame.midY();
        // A display joins a row when its middle lies within the height of the row's first display.
        // With a first display from 0 to 1000, one from 200 to 900 (middle 550) joins it, while
        // one from 1000 to 2000 (middle 1500) opens a new row. Later members do not widen the
        // range.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const std::vector<std::size_t>& r) {
            const Rect& first = displays[r.front()].frame;
            return first.minY() <= mid && mid <= first.maxY();
        });
        if (row == rows.end()) {
            rows.push_back({i});
        } else {
            row->push_back(i);
        }
    }
    std::vector<std::size_t> out;
    out.reserve(idx.size());
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), byLeft);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// With keepLayoutOnDisplay, a window that sits in a known layout gets the same layout on the
// target; otherwise its relative position is kept. Without the option it is simply centred, shrunk
// if it does not fit.
std::optional<Rect> moveToDisplay(std::size_t from, std::size_t to, std::span<const Display> displays, bool stageStrip,
                                  const Options& options, const Rect& window) {
    if (from >= displays.size() || to >= displays.size()) return std::nullopt;
    const DisplayContext a(displays, from, stageStrip, options);
    const DisplayContext b(displays, to, stageStrip, options);
    const double w = std::min(window.width, b.area.width);
    const double h = std::min(window.height, b.area.height);
    if (!options.keepLayoutOnDisplay) return centred(w, h, b.area);

    // The first command whose frame on the old display matches the window counts as its layout, so
    // the order of placingCommands decides between equal frames.
    for (Command c : placingCommands()) {
        const auto here = a.frame(c, window);
        if (here && sameFrame(*here, window)) {
            // The size is passed on for commands that read it, such as center. The origin is the
            // middle of the target, because the old coordinates belong to the other display.
            return b.frame(c, Rect{b.area.midX(), b.area.midY(), window.width, window.height});
        }
    }
    // No layout of its own: keep the centre's relative position (the middle of a display
    // without room).
    const double rx = a.area.width > 0 ? (window.midX() - a.area.minX()) / a.area.width : 0.5;
    const double ry = a.area.height > 0 ? (window.midY() - a.area.minY()) / a.area.height : 0.5;
    // Carries over the centre, not the corner: a centre at 250 of a width of 1000 gives rx = 0.25,
    // so on a width of 2000 it lands at 500, and half the new width is taken off to get x.
    double x = layoutRound(b.area.minX() + rx * b.area.width - w / 2);
    double y = layoutRound(b.area.minY() + ry * b.area.height - h / 2);
    // The limits cannot cross, as `w` and `h` were cut to the target area above.
    x = keepInside(x, b.area.minX(), b.area.maxX() - w);
    y = keepInside(y, b.area.minY(), b.area.maxY() - h);
    return Rect{x, y, w, h};
}

// Gives the new frame's centre only when the window changed display, so the pointer is left alone
// for moves within one.
std::optional<Point> pointerTarget(std::span<const Display> displays, const Rect& oldFrame, const Rect& newFrame) {
    if (bestDisplay(displays, oldFrame) == bestDisplay(displays, newFrame)) return std::nullopt;
    return newFrame.center();
}

// Places a window of the given size, which may differ from the size of the target `t`, within the
// bounds `b`. Each axis is settled on its own: an edge of the target that lies on the bounds is
// held. With target 500 to 1000 in bounds 0 to 1000 and a length of 600, the right edge holds and
// the window starts at 400.
Rect fitSize(const Rect& t, wendrix::Size size, const Rect& b) {
    auto axis = [](double tMin, double tMax, double length, double bMin, double bMax) {
        // Too long to fit: the start is aligned and the excess runs past the far edge.
        if (length >= bMax - bMin) return bMin;
        const bool atMin = std::abs(tMin - bMin) <= 1;
        const bool atMax = std::abs(tMax - bMax) <= 1;
        double v;
        // Touching both edges or neither gives no side to hold, so the window is centred on the
        // target.
        if (atMin == atMax) {
            v = layoutRound((tMin + tMax) / 2 - length / 2);
        } else if (atMin) {
            v = tMin;
        } else {
            v = tMax - length;
        }
        return keepInside(v, bMin, bMax - length);
    };
    return {axis(t.minX(), t.maxX(), size.width, b.minX(), b.maxX()),
            axis(t.minY(), t.maxY(), size.height, b.minY(), b.maxY()), size.width, size.height};
}

// Rounds the edges and derives the size from them, so two spans that share a fraction share the
// same rounded edge, with neither a crack nor an overlap between them.
Rect cellRect(const Span& s, const Rect& area) {
    const double x0 = layoutRound(area.minX() + s.x0 * area.width);
    const double x1 = layoutRound(area.minX() + s.x1 * area.width);
    const double y0 = layoutRound(area.minY() + s.y0 * area.height);
    const double y1 = layoutRound(area.minY() + s.y1 * area.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// An edge on the area's border gets the whole gap; an inner edge gets a part, so that two
// neighbours together leave exactly one gap. With gap 9, the left window gives up 4 at its right
// edge and the right window 5 at its left edge.
Rect applyGap(const Rect& r, const Rect& area, double gap) {
    if (gap <= 0) return r;
    const double half = std::floor(gap / 2);
    const double rest = gap - half;
    // The tolerance of 0.5 is there because the cell's edges are rounded while the area's may be
    // fractional.
    const double minX = r.minX() + (std::abs(r.minX() - area.minX()) <= 0.5 ? gap : rest);
    const double minY = r.minY() + (std::abs(r.minY() - area.minY()) <= 0.5 ? gap : rest);
    const double maxX = r.maxX() - (std::abs(r.maxX() - area.maxX()) <= 0.5 ? gap : half);
    const double maxY = r.maxY() - (std::abs(r.maxY() - area.maxY()) <= 0.5 ? gap : half);
    // A gap wider than the cell would turn the size negative; it stops at 1.
    return {minX, minY, std::max(1.0, maxX - minX), std::max(1.0, maxY - minY)};
}

// The list is built once, on the first call, and lives as long as the program, so the returned
// span stays valid.
std::span<const Command> placingCommands() {
    static const std::vector<Command> commands = [] {
        std::vector<Command> out;
        for (Command c : Command::allCases()) {
            if (c.kind().tag == Command::Kind::Case::place) out.push_back(c);
        }
        // Comes last because it matches any centred window that fits; the more specific placements
        // must be tried before it.
        out.push_back(Command::center);
        return out;
    }();
    return commands;
}

} // namespace fenro::Layout
