#pragma once

#include "fenro/geometry/Cell.h"

#include "wendrix/basics/RawValue.h"
#include "wendrix/geometry/Rect.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace fenro {

struct Desk;
struct Display;
struct Options;

// What the numbers of a frame shape measure: percent of the usable area or points.
WENDRIX_RAW_ENUM(LayoutUnit, percent, points);

// The rectangle of a custom layout: cells of a grid, or a frame measured from the top-left corner
// of the usable area in percent or in points. Its one-line text form ("grid(2,1,0,0,1,1)",
// "percent(0,0,50,100)", "points(10.5,20,800,600)") is how it is stored and referenced.
struct LayoutShape {
    struct Frame {
        LayoutUnit unit = LayoutUnit::percent;
        double x = 0;
        double y = 0;
        double width = 100;
        double height = 100;
        friend bool operator==(const Frame&, const Frame&) = default;
    };

    // Largest columns or rows of a grid shape.
    static constexpr int maxGrid = 24;
    // Largest value of a points shape.
    static constexpr double maxPoints = 100000;
    // How far a percent shape may reach past 100 (rounding of captured frames).
    static constexpr double percentSlack = 0.0001;

    std::variant<Cell, Frame> value;

    static LayoutShape grid(const Cell& cell) { return {cell}; }
    static LayoutShape frame(LayoutUnit unit, double x, double y, double width, double height) {
        return {Frame{unit, x, y, width, height}};
    }

    const Cell* cell() const { return std::get_if<Cell>(&value); }
    const Frame* frameValue() const { return std::get_if<Frame>(&value); }

    // Grid within 1...24 columns and rows with the span inside; frame finite, positive in size,
    // not negative in origin, percent within 100 on each axis, points at most 100000.
    bool isValid() const;

    // The text form; no spaces anywhere.
    std::string text() const;
    // Reads the text form; nothing for any text that is not exactly a valid shape.
    static std::optional<LayoutShape> parse(std::string_view text);

    std::size_t hash() const;

    // The frame on display `index`: grid and percent shapes as cells of the usable area (with the
    // layout gap, so they line up with the built-in cells); points shapes at their offset from the
    // area's top-left corner, cut to the area's size and moved back inside it, with no gap.
    wendrix::Rect frameOnDisplay(std::size_t index, std::span<const Display> displays, bool stageStrip,
                                 const Options& options) const;
    wendrix::Rect frame(std::size_t index, const Desk& desk, const Options& options) const;
    // The frame for a window, on the display a command would choose; nothing without displays.
    std::optional<wendrix::Rect> frameForWindow(const Desk& desk, const Options& options,
                                                const wendrix::Rect& window) const;

    // A window's frame as a percent shape of display `index`'s usable area, undoing the layout
    // gap so that the shape gives the frame back. A window wholly past the area's right or bottom
    // edge gives an invalid shape; callers check before storing.
    static LayoutShape fromWindowFrame(std::size_t index, std::span<const Display> displays, bool stageStrip,
                                       const Options& options, const wendrix::Rect& window);
    static LayoutShape capture(std::size_t index, const Desk& desk, const Options& options, const wendrix::Rect& window);

    friend bool operator==(const LayoutShape&, const LayoutShape&) = default;
};

} // namespace fenro

template <>
struct std::hash<fenro::LayoutShape> {
    std::size_t operator()(const fenro::LayoutShape& s) const noexcept { return s.hash(); }
};
