#pragma once

#include "fenro/geometry/Cell.h"
#include "fenro/layouts/CustomLayout.h"
#include "fenro/layouts/LayoutShape.h"

#include "wendrix/keys/Shortcut.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace fenro {

struct FenroSettings;

// The editable form of one layout of the user's own, as the layout editor changes it before it
// is saved. All three shapes are kept whatever the kind, so switching the kind back and forth
// loses nothing; only the kind's own shape counts.
struct LayoutDraft {
    enum class Kind { grid, percent, points };

    static constexpr Cell startCell{3, 2, 0, 0, 2, 1};
    static constexpr std::array<double, 4> startPercent{0, 0, 50, 100};
    static constexpr std::array<std::int64_t, 4> startPoints{0, 0, 800, 600};

    // 8 lower-case hexadecimal digits; also the draft's identity.
    std::string id;
    // Made by Add Layout rather than from a stored layout.
    bool isNew = false;
    // As typed: the settings trim it and cut it to 40 characters when they store it.
    std::string name;
    Kind kind = Kind::grid;
    Cell cell = startCell;
    // Left, top, width, height.
    std::array<double, 4> percent = startPercent;
    std::array<std::int64_t, 4> points = startPoints;
    std::optional<wendrix::Shortcut> shortcut;

    friend bool operator==(const LayoutDraft&, const LayoutDraft&) = default;

    // The kinds in the order the editor offers them, and each one's stored name.
    static const std::array<Kind, 3>& kinds();
    static std::string_view rawValue(Kind kind);

    // A new layout's draft: kind grid and every shape at its starting value, no shortcut.
    static LayoutDraft fresh(std::string id, std::string name);
    // A stored layout's draft: its shape's kind and values (points rounded to whole numbers,
    // halves away from zero); the other shapes at their starting values.
    static LayoutDraft fromLayout(const CustomLayout& layout);

    LayoutShape shape() const;
    // The shape is valid and the name is not blank.
    bool isValid() const;
    CustomLayout customLayout() const;

    // Sets the grid's columns or rows, then keeps the rectangle of cells inside it: column and row
    // move in first, then the spans are cut.
    void setColumns(int columns);
    void setRows(int rows);

    // Frame field `field` (0 left, 1 top, 2 width, 3 height) of a unit as the editor shows it: a
    // percentage rounded to a whole number, or the points.
    std::int64_t frameField(LayoutUnit unit, std::size_t field) const;
    // Typing `value` into a frame field. A percentage equal to the shown rounded value is kept
    // with its fraction.
    void setFrameField(LayoutUnit unit, std::size_t field, std::int64_t value);
    // Takes a captured frame: kind percent with its four values; the other shapes stay.
    void takeFrame(const LayoutShape::Frame& frame);

    // Whether the shortcut clashes: with a main binding other than this layout's own, else with
    // one of the reserved combinations. Never without a shortcut.
    bool clashes(const FenroSettings& settings, const std::unordered_set<wendrix::Shortcut>& reserved) const;

    // A stored value rounded to the nearest whole number, halves away from zero; 0 for a value
    // that is not a finite number, and limited to the range of 64-bit numbers.
    static std::int64_t rounded(double value);
};

} // namespace fenro
