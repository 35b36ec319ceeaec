#pragma once

#include "fenro/geometry/Fraction.h"
#include "fenro/commands/PressAgain.h"
#include "fenro/layouts/SideApp.h"

#include "wendrix/basics/Json.h"
#include "wendrix/basics/RawValue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// How displays are numbered for the next, previous and numbered display commands.
WENDRIX_RAW_ENUM(DisplayOrder,
    rows,  // top row first, each row left to right
    byX,   // by left edge only
);

// Every user setting that shapes where window commands put windows. A plain value: decoding
// brings each number into its range; assigning a field directly does not check it.
struct Options {
    // A closed interval that decoding forces a stored integer into.
    struct Range {
        std::int64_t lo, hi;
        constexpr std::int64_t clamp(std::int64_t v) const { return v < lo ? lo : v > hi ? hi : v; }
    };
    static constexpr Range almostFullRange{50, 100};
    static constexpr Range stepRange{8, 200};
    static constexpr Range smallestRange{10, 50};
    static constexpr Range largeRange{50, 95};
    static constexpr Range setSizeRange{200, 10000};
    static constexpr Range gapRange{0, 40};
    static constexpr Range edgeRange{0, 200};
    static constexpr Range stageWidthRange{60, 400};
    static constexpr Range splitRange{10, 90};
    static constexpr Range tilePerLineRange{2, 8};
    static constexpr Range cascadeStepRange{8, 80};

    // Where the two columns and the two rows of halves and quarters meet, in percent.
    struct Split {
        std::int64_t across = 50;
        std::int64_t down = 50;

        Split() = default;
        // Limits both values to the split range.
        Split(std::int64_t across_, std::int64_t down_)
            : across(splitRange.clamp(across_)), down(splitRange.clamp(down_)) {}
        bool isEven() const { return across == 50 && down == 50; }
        friend bool operator==(const Split&, const Split&) = default;
    };

    std::int64_t almostFullWidth = 90;
    std::int64_t almostFullHeight = 90;
    std::int64_t step = 48;
    std::int64_t smallestPercent = 25;
    bool warnSmallest = true;
    bool explainRefusals = true;
    bool moveCentres = true;
    std::int64_t largePercent = 75;
    std::int64_t setWidth = 1280;
    std::int64_t setHeight = 800;
    std::int64_t gap = 0;
    std::int64_t edgeTop = 0;
    std::int64_t edgeLeft = 0;
    std::int64_t edgeBottom = 0;
    std::int64_t edgeRight = 0;
    std::optional<std::int64_t> notchTop;
    bool edgeGapsMainOnly = false;
    bool gapsForFull = true;
    bool gapsForFullHeight = true;
    bool stageRoom = true;
    std::int64_t stageWidth = 160;
    PressAgain pressAgain = PressAgain::nothing;
    std::vector<Fraction> cycleSizes = defaultCycleSizes();
    bool againRestoresFull = false;
    bool centerHalfCycles = false;
    bool halvesKeepOtherAxis = false;
    bool moveAgainHalves = false;
    DisplayOrder displayOrder = DisplayOrder::rows;
    bool pointerPicksDisplay = false;
    bool pointerFollows = false;
    bool keepLayoutOnDisplay = true;
    bool combineDisplays = false;
    std::int64_t tilePerLine = 3;
    std::int64_t cascadeStep = 28;
    bool offsetOverlaps = false;
    bool stackSameSize = false;
    bool stackList = false;
    bool resizeNeighbours = false;
    bool animate = false;
    std::optional<SideApp> sideApp;
    // Keyed by `sizeKey`; never holds an even 50/50 entry.
    std::map<std::string, Split, std::less<>> splits;

    static std::vector<Fraction> defaultCycleSizes() { return {Fraction::half, Fraction::twoThirds, Fraction::third}; }

    friend bool operator==(const Options&, const Options&) = default;

    // "800x600": the display's full size, each side truncated toward zero. Nothing for a size
    // that is not finite or does not fit a 64-bit integer.
    static std::optional<std::string> sizeKey(double width, double height);
    // The split stored for a display of this size, or the even 50/50.
    Split split(double width, double height) const;
    // Stores the split for that size; an even 50/50 removes the entry.
    void setSplit(std::int64_t across, std::int64_t down, double width, double height);

    wendrix::json::Json toJson() const;
    // Lenient: every unreadable field keeps its default and numbers are brought into their
    // ranges. Nothing only when `j` is not an object.
    static std::optional<Options> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
