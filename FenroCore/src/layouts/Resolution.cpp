/*
 * Turns a layout command into the frame a window should take, or into a restore. resolve picks the
 * display and, on a repeated press, first asks nextFrameIn, which tries special cases in a fixed
 * order and ends at the press-again option; an empty answer falls through to the plain frame. The
 * steps keep no memory of earlier presses: they compare the window's present frame with candidate
 * frames through sameFrame to learn where in a cycle it stands. anchor and mirrored supply the
 * cell geometry for the size cycle and the side display. PressAgainSteps offers the same steps to
 * callers that already know the display index.
 */
#include "fenro/layouts/Resolution.h"

#include "LayoutContext.h"

#include "wendrix/geometry/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fenro {

using Layout::DisplayContext;
using Layout::sameFrame;
using wendrix::Rect;

namespace {

using Case = Command::Kind::Case;

std::optional<Outcome> outcome(const std::optional<Rect>& r) {
    if (!r) return std::nullopt;
    return Outcome::to(*r);
}

// anchor dereferences the placement's cell on the strength of this test, and mirrored reads the
// payload as a cell, so only kinds that carry a cell may pass.
bool isCellPlacement(const Command::Kind& k) {
    return k.tag == Case::place &&
           (k.placement.kind == Placement::Kind::cell || k.placement.kind == Placement::Kind::across ||
            k.placement.kind == Placement::Kind::down);
}

bool isHalf(Command c) {
    return c == Command::leftHalf || c == Command::rightHalf || c == Command::topHalf || c == Command::bottomHalf;
}

// The size list without allocating: the own frame and at most one frame per fraction.
struct SizeList {
    // One slot for the own frame and eight for fractions. The loop that fills it stops at the
    // array's end, so further cycle sizes are left out.
    std::array<Rect, 1 + 8> frames;
    std::size_t count = 0;
};

// The own frame comes first, then the same edge at the other cycle sizes. The result is empty when
// the command is not anchored to an edge, has no frame, or has no other size to offer; cycleStep
// then uses the plain frame.
std::optional<SizeList> sizeList(Command command, const DisplayContext& ctx, const Rect& window) {
    const auto a = anchor(command, ctx.portrait);
    if (!a) return std::nullopt;
    const auto own = ctx.frame(command, window);
    if (!own) return std::nullopt;

    SizeList list;
    list.frames[list.count++] = *own;
    const double gap = static_cast<double>(ctx.options.gap);
    bool any = false;
    const auto& sizes = ctx.options.cycleSizes;
    // sizesAfter without the vector: start after the matching share and wrap round to it.
    std::size_t start = 0, skip = sizes.size();
    // With sizes 1/2, 2/3, 1/3 and an own share of 2/3, start becomes 2 and skip 1, so the list
    // goes on with 1/3 and then 1/2. Without a match skip stays at sizes.size(), which no index
    // reaches, and the sizes are listed from the first.
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        // The anchor's share comes from a division, so it is matched within a tolerance and not
        // for equality.
        if (std::abs(value(sizes[k]) - a->size) <= 0.001) {
            start = k + 1;
            skip = k;
            break;
        }
    }
    for (std::size_t n = 0; n < sizes.size() && list.count < list.frames.size(); ++n) {
        // start equals sizes.size() when the last size matched; the remainder brings it back to 0.
        const std::size_t k = (start + n) % sizes.size();
        if (k == skip) continue;
        const double s = value(sizes[k]);
        // Only the anchored axis is replaced below. A cell in the left column of two and the top
        // row of two changes its width and keeps its vertical span.
        Layout::Span span = a->span;
        switch (a->edge) {
        case Edge::left: span.x0 = 0; span.x1 = s; break;
        case Edge::right: span.x0 = 1 - s; span.x1 = 1; break;
        case Edge::up: span.y0 = 0; span.y1 = s; break;
        case Edge::down: span.y0 = 1 - s; span.y1 = 1; break;
        }
        Rect f = Layout::applyGap(Layout::cellRect(span, ctx.area), ctx.area, gap);
        // With this option the halves copy the other axis from the own frame, so a step through
        // the sizes changes only the width or only the height.
        if (ctx.options.halvesKeepOtherAxis && isHalf(command)) {
            if (a->edge == Edge::left || a->edge == Edge::right) {
                f.y = own->y;
                f.height = own->height;
            } else {
                f.x = own->x;
                f.width = own->width;
            }
        }
        list.frames[list.count++] = f;
        any = true;
    }
    // A list holding just the own frame would step from itself to itself, so it counts as no list.
    if (!any) return std::nullopt;
    return list;
}

