/*
 * Translates a general window command into what it means on a shelf. Commands with a fixed meaning
 * are settled in the first switch; the rest go on to a second one by kind, where a placement may
 * become a column width and whatever has no shelf equivalent floats.
 */
#include "fenro/shelf/ShelfSnap.h"

namespace fenro {

ShelfSnap::Result ShelfSnap::result(Command command) {
    using P = Plain;
    switch (command) {
    case Command::full: return P::fullWidth;
    case Command::fullHeight: return P::evenHeights;
    case Command::center: return P::center;
    case Command::centerHalf: return Width{0.5};
    case Command::restore: return P::restore;
    case Command::larger: case Command::largerWidth: return P::wider;
    case Command::smaller: case Command::smallerWidth: return P::narrower;
    // Doubling a height only means taller, whichever way it grows, while doubling a width below
    // keeps its exact factor.
    case Command::largerHeight: case Command::doubleHeightUp: case Command::doubleHeightDown: return P::taller;
    case Command::smallerHeight: case Command::halveHeightUp: case Command::halveHeightDown: return P::shorter;
    case Command::doubleWidthLeft: case Command::doubleWidthRight: return Scale{2};
    case Command::halveWidthLeft: case Command::halveWidthRight: return Scale{0.5};
    case Command::showShortcuts: case Command::sideAppLeft: case Command::sideAppRight: return P::asBefore;
    default: break;
    }
    const Command::Kind& kind = command.kind();
    switch (kind.tag) {
    case Command::Kind::Case::place: {
        const Placement& p = kind.placement;
        // Only the span and the column count matter: 2 of 3 columns give a width of about 0.667
        // wherever the cell starts. The cast to double keeps the division from being cut to a
        // whole number.
        const Cell& c = p.payload;
        // A single row of two or more columns becomes a column width; anything taller floats.
        if ((p.kind == Placement::Kind::cell || p.kind == Placement::Kind::across) && c.rows == 1 && c.columns >= 2)
            return Width{static_cast<double>(c.columnSpan) / c.columns};
        return P::float_;
    }
    case Command::Kind::Case::display: return ToDisplay{kind.displayStep};
    case Command::Kind::Case::many: return P::refuse;
    case Command::Kind::Case::stack: return Stack{kind.forward};
    default: return P::float_;
    }
}

} // namespace fenro
