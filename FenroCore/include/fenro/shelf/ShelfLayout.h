#pragma once

#include "fenro/shelf/Shelf.h"
#include "fenro/shelf/ShelfColumn.h"
#include "fenro/shelf/ShelfWidth.h"

#include <wendrix/geometry/Rect.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace fenro {

// Column geometry: turns a display's shelves into window frames. Every function takes the area
// the shelf may use on the display and the gap kept between columns, between rows and around
// the area's edge. Rounding is to the nearest whole point, halves away from zero.
struct ShelfLayout {
    // What becomes of one window: shown at a frame, or parked out of view.
    struct Place {
        std::optional<wendrix::Rect> frame;

        static Place visible(wendrix::Rect r) { return {r}; }
        static Place parked() { return {}; }
        bool isVisible() const { return frame.has_value(); }

        friend bool operator==(const Place&, const Place&) = default;
    };

    // On which sides a scrolling column cut by the edge of the scroll area stays placed.
    struct Peek {
        bool left = false;
        bool right = false;

        static constexpr Peek both() { return {true, true}; }
        static constexpr Peek neither() { return {false, false}; }

        friend bool operator==(const Peek&, const Peek&) = default;
    };

    // Where a dragged window would land: as a new column before `column`, or into `column`.
    struct Drop {
        enum class Kind { before, into };
        Kind kind = Kind::before;
        int column = 0;

        static Drop before(int c) { return {Kind::before, c}; }
        static Drop into(int c) { return {Kind::into, c}; }

        friend bool operator==(const Drop&, const Drop&) = default;
    };

    // One scrolling (unpinned) column: its index, its x from the scroll area's left edge before
    // scrolling, and its width.
    struct Span {
        int column = 0;
        double x = 0;
        double width = 0;

        friend bool operator==(const Span&, const Span&) = default;
    };

    using Places = std::map<int, Place>;
    using Heights = std::map<int, double>;

    // Points of a column width within an area W wide: at least 1, at most W.
    static double width(ShelfWidth w, double areaWidth, double gap);
    // The part of the area in which the unpinned columns scroll, once pinned ones took their place.
    static wendrix::Rect scrollArea(const std::vector<ShelfColumn>& columns, wendrix::Rect area, double gap);
    static std::vector<Span> spans(const std::vector<ShelfColumn>& columns, double scrollWidth, double gap);

    // Frames for every window in the shelf's columns. `knownHeights` are the heights windows had
    // before they joined, used when `keepHeights` is on for a column with one window.
    static Places shelfPlaces(const Shelf& shelf, bool keepHeights, const Heights& knownHeights, Peek peek,
                              wendrix::Rect area, double gap);
    // Frames for every window in a column of any of a display's shelves; those not on the
    // active shelf are parked.
    static Places places(const std::vector<Shelf>& shelves, int active, bool keepHeights, const Heights& knownHeights,
                         Peek peek, wendrix::Rect area, double gap);

    static std::optional<Drop> drop(const Shelf& shelf, double pointerX, wendrix::Rect area, double gap);

    // The offset that brings a column into view (not limited to the scroll range).
    static double revealOffset(const Shelf& shelf, int column, double scrollWidth, double gap);
    // The offset that centres a column (not limited to the scroll range).
    static double centerOffset(const Shelf& shelf, int column, double scrollWidth, double gap);
    // The column and offset at which a flick with the velocity (points per second) comes to rest.
    static std::pair<int, double> settle(const Shelf& shelf, double offset, double velocity, double scrollWidth,
                                         double gap);

    // The frames of one column's windows in the rectangle `r`, in the order of its keys.
    static std::vector<wendrix::Rect> rows(const ShelfColumn& column, wendrix::Rect r, bool keepHeights,
                                           const Heights& knownHeights, double gap);
};

} // namespace fenro
