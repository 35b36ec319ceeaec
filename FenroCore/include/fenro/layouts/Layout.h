#pragma once

#include "fenro/commands/Command.h"
#include "fenro/geometry/Desk.h"
#include "fenro/geometry/Display.h"
#include "fenro/geometry/Edge.h"
#include "fenro/layouts/Options.h"
#include "fenro/geometry/Resize.h"

#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/geometry/Size.h"

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// The layout engine: pure functions from a desk snapshot, the layout options and a window's
// current frame to the frame a command gives that window. All geometry is in points in the
// global top-left space; edges computed from fractions or centres are rounded with
// `wendrix::layoutRound` (halves up).
namespace fenro::Layout {

// A placement's extent as fractions of the usable area.
struct Span {
    double x0 = 0, x1 = 1;
    double y0 = 0, y1 = 1;
};

// Between the windowing system's bottom-left space and the top-left space; `h` is the first
// screen's maxY. Both directions are the same mapping.
wendrix::Rect toAppKit(const wendrix::Rect& r, double h);
wendrix::Rect fromAppKit(const wendrix::Rect& r, double h);

// The same place: every edge within 2 points.
bool sameFrame(const wendrix::Rect& a, const wendrix::Rect& b);
inline bool framesMatch(const wendrix::Rect& a, const wendrix::Rect& b) { return sameFrame(a, b); }

// The part of display `index` that layouts use: the visible frame less the edge insets (only
// `withGaps`), the stage strip room and the side application's strip; the whole visible frame
// when that leaves less than 100 points either way.
wendrix::Rect usableArea(std::span<const Display> displays, std::size_t index, bool stageStrip, const Options& options,
                         bool withGaps);
wendrix::Rect usableArea(std::size_t index, const Desk& desk, const Options& options, bool withGaps);

// The display sharing the largest area with `frame`, else the one whose centre is nearest.
std::optional<std::size_t> bestDisplay(std::span<const Display> displays, const wendrix::Rect& frame);
inline std::optional<std::size_t> displayIndex(std::span<const Display> displays, const wendrix::Rect& frame) {
    return bestDisplay(displays, frame);
}

// All displays as one, when they share a band at least 200 points deep.
std::optional<Desk> combinedDesk(const Desk& desk);

// The desk commands work on: the combined desk when the options ask for it and it exists.
// `storage` holds the combined desk; the result refers either to it or to `desk`.
const Desk& effectiveDesk(const Desk& desk, const Options& options, std::optional<Desk>& storage);

// The display a command acts on: under the pointer when the options say so and it is known,
// else the best display of the window.
std::optional<std::size_t> chooseDisplay(const Desk& desk, const Options& options, const wendrix::Rect& window);

// The frame a command gives the window on the display it belongs to.
std::optional<wendrix::Rect> frame(Command command, const Desk& desk, const Options& options, const wendrix::Rect& window);
inline std::optional<wendrix::Rect> frameForCommand(Command command, const Desk& desk, const Options& options,
                                                    const wendrix::Rect& window) {
    return frame(command, desk, options, window);
}

// The frame a command gives the window on display `index`; nothing for kinds without one
// (display moves, many windows, stacks, side application, restore, sheet).
std::optional<wendrix::Rect> frameOnDisplay(Command command, std::size_t index, std::span<const Display> displays,
                                            bool stageStrip, const Options& options, const wendrix::Rect& window);

// Display indices in the options' display order.
std::vector<std::size_t> orderDisplays(std::span<const Display> displays, const Options& options);
inline std::vector<std::size_t> orderedDisplays(const Desk& desk, const Options& options) {
    return orderDisplays(desk.displays, options);
}

// The window moved from display `from` to display `to`, keeping its layout when it has one.
std::optional<wendrix::Rect> moveToDisplay(std::size_t from, std::size_t to, std::span<const Display> displays,
                                           bool stageStrip, const Options& options, const wendrix::Rect& window);

// Where the pointer follows a window that changed display: the new frame's centre.
std::optional<wendrix::Point> pointerTarget(std::span<const Display> displays, const wendrix::Rect& oldFrame,
                                            const wendrix::Rect& newFrame);

// A frame of `size` placed where `target` was, leaning on the bounds' edges `target` touched.
wendrix::Rect fitSize(const wendrix::Rect& target, wendrix::Size size, const wendrix::Rect& bounds);

// The rectangle of a span in an area; neighbouring spans share edges exactly.
wendrix::Rect cellRect(const Span& span, const wendrix::Rect& area);
// Keeps `gap` points between neighbours and from the area's edges.
wendrix::Rect applyGap(const wendrix::Rect& rect, const wendrix::Rect& area, double gap);

// Every `place` command in declaration order, then `center`.
std::span<const Command> placingCommands();

// Moves and resizes of the window's current frame within `bounds` (the usable area inset by
// the gap).
wendrix::Rect moveToEdge(Edge edge, bool moveCentres, const wendrix::Rect& window, const wendrix::Rect& bounds);
wendrix::Rect resize(const Resize& resize, const Options& options, const wendrix::Rect& window,
                     const wendrix::Rect& bounds);
// One axis of a growing step: (lo, hi) within [low, high], by `step`.
std::pair<double, double> growSpan(double lo, double hi, double low, double high, double step);
// One axis of a shrinking step, never below `smallest`.
std::pair<double, double> shrinkSpan(double lo, double hi, double smallest, double low, double high, double step);

} // namespace fenro::Layout