// The next entry of the size list after the one the window sits at; the first when it sits at
// none. Nothing without a list.
std::optional<Rect> cycleStep(Command command, const DisplayContext& ctx, const Rect& window) {
    const auto list = sizeList(command, ctx, window);
    if (!list) return ctx.frame(command, window);
    for (std::size_t i = 0; i < list->count; ++i) {
        // The remainder closes the cycle: with three frames, a window at index 2 goes to index 0,
        // the own frame.
        if (sameFrame(window, list->frames[i])) return list->frames[(i + 1) % list->count];
    }
    return list->frames[0];
}

// Crosses to the nearest display on the command's own side and lays out the mirrored command
// there, so a right-hand cell arrives as a left-hand one. alreadyInPlace skips the test against
// the command's own frame, for a window that sits at another size of the cycle. The anchor is read
// with portrait false, so the side does not depend on this display's shape.
std::optional<Rect> sideDisplay(Command command, const DisplayContext& ctx, bool alreadyInPlace, const Rect& window) {
    const auto a = anchor(command, false);
    if (!a || (a->edge != Edge::left && a->edge != Edge::right)) return std::nullopt;
    const auto mirror = mirrored(true, command);
    if (!mirror) return std::nullopt;
    if (!alreadyInPlace) {
        const auto own = ctx.frame(command, window);
        // A window that is not yet in place goes to the command's own frame first; the press after
        // that crosses.
        if (!own || !sameFrame(window, *own)) return own;
    }
    const bool towardsRight = a->edge == Edge::right;
    const double here = ctx.display.frame.midX();
    std::optional<std::size_t> target;
    double best = 0;
    for (std::size_t j = 0; j < ctx.displays.size(); ++j) {
        if (j == ctx.index) continue;
        const double mid = ctx.displays[j].frame.midX();
        // A display with the same horizontal middle, such as one straight above, is on neither
        // side and is passed over. Going right from 720 with middles at 2400 and 4000, the first
        // wins with a distance of 1680.
        if (towardsRight ? !(mid > here) : !(mid < here)) continue;
        const double distance = std::abs(mid - here);
        if (!target || distance < best) {
            target = j;
            best = distance;
        }
    }
    if (!target) {
        // Nothing further that way: wrap round to the far side.
        for (std::size_t j = 0; j < ctx.displays.size(); ++j) {
            if (j == ctx.index) continue;
            const double mid = ctx.displays[j].frame.midX();
            // Here best holds a middle and no longer a distance; target is still empty, so the
            // first candidate overwrites the old value. Going right this ends at the leftmost
            // other display, going left at the rightmost.
            if (!target || (towardsRight ? mid < best : mid > best)) {
                target = j;
                best = mid;
            }
        }
    }
    // Still empty only when there is no other display, so the window stays on this one.
    if (!target) return ctx.frame(command, window);
    return DisplayContext(ctx.displays, *target, ctx.stageStrip, ctx.options).frame(*mirror, window);
}

// The order of the entries is the order of the walk, row by row; walkGrid goes from the last back
// to the first.
constexpr std::array<Command::Value, 4> quarterWalk{Command::topLeft, Command::topRight, Command::bottomLeft,
                                                    Command::bottomRight};
constexpr std::array<Command::Value, 4> cornerWalk{Command::topLeftTwoThirds, Command::topRightTwoThirds,
                                                   Command::bottomLeftTwoThirds, Command::bottomRightTwoThirds};

// The next member of the command's grid family from the one the window fills (the one before
// for the family's last member); the command's own frame when it fills none.
std::optional<Outcome> nextInFamily(Command command, const Command::GridSpot& spot, const DisplayContext& ctx,
                                    const Rect& window) {
    const auto& members = spot.family->members;
    const int t = static_cast<int>(members.size());
    const bool last = spot.index == t - 1;
    for (int j = 0; j < t; ++j) {
        const auto f = ctx.frame(members[static_cast<std::size_t>(j)], window);
        if (f && sameFrame(window, *f)) {
            // The family's last command walks backwards. In a family of three, a window at member
            // 0 goes to member 1 under the first two commands, but to (0 - 1 + 3) % 3 = 2 under
            // the last. Adding t keeps the dividend from going negative.
            const int next = last ? (j - 1 + t) % t : (j + 1) % t;
            return outcome(ctx.frame(members[static_cast<std::size_t>(next)], window));
        }
    }
    return outcome(ctx.frame(command, window));
}

