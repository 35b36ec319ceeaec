/*
 * Keeps a custom layout in a form that can be edited field by field. The grid cell, the percent
 * frame and the point frame are stored side by side, and kind picks the one that shape() turns
 * into a layout shape, so switching kind loses none of the others. fromLayout fills only the
 * values of the layout's own kind. isValid and customLayout both build through shape(), so what is
 * checked is what is handed out.
 */
#include "fenro/settings/LayoutDraft.h"

#include "fenro/settings/FenroSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fenro {

const std::array<LayoutDraft::Kind, 3>& LayoutDraft::kinds() {
    static constexpr std::array<Kind, 3> all{Kind::grid, Kind::percent, Kind::points};
    return all;
}

std::string_view LayoutDraft::rawValue(Kind kind) {
    switch (kind) {
    case Kind::grid: return "grid";
    case Kind::percent: return "percent";
    case Kind::points: return "points";
    }
    return "grid";
}

LayoutDraft LayoutDraft::fresh(std::string id, std::string name) {
    LayoutDraft draft;
    draft.id = std::move(id);
    draft.name = std::move(name);
    draft.isNew = true;
    return draft;
}

// Rounds halves away from zero (2.5 gives 3, -2.5 gives -3) and holds values that are too large at
// the ends of the range, because casting a double that does not fit is undefined behaviour. NaN
// and the infinities give 0.
std::int64_t LayoutDraft::rounded(double value) {
    if (!std::isfinite(value)) return 0;
    // 2^63 as a double; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    const double r = std::round(value);
    if (r >= limit) return std::numeric_limits<std::int64_t>::max();
    // The lower test is strict because -2^63 itself fits, while +2^63 is one past the largest
    // value.
    if (r < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

LayoutDraft LayoutDraft::fromLayout(const CustomLayout& layout) {
    LayoutDraft draft;
    draft.id = layout.id;
    draft.name = layout.name;
    draft.shortcut = layout.shortcut;
    // A shape with neither a cell nor a frame leaves the draft's default kind and values in place.
    if (const Cell* cell = layout.shape.cell()) {
        draft.kind = Kind::grid;
        draft.cell = *cell;
    } else if (const LayoutShape::Frame* frame = layout.shape.frameValue()) {
        if (frame->unit == LayoutUnit::percent) {
            draft.kind = Kind::percent;
            draft.percent = {frame->x, frame->y, frame->width, frame->height};
        } else {
            draft.kind = Kind::points;
            draft.points = {rounded(frame->x), rounded(frame->y), rounded(frame->width), rounded(frame->height)};
        }
    }
    return draft;
}

LayoutShape LayoutDraft::shape() const {
    switch (kind) {
    case Kind::grid: return LayoutShape::grid(cell);
    case Kind::percent: return LayoutShape::frame(LayoutUnit::percent, percent[0], percent[1], percent[2], percent[3]);
    case Kind::points:
        return LayoutShape::frame(LayoutUnit::points, double(points[0]), double(points[1]), double(points[2]),
                                  double(points[3]));
    }
    return LayoutShape::grid(cell);
}

bool LayoutDraft::isValid() const { return shape().isValid() && CustomLayout::cleanName(name).has_value(); }

CustomLayout LayoutDraft::customLayout() const { return CustomLayout{id, name, shape(), shortcut}; }

// The column is zero-based and is pulled in first, since the room left for the span depends on it.
// Going from 4 columns to 2 with column 1 and span 3 keeps column 1 and cuts the span to 1. The
// count must be at least 1. setRows works the same way.
void LayoutDraft::setColumns(int columns) {
    cell.columns = columns;
    cell.column = std::min(cell.column, cell.columns - 1);
    cell.columnSpan = std::min(cell.columnSpan, cell.columns - cell.column);
}

void LayoutDraft::setRows(int rows) {
    cell.rows = rows;
    cell.row = std::min(cell.row, cell.rows - 1);
    cell.rowSpan = std::min(cell.rowSpan, cell.rows - cell.row);
}

std::int64_t LayoutDraft::frameField(LayoutUnit unit, std::size_t field) const {
    if (field >= 4) return 0;
    return unit == LayoutUnit::percent ? rounded(percent[field]) : points[field];
}

void LayoutDraft::setFrameField(LayoutUnit unit, std::size_t field, std::int64_t value) {
    if (field >= 4) return;
    if (unit == LayoutUnit::points) {
        points[field] = value;
    } else if (value != rounded(percent[field])) {
        percent[field] = double(value);
    }
}

void LayoutDraft::takeFrame(const LayoutShape::Frame& frame) {
    kind = Kind::percent;
    percent = {frame.x, frame.y, frame.width, frame.height};
}

bool LayoutDraft::clashes(const FenroSettings& settings, const std::unordered_set<wendrix::Shortcut>& reserved) const {
    if (!shortcut) return false;
    // The layout's own stored binding is left out, so keeping its shortcut is no clash. A reserved
    // shortcut still counts as one.
    const std::string own = "custom." + id;
    for (const auto& [name, bound] : settings.mainBindings()) {
        if (name != own && bound == *shortcut) return true;
    }
    return reserved.contains(*shortcut);
}

} // namespace fenro
