// Widths and heights set by the user's own resizing and by width requests.

#include "fenro/shelf/ShelfReducer.h"

#include <wendrix/geometry/Rounding.h>

#include <algorithm>
#include <cmath>

namespace fenro {

using Run = ShelfReducer::Run;

namespace {
// Size changes this small are the window's own rounding, not the user's doing.
constexpr double resizeTolerance = 2;
// A scaled column never gets narrower than this.
constexpr double narrowestScaled = 100;
} // namespace

// Turns sizes into column widths and row shares. Resized compares the window's actual size with
// the size the layout gives it and stores only real differences. SetWidth and ScaleWidth go
// through Focused first, which makes the window's shelf active and its column focused, then store
// the width and scroll again. A window in no column is ignored.
void Run::handle(const ShelfEvent::Resized& e) {
    auto at = find(e.key);
    if (!at || !std::isfinite(e.size.width) || !std::isfinite(e.size.height)) return;
    Shelf& shelf = *shelfRef(at->display, at->shelf);
    ShelfColumn& column = shelf.columns[static_cast<size_t>(at->column)];
    const wendrix::Rect inset = insetArea(at->display);
    // A pinned column is measured against the whole inset area, the others against the scrolling
    // part.
    const double w = column.pin ? inset.width : scrollWidth(at->display, shelf);

    bool changed = false;
    if (std::fabs(e.size.width - columnPoints(column, w)) > resizeTolerance) {
        // From here on the column has a fixed width in points, even if it was a share before.
        column.width = ShelfWidth::points(wendrix::roundHalfAway(e.size.width));
        changed = true;
    }
    const size_t n = column.keys.size();
    if (n > 1 && column.mode == ShelfColumn::Mode::split) {
        const double h = inset.height;
        const size_t row = static_cast<size_t>(at->row);
        const double share = row < column.shares.size() ? column.shares[row] : 1.0 / static_cast<double>(n);
        // Each row carries one gap with its share. With h 790, gap 10 and share 0.5, the row is
        // 800 * 0.5 - 10 = 390 high.
        const double current = (h + context.gap) * share - context.gap;
        if (std::fabs(e.size.height - current) > resizeTolerance) {
            // Rows without a share count as 1/n before the change is spread over them.
            std::vector<double> shares(n, 1.0 / static_cast<double>(n));
            std::copy_n(column.shares.begin(), std::min(n, column.shares.size()), shares.begin());
            // The same formula turned round: a new height of 470 gives 480 / 800 - 0.5 = 0.1. The
            // lower bound of 1 avoids dividing by zero.
            const double change = (e.size.height + context.gap) / std::max(1.0, h + context.gap) - share;
            column.shares = ShelfReducer::reshare(shares, at->row, change);
            changed = true;
        }
    }
    // Without a change the offset stays where the user scrolled it.
    if (changed) scrollToFocus(at->display, at->shelf);
}

void Run::handle(const ShelfEvent::SetWidth& e) {
    auto at = find(e.key);
    if (!at) return;
    handle(ShelfEvent::Focused{e.key});
    Shelf& shelf = *shelfRef(at->display, at->shelf);
    shelf.columns[static_cast<size_t>(at->column)].width = e.width;
    // Focused has already scrolled, but for the old width.
    scrollToFocus(at->display, at->shelf);
}

void Run::handle(const ShelfEvent::ScaleWidth& e) {
    auto at = find(e.key);
    if (!at || !std::isfinite(e.factor)) return;
    handle(ShelfEvent::Focused{e.key});
    Shelf& shelf = *shelfRef(at->display, at->shelf);
    ShelfColumn& column = shelf.columns[static_cast<size_t>(at->column)];
    const double w = scrollWidth(at->display, shelf);
    const double scaled = wendrix::roundHalfAway(e.factor * columnPoints(column, w));
    // For w 1200 and a 600 wide column, factor 0.1 gives 60, raised to 100, and factor 3 gives
    // 1800, cut to 1200.
    column.width = ShelfWidth::points(std::min(w, std::max(narrowestScaled, scaled)));
    scrollToFocus(at->display, at->shelf);
}

} // namespace fenro