// The centred half's next width: a half, two thirds, a third, and round again.
Outcome nextCenterWidth(const DisplayContext& ctx, const Rect& window) {
    constexpr double shares[] = {0.5, 2.0 / 3.0, 1.0 / 3.0};
    Rect frames[3];
    for (int i = 0; i < 3; ++i) {
        // Both edges are rounded on their own and the width is their difference, so the frame ends
        // on rounded edges. In an area from 0 to 1000 the half runs from 250 to 750, before the
        // gap is applied.
        const double x0 = wendrix::layoutRound(ctx.area.minX() + (1 - shares[i]) / 2 * ctx.area.width);
        const double x1 = wendrix::layoutRound(ctx.area.minX() + (1 + shares[i]) / 2 * ctx.area.width);
        frames[i] = Layout::applyGap({x0, ctx.area.minY(), x1 - x0, ctx.area.height}, ctx.area,
                                     static_cast<double>(ctx.options.gap));
    }
    for (int i = 0; i < 3; ++i) {
        if (sameFrame(window, frames[i])) return Outcome::to(frames[(i + 1) % 3]);
    }
    return Outcome::to(frames[0]);
}

// The same command on the next display in the displays' order.
std::optional<Outcome> sameLayoutNextDisplay(Command command, const DisplayContext& ctx, const Rect& window) {
    const auto own = [&] { return outcome(ctx.frame(command, window)); };
    if (ctx.displays.size() < 2) return own();
    const auto order = Layout::orderDisplays(ctx.displays, ctx.options);
    const auto pos = std::find(order.begin(), order.end(), ctx.index);
    if (pos == order.end()) return own();
    // The step is taken in the ordered list and not in the index itself: with the order 2, 0, 1,
    // display 1 is at position 2 and is followed by display 2.
    const std::size_t next = order[(static_cast<std::size_t>(pos - order.begin()) + 1) % order.size()];
    return outcome(DisplayContext(ctx.displays, next, ctx.stageStrip, ctx.options).frame(command, window));
}

// The next quarter or corner of the walk the command is on; the sizes' cycle for other commands.
std::optional<Outcome> walkGrid(Command command, const DisplayContext& ctx, const Rect& window) {
    for (const auto* walk : {&quarterWalk, &cornerWalk}) {
        if (std::find(walk->begin(), walk->end(), command.value()) == walk->end()) continue;
        for (std::size_t i = 0; i < walk->size(); ++i) {
            const auto f = ctx.frame((*walk)[i], window);
            // The window's place in the walk decides, not the command pressed: a window at the
            // second entry goes to the third under each command of that walk. A window at none of
            // them gets the command's own frame.
            if (f && sameFrame(window, *f)) return outcome(ctx.frame((*walk)[(i + 1) % walk->size()], window));
        }
        return outcome(ctx.frame(command, window));
    }
    return outcome(cycleStep(command, ctx, window));
}

// The mirrored command's frame when the window fills the command's own.
std::optional<Outcome> flipSides(Command command, const DisplayContext& ctx, const Rect& window) {
    auto mirror = mirrored(true, command);
    // The vertical mirror is used only when there is no horizontal one. A cell that spans the full
    // width is its own horizontal mirror image, so it flips between top and bottom.
    if (!mirror) mirror = mirrored(false, command);
    const auto self = ctx.frame(command, window);
    if (mirror && self && sameFrame(window, *self)) return outcome(ctx.frame(*mirror, window));
    return outcome(self);
}

