#pragma once

#include "fenro/layouts/Options.h"

#include <cstdint>

namespace fenro {

// The named edits the layouts and windows tabs make to the layout options, each a plain change of
// an `Options` value that the controller runs inside one settings change.
struct OptionEdits {
    static void pressAgain(Options& options, PressAgain mode);
    // A cycle-size chip clicked while lit (`isOn`) or not. A lit chip comes off only while at
    // least 3 sizes are listed, so 2 always remain; an unlit one goes in, and the list keeps the
    // fractions' own order without repeats.
    static void toggleCycleSize(Options& options, Fraction fraction, bool isOn);
    // On: the notch's top gap starts as the top edge gap; off: there is none.
    static void notchTopOn(Options& options, bool on);
    // The notch's top gap, limited to the edge-gap range.
    static void notchTop(Options& options, std::int64_t points);
    // One share of the split for a display of this size; the other share stays.
    static void splitAcross(Options& options, std::int64_t share, double width, double height);
    static void splitDown(Options& options, std::int64_t share, double width, double height);
    static void combineDisplays(Options& options, bool on);

    // Every option back to its default except the side application; the splits go with the rest.
    static void resetLayoutOptions(Options& options);
    // Nothing but the side application differs from the defaults: the reset has nothing to do.
    static bool layoutIsDefault(const Options& options);
    // The undo of the reset: the options as `saved` held them, with the side application as it
    // is now (the reset never touched it, and one chosen since stays).
    static void undoLayoutReset(Options& options, const Options& saved);

    // The side application's edits do nothing while none is set.
    static void forgetSideApp(Options& options);
    static void sideRight(Options& options, bool right);
    static void sideOn(Options& options, bool on);
    static void sideWidth(Options& options, std::int64_t width);
    // Another unit for the strip's width starts it at 30 % or 400 points; choosing the unit it
    // already has keeps the width.
    static void sideAppUnit(Options& options, bool percent);

    // The side application's fields as the windows tab reads them, with its fallbacks when none
    // is set.
    static bool sideRight(const Options& options);
    static bool sideOn(const Options& options);
    static std::int64_t sideWidth(const Options& options);
    static bool sidePercent(const Options& options);

    static constexpr std::int64_t percentWidthStart = 30;
    static constexpr std::int64_t pointsWidthStart = 400;
};

} // namespace fenro
