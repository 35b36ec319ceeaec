#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/LayoutShape.h"
#include "fenro/layouts/Options.h"
#include "wendrix/geometry/Rect.h"

#include <optional>
#include <string>
#include <vector>

// Where the parts of a layout glyph go: a miniature screen of W × H points (origin at its
// top-left corner, y downwards) with the part a command gives a window lit. Plain values, so the
// pictures can be checked without painting them.
namespace fenro::GlyphGeometry {

// The sizes that follow from the glyph's size.
struct Metrics {
    double screenRadius = 3;  // R
    double innerRadius = 1.5; // r
    double inset = 2;         // g
    wendrix::Rect area;       // A: the screen less the inset
    double symbolSize = 0;    // s
    double numberFont = 11;
    double gap = 1;
};
Metrics metrics(double width, double height);

// The window a command starts from in its picture, as a share of the area rounded outward to
// whole points; none for placements, which need no start.
std::optional<wendrix::Rect> beforeRect(Command command, const wendrix::Rect& area);
// The layout options of the model desk: the defaults with a step, smallest share and fixed size
// fitted to the area.
Options modelOptions(const wendrix::Rect& area);
// A rectangle narrower (lower) than the area by more than half a point, inset by 0.75 on its
// left and right (top and bottom) so neighbouring pictures read apart.
wendrix::Rect insetFromArea(const wendrix::Rect& rect, const wendrix::Rect& area);
// The lit rectangle of a command that places one window, through the layout engine on a
// one-display model desk; none when the engine gives no frame.
std::optional<wendrix::Rect> afterRect(Command command, const wendrix::Rect& area);
// A before outline lies inside the after rectangle grown by one point on every side.
bool outlineInside(const wendrix::Rect& before, const std::optional<wendrix::Rect>& after);
// A shape given in points turned into percent of a 1512 × 887 screen, each origin at most 99 %
// and each size at least 1 % and within what is left; other shapes unchanged.
LayoutShape referenceShape(const LayoutShape& shape);
// The lit rectangle of a shape on the model desk; none for an invalid shape.
std::optional<wendrix::Rect> shapeRect(const LayoutShape& shape, const wendrix::Rect& area);

// One rectangle of a many-window picture.
struct Window {
    wendrix::Rect rect;
    bool lit = false;
    friend bool operator==(const Window&, const Window&) = default;
};

// What a glyph draws inside its screen.
struct Plan {
    enum class Kind {
        empty,      // the screen alone
        place,      // a lit part (`after`) and a before outline (`before`)
        twoScreens, // next and previous display
        numbered,   // a numbered display
        windows,    // many-window commands
        strip,      // the side application's strip
        symbol,     // a named symbol centred in the glyph
    };
    Kind kind = Kind::empty;

    std::optional<wendrix::Rect> after;
    std::optional<wendrix::Rect> before;
    bool beforeInside = false;

    // Two screens: the one drawn empty, the lit one and the arrow's box between them.
    wendrix::Rect emptyScreen;
    wendrix::Rect litScreen;
    wendrix::Rect arrowBox;
    double arrowSize = 0;

    wendrix::Rect numberRect;
    int number = 0;

    std::vector<Window> windows;

    wendrix::Rect stripRect;
    wendrix::Rect restRect;

    // The symbol of symbol pictures and of the arrows and the reverse picture, and its opacity.
    std::string symbol;
    double symbolOpacity = 1;
};

// The picture of a command, or of `shape` when one is given (the command is then ignored).
Plan plan(Command command, const std::optional<LayoutShape>& shape, double width, double height);

} // namespace fenro::GlyphGeometry