// What pressing a command again does as the user chose it.
std::optional<Outcome> byPressAgain(Command command, const DisplayContext& ctx, const Rect& window) {
    switch (ctx.options.pressAgain) {
    // The empty result makes resolve go on to the command's plain frame, as for a first press.
    case PressAgain::nothing: return std::nullopt;
    case PressAgain::cycleSizes: return outcome(cycleStep(command, ctx, window));
    case PressAgain::nextDisplay: {
        // Commands without a left or right side get nothing from sideDisplay and fall back to
        // their own frame.
        const auto f = sideDisplay(command, ctx, false, window);
        return f ? Outcome::to(*f) : outcome(ctx.frame(command, window));
    }
    case PressAgain::sizesThenDisplay: {
        const auto list = sizeList(command, ctx, window);
        // The window crosses only from the last size. With an own share of 1/2 and the sizes 1/2,
        // 2/3, 1/3 that is the 1/3 frame, which is not the command's own, so sideDisplay is told
        // to skip that test. A list has at least two entries, so count - 1 is a valid index.
        if (list && sameFrame(window, list->frames[list->count - 1])) {
            if (const auto f = sideDisplay(command, ctx, true, window)) return Outcome::to(*f);
        }
        return outcome(cycleStep(command, ctx, window));
    }
    case PressAgain::sameLayoutNextDisplay: return sameLayoutNextDisplay(command, ctx, window);
    case PressAgain::walkGrid: return walkGrid(command, ctx, window);
    case PressAgain::flipSides: return flipSides(command, ctx, window);
    }
    return std::nullopt;
}

// The first rule that matches wins, so the press-again option reaches only commands that no
// earlier rule claims. Moving a rule changes which commands the option governs.
std::optional<Outcome> nextFrameIn(Command command, const DisplayContext& ctx, const Rect& window) {
    const Options& o = ctx.options;
    const Command::Kind& kind = command.kind();
    if ((command == Command::full || command == Command::almostFull) && o.againRestoresFull) return Outcome::restore();
    if (const auto spot = command.gridFamily()) return nextInFamily(command, *spot, ctx, window);
    if (command == Command::centerHalf && o.centerHalfCycles) return nextCenterWidth(ctx, window);
    if (kind.tag == Case::move && o.moveAgainHalves) {
        // Indexed by the numeric value of the edge, so the entries must stay in the order of the
        // Edge values.
        constexpr Command::Value halves[] = {Command::leftHalf, Command::rightHalf, Command::topHalf,
                                             Command::bottomHalf};
        return outcome(ctx.frame(halves[static_cast<std::size_t>(kind.edge)], window));
    }
    return byPressAgain(command, ctx, window);
}

} // namespace

std::optional<Outcome> resolve(Command command, const Desk& desk, const Options& options, bool again,
                               const Rect& window) {
    // Declared out here so that it lives as long as d, which may refer to it.
    std::optional<Desk> combined;
    const Desk& d = Layout::effectiveDesk(desk, options, combined);
    const auto index = Layout::chooseDisplay(d, options, window);
    if (!index) return std::nullopt;
    if (again) {
        const DisplayContext ctx(d.displays, *index, d.stageStrip, options);
        // An empty answer is not final: the command is then resolved as if pressed for the first
        // time.
        if (auto o = nextFrameIn(command, ctx, window)) return o;
    }
    // A restore has no frame to compute, so it is answered before the desk is asked for one.
    if (command.kind().tag == Case::restore) return Outcome::restore();
    return outcome(Layout::frameOnDesk(command, d, *index, options, window));
}

// Finds the edge a cell is anchored to and its share of that axis, trying the horizontal axis
// first. Column 0 with a span of 2 out of 3 touches only the left, giving the left edge and 2/3. A
// cell touching both sides or neither is judged by its rows instead; one that is undecided there
// too, such as a full or a centred cell, has no anchor.
std::optional<Anchor> anchor(Command command, bool portrait) {
    const Command::Kind& k = command.kind();
    if (!isCellPlacement(k)) return std::nullopt;
    const Cell c = *k.placement.cell(portrait);
    // Taken as doubles so that the divisions below keep their fractions.
    const double cols = c.columns, rows = c.rows;
    Anchor a;
    a.span = {c.column / cols, (c.column + c.columnSpan) / cols, c.row / rows, (c.row + c.rowSpan) / rows};
    const bool atLeft = c.column == 0, atRight = c.column + c.columnSpan == c.columns;
    if (atLeft != atRight) {
        a.edge = atLeft ? Edge::left : Edge::right;
        a.size = c.columnSpan / cols;
        return a;
    }
    const bool atTop = c.row == 0, atBottom = c.row + c.rowSpan == c.rows;
    if (atTop != atBottom) {
        a.edge = atTop ? Edge::up : Edge::down;
        a.size = c.rowSpan / rows;
        return a;
    }
    return std::nullopt;
}

