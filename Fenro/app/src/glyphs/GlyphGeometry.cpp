/*
 * Works out, without painting, what a layout glyph shows. plan takes a command or a shape and
 * fills a Plan with a kind and the rectangles, symbol or number that kind needs. Commands that
 * place one window are run through the real Layout engine on a desk as small as the glyph, so the
 * picture follows what the command does. Other commands get a composed picture: two screens, a
 * group of windows, a strip or a symbol. The sizes come from metrics, and all coordinates are
 * measured from the glyph's own corner.
 */
#include "fenro/app/glyphs/GlyphGeometry.h"

#include "fenro/geometry/Desk.h"
#include "fenro/layouts/Layout.h"
#include "fenro/tiling/TilingFrames.h"

#include <algorithm>
#include <cmath>

namespace fenro::GlyphGeometry {

namespace {

using wendrix::Rect;

// The reference screen a points shape is measured against.
constexpr double referenceWidth = 1512;
constexpr double referenceHeight = 887;

// One display with the same area for both of its rectangles, so the engine lays out straight into
// the glyph.
Desk modelDesk(const Rect& area) {
    Desk desk;
    desk.displays.push_back(Display{area, area, false});
    return desk;
}

// Fractions of the area: left, top, width and height.
struct Share {
    double fx, fy, fw, fh;
};

// The window as it stands before the command, chosen so that the change can be seen: growing
// starts from 0.4 of the width, shrinking from 0.72. Commands without an entry get no outline.
std::optional<Share> beforeShare(const Command::Kind& kind) {
    using Case = Command::Kind::Case;
    switch (kind.tag) {
    case Case::move: return Share{0.3, 0.27, 0.4, 0.46};
    case Case::resize:
        switch (kind.sizing.kind) {
        case Resize::Kind::step:
            return kind.sizing.grow ? Share{0.3, 0.3, 0.4, 0.4} : Share{0.14, 0.12, 0.72, 0.76};
        case Resize::Kind::double_:
            // The window starts with room towards the edge it doubles to. For left it spans 0.5 to
            // 0.8, so twice the width with the right side held reaches 0.2, still inside the area.
            switch (kind.sizing.edge) {
            case Edge::left: return Share{0.5, 0.25, 0.3, 0.5};
            case Edge::right: return Share{0.2, 0.25, 0.3, 0.5};
            case Edge::up: return Share{0.25, 0.5, 0.5, 0.36};
            case Edge::down: return Share{0.25, 0.14, 0.5, 0.36};
            }
            return std::nullopt;
        case Resize::Kind::halve: return Share{0.16, 0.14, 0.68, 0.72};
        }
        return std::nullopt;
    case Case::center: return Share{0.08, 0.1, 0.42, 0.5};
    case Case::fullHeight: return Share{0.3, 0.3, 0.4, 0.42};
    default: return std::nullopt;
    }
}

// The engine rounds edges to whole points; the picture keeps to the area itself.
Rect withinArea(const Rect& rect, const Rect& area) { return rect.intersection(area).value_or(rect); }

// The commands that plan draws as a lit window with an outline of where it was. A command added
// here goes through the Layout engine instead of the switch in plan.
bool placesOneWindow(Command::Kind::Case tag) {
    using Case = Command::Kind::Case;
    return tag == Case::place || tag == Case::move || tag == Case::resize || tag == Case::center ||
           tag == Case::fullHeight;
}

// A row of the two-screens picture, centred in the glyph.
void twoScreens(Plan& plan, bool next, double width, double height) {
    const double screenW = 0.24 * width;
    const double screenH = 0.36 * height;
    const double arrow = 0.26 * height;
    const double spacing = 0.05 * width;
    // For a glyph of 100 by 60 the screens are 24 wide, the arrow 15.6 and the spaces 5, so the
    // row takes 73.6 and starts at 13.2.
    const double rowW = 2 * screenW + arrow + 2 * spacing;
    const double x0 = (width - rowW) / 2;
    const Rect first(x0, (height - screenH) / 2, screenW, screenH);
    plan.arrowBox = Rect(first.maxX() + spacing, (height - arrow) / 2, arrow, arrow);
    const Rect second(plan.arrowBox.maxX() + spacing, first.y, screenW, screenH);
    // The arrow points at the lit screen: the right one for next, the left one otherwise.
    plan.emptyScreen = next ? first : second;
    plan.litScreen = next ? second : first;
    plan.arrowSize = arrow;
    plan.symbol = next ? "arrow.right" : "arrow.left";
}

void manyWindows(Plan& plan, const Many& many, const Metrics& m) {
    const Rect& a = m.area;
    switch (many.kind) {
    case Many::Kind::tile: {
        // A few windows are enough for the picture: 2 for a single application, 4 for a grid, 3
        // for other shapes.
        const std::size_t count = many.appOnly ? 2 : (many.shape == Tiling::Shape::grid ? 4 : 3);
        for (const Rect& r : Tiling::tileFrames(count, many.shape, 3, false, a, m.gap)) plan.windows.push_back({r, true});
        break;
    }
    case Many::Kind::cascade: {
        const std::size_t count = many.appOnly ? 2 : 3;
        auto frames = Tiling::cascadeFrames(count, a.insetBy(m.gap, m.gap), 0.14 * a.height);
        // Windows are painted in list order, so after the reversal the engine's first frame comes
        // last and lies on top. It is also the only one lit.
        std::reverse(frames.begin(), frames.end());
        for (std::size_t i = 0; i < frames.size(); ++i) plan.windows.push_back({frames[i], i + 1 == frames.size()});
        break;
    }
    case Many::Kind::reverse: {
        // Two windows of 0.3 each leave 0.4 of the width, less the two gaps, for the arrow between
        // them.
        const double w = 0.3 * a.width;
        const double h = a.height - 2 * m.gap;
        plan.windows.push_back({Rect(a.minX() + m.gap, a.minY() + m.gap, w, h), true});
        plan.windows.push_back({Rect(a.maxX() - m.gap - w, a.minY() + m.gap, w, h), true});
        plan.symbol = "arrow.left.arrow.right";
        plan.symbolOpacity = 0.95;
        break;
    }
    }
}

} // namespace

// Most sizes scale with the height but have a lower limit to stay readable in small glyphs. At a
// height of 20 the gap is 1 and the screen radius 3.2, while the number font is held at 11 instead
// of 8.4.
Metrics metrics(double width, double height) {
    Metrics m;
    m.screenRadius = std::max(0.16 * height, 3.0);
    m.innerRadius = std::max(0.08 * height, 1.5);
    m.inset = std::max(0.1 * height, 2.0);
    m.area = Rect(m.inset, m.inset, width - 2 * m.inset, height - 2 * m.inset);
    m.symbolSize = 0.42 * height;
    m.numberFont = std::max(0.42 * height, 11.0);
    m.gap = std::max(0.05 * height, 1.0);
    return m;
}

std::optional<Rect> beforeRect(Command command, const Rect& area) {
    const auto share = beforeShare(command.kind());
    if (!share) return std::nullopt;
    // Near edges round down and far edges up, so the result has whole coordinates and covers the
    // full share. With the area from 2 and 51 wide, a share from 0.3 to 0.7 gives 17.3 and 37.7,
    // hence 17 to 38.
    const double x0 = std::floor(area.minX() + share->fx * area.width);
    const double y0 = std::floor(area.minY() + share->fy * area.height);
    const double x1 = std::ceil(area.minX() + (share->fx + share->fw) * area.width);
    const double y1 = std::ceil(area.minY() + (share->fy + share->fh) * area.height);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Sizes are scaled to the glyph so that a step shows as a visible change. The casts cut off
// fractions: a height of 20 gives a step of 7, and the step never falls below 2.
Options modelOptions(const Rect& area) {
    Options options;
    options.step = std::max<std::int64_t>(static_cast<std::int64_t>(area.height * 0.36), 2);
    options.smallestPercent = 10;
    options.setWidth = static_cast<std::int64_t>(area.width * 0.56);
    options.setHeight = static_cast<std::int64_t>(area.height * 0.62);
    return options;
}

Rect insetFromArea(const Rect& rect, const Rect& area) {
    Rect out = rect;
    // Two halves that meet end up 1.5 apart, so they read as separate windows. A window as wide as
    // the area keeps its width; the 0.5 allows for rounding. The height is handled in the same way
    // on its own.
    if (rect.width < area.width - 0.5) {
        out.x += 0.75;
        out.width -= 1.5;
    }
    if (rect.height < area.height - 0.5) {
        out.y += 0.75;
        out.height -= 1.5;
    }
    return out;
}

std::optional<Rect> afterRect(Command command, const Rect& area) {
    // The engine needs a window to start from. Without a share it gets a centred one, half as wide
    // and half as high as the area.
    const Rect window = beforeRect(command, area)
                            .value_or(Rect(area.midX() - area.width / 4, area.midY() - area.height / 4, area.width / 2,
                                           area.height / 2));
    const auto after = Layout::frame(command, modelDesk(area), modelOptions(area), window);
    if (!after) return std::nullopt;
    // Clipping comes first, so that the inset is judged by the part that is visible.
    return insetFromArea(withinArea(*after, area), area);
}

bool outlineInside(const Rect& before, const std::optional<Rect>& after) {
    // The margin of 1 on each side lets an outline that shares an edge with the lit window, or
    // lies just past it through rounding, count as inside.
    return after && after->insetBy(-1, -1).contains(before);
}

// Only frames in points are converted; other shapes come back unchanged. A frame at x 756 with
// width 1512 becomes x 50 percent, and its width is cut from 100 to the 50 percent that remain.
LayoutShape referenceShape(const LayoutShape& shape) {
    const auto* frame = shape.frameValue();
    if (!frame || frame->unit != LayoutUnit::points) return shape;
    // Capped at 99 so that at least 1 percent is left for the width, which is limited by 100 - x
    // below.
    double x = std::min(frame->x / referenceWidth * 100, 99.0);
    double y = std::min(frame->y / referenceHeight * 100, 99.0);
    double w = std::min(frame->width / referenceWidth * 100, 100 - x);
    double h = std::min(frame->height / referenceHeight * 100, 100 - y);
    x = std::max(x, 1.0);
    y = std::max(y, 1.0);
    w = std::max(w, 1.0);
    h = std::max(h, 1.0);
    return LayoutShape::frame(LayoutUnit::percent, x, y, w, h);
}

std::optional<Rect> shapeRect(const LayoutShape& shape, const Rect& area) {
    if (!shape.isValid()) return std::nullopt;
    const Rect rect = referenceShape(shape).frame(0, modelDesk(area), Options{});
    return insetFromArea(withinArea(rect, area), area);
}

Plan plan(Command command, const std::optional<LayoutShape>& shape, double width, double height) {
    const Metrics m = metrics(width, height);
    Plan out;
    // A shape takes precedence: the command is then not looked at, and a shape that is not valid
    // gives the empty picture.
    if (shape) {
        out.after = shapeRect(*shape, m.area);
        out.kind = out.after ? Plan::Kind::place : Plan::Kind::empty;
        return out;
    }
    const Command::Kind& kind = command.kind();
    using Case = Command::Kind::Case;
    if (placesOneWindow(kind.tag)) {
        out.kind = Plan::Kind::place;
        out.after = afterRect(command, m.area);
        out.before = beforeRect(command, m.area);
        // Tells the painter whether the outline lies on the lit window, where it needs another
        // colour than on the bare screen.
        if (out.before) out.beforeInside = outlineInside(*out.before, out.after);
        return out;
    }
    switch (kind.tag) {
    case Case::display:
        if (kind.displayStep.kind == DisplayStep::Kind::number) {
            out.kind = Plan::Kind::numbered;
            out.numberRect = m.area.insetBy(0.08 * width, 0.04 * height);
            out.number = kind.displayStep.number;
        } else {
            out.kind = Plan::Kind::twoScreens;
            twoScreens(out, kind.displayStep.kind == DisplayStep::Kind::next, width, height);
        }
        break;
    case Case::many:
        out.kind = Plan::Kind::windows;
        manyWindows(out, kind.arrangement, m);
        break;
    case Case::stack:
        out.kind = Plan::Kind::symbol;
        out.symbol = kind.forward ? "square.stack.3d.up.fill" : "square.stack.3d.down.right.fill";
        break;
    case Case::sideApp: {
        out.kind = Plan::Kind::strip;
        const Rect& a = m.area;
        const double f = std::round(a.width * 0.3);
        const bool right = kind.edge == Edge::right;
        // The strip and the rest stay 3 apart on either side. With a width of 50, f is 15: a left
        // strip covers 0 to 14 and the rest 17 to 50; a right strip covers 36 to 50 and the rest 0
        // to 33.
        out.stripRect = Rect(right ? a.maxX() - f + 1 : a.minX(), a.minY(), f - 1, a.height);
        out.restRect = Rect(right ? a.minX() : a.minX() + f + 2, a.minY(), (a.width - f) - 2, a.height);
        break;
    }
    case Case::restore:
        out.kind = Plan::Kind::symbol;
        out.symbol = "arrow.uturn.backward";
        break;
    case Case::sheet:
        out.kind = Plan::Kind::symbol;
        out.symbol = "keyboard";
        break;
    default: break;
    }
    return out;
}

} // namespace fenro::GlyphGeometry