std::optional<Command> mirrored(bool horizontally, Command command) {
    // Built once: the mirror of every command in both directions.
    struct Table {
        std::array<std::optional<Command>, Command::count> across, down;
    };
    // A function-local static is initialised once, even when several threads arrive together, and
    // is only read afterwards.
    static const Table table = [] {
        Table t;
        auto find = [](const Command::Kind& k, const Cell& cell) -> std::optional<Command> {
            for (Command c : Command::allCases()) {
                const Command::Kind& other = c.kind();
                // The placement kind has to match as well as the cell, so a command is paired only
                // with one of its own kind.
                if (other.tag == Case::place && other.placement.kind == k.placement.kind && other.placement.payload == cell)
                    return c;
            }
            return std::nullopt;
        };
        for (Command c : Command::allCases()) {
            const Command::Kind& k = c.kind();
            if (!isCellPlacement(k)) continue;
            const Cell cell = k.placement.payload;
            const auto pos = static_cast<std::size_t>(c.position());
            // A cell that is its own mirror image leaves the entry empty, as does a mirror image
            // no command stands for. flipSides relies on the empty entry to try the other
            // direction.
            if (const Cell h = cell.flippedHorizontally(); !(h == cell)) t.across[pos] = find(k, h);
            if (const Cell v = cell.flippedVertically(); !(v == cell)) t.down[pos] = find(k, v);
        }
        return t;
    }();
    const auto pos = static_cast<std::size_t>(command.position());
    return horizontally ? table.across[pos] : table.down[pos];
}

// Each pass shifts the frame at most once and then checks the others from the start, since the new
// place may match one already looked at. With equal-sized frames at 0,0 and 20,20, a step of 20
// and two passes, a frame at 0,0 ends at 40,40. passes caps the number of shifts.
Rect offsetOverlaps(std::span<const Rect> others, int passes, const Rect& frame, double step) {
    Rect f = frame;
    for (int pass = 0; pass < passes; ++pass) {
        for (const Rect& other : others) {
            if (sameFrame(other, f)) {
                f = f.offsetBy(step, step);
                break;
            }
        }
    }
    return f;
}

namespace PressAgainSteps {

std::optional<Outcome> nextFrame(Command command, std::size_t index, std::span<const Display> displays,
                                 bool stageStrip, const Options& options, const Rect& window) {
    // The index is checked before a DisplayContext is built on it.
    if (index >= displays.size()) return std::nullopt;
    return nextFrameIn(command, DisplayContext(displays, index, stageStrip, options), window);
}

// The sizes that follow current, wrapping round and leaving out the match: 0.5, 0.75, 0.25 with
// current 0.75 gives 0.25, 0.5. When nothing matches, the whole list comes back in its own order.
std::vector<double> sizesAfter(std::span<const Fraction> sizes, double current) {
    std::vector<double> out;
    out.reserve(sizes.size());
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        if (std::abs(value(sizes[k]) - current) <= 0.001) {
            for (std::size_t j = k + 1; j < sizes.size(); ++j) out.push_back(value(sizes[j]));
            for (std::size_t j = 0; j < k; ++j) out.push_back(value(sizes[j]));
            return out;
        }
    }
    for (Fraction f : sizes) out.push_back(value(f));
    return out;
}

std::optional<std::vector<Rect>> sizeFrames(Command command, std::size_t index, std::span<const Display> displays,
                                            bool stageStrip, const Options& options, const Rect& window) {
    if (index >= displays.size()) return std::nullopt;
    const auto list = sizeList(command, DisplayContext(displays, index, stageStrip, options), window);
    if (!list) return std::nullopt;
    // Only the first count slots were filled; the rest of the array must not reach the caller.
    return std::vector<Rect>(list->frames.begin(), list->frames.begin() + static_cast<std::ptrdiff_t>(list->count));
}

std::optional<Rect> sideDisplayFrame(Command command, std::size_t index, std::span<const Display> displays,
                                     bool stageStrip, const Options& options, bool alreadyInPlace, const Rect& window) {
    if (index >= displays.size()) return std::nullopt;
    return sideDisplay(command, DisplayContext(displays, index, stageStrip, options), alreadyInPlace, window);
}

} // namespace PressAgainSteps

} // namespace fenro
