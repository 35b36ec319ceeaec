/*
 * Applies single changes from a settings screen or similar caller to an Options value in place.
 * Edits with a limited range clamp their input, and split edits go through the value stored for
 * the given size. The side app is kept apart from the layout options: reset, undo and the default
 * check leave it out. Without a side app its setters do nothing and its getters give fallbacks.
 */
#include "fenro/layouts/OptionEdits.h"

#include "fenro/commands/FractionSteps.h"

#include <algorithm>

namespace fenro {

void OptionEdits::pressAgain(Options& options, PressAgain mode) { options.pressAgain = mode; }

void OptionEdits::toggleCycleSize(Options& options, Fraction fraction, bool isOn) {
    FractionSteps::toggle(options.cycleSizes, isOn, fraction);
}

void OptionEdits::notchTopOn(Options& options, bool on) {
    // Switching on starts from the current top edge gap, so a value held before is replaced;
    // switching off discards it.
    options.notchTop = on ? std::optional<std::int64_t>(options.edgeTop) : std::nullopt;
}

void OptionEdits::notchTop(Options& options, std::int64_t points) { options.notchTop = Options::edgeRange.clamp(points); }

void OptionEdits::splitAcross(Options& options, std::int64_t share, double width, double height) {
    // Both shares are stored together, so the other one is read back first for the same size;
    // passing a default would lose it.
    options.setSplit(share, options.split(width, height).down, width, height);
}

void OptionEdits::splitDown(Options& options, std::int64_t share, double width, double height) {
    options.setSplit(options.split(width, height).across, share, width, height);
}

void OptionEdits::combineDisplays(Options& options, bool on) { options.combineDisplays = on; }

void OptionEdits::resetLayoutOptions(Options& options) {
    Options fresh;
    // The side app has to be moved out before the assignment overwrites it.
    fresh.sideApp = std::move(options.sideApp);
    options = std::move(fresh);
}

bool OptionEdits::layoutIsDefault(const Options& options) {
    Options defaults;
    // Copying the side app makes it equal on both sides, so it can't affect the comparison.
    defaults.sideApp = options.sideApp;
    return options == defaults;
}

void OptionEdits::undoLayoutReset(Options& options, const Options& saved) {
    // The current side app is put back afterwards, so the one in the saved options is not used.
    auto side = std::move(options.sideApp);
    options = saved;
    options.sideApp = std::move(side);
}

void OptionEdits::forgetSideApp(Options& options) { options.sideApp.reset(); }

void OptionEdits::sideRight(Options& options, bool right) {
    if (options.sideApp) options.sideApp->right = right;
}

void OptionEdits::sideOn(Options& options, bool on) {
    if (options.sideApp) options.sideApp->on = on;
}

void OptionEdits::sideWidth(Options& options, std::int64_t width) {
    if (!options.sideApp) return;
    options.sideApp->width = options.sideApp->percent ? std::clamp(width, SideApp::minPercent, SideApp::maxPercent)
                                                      : std::clamp(width, SideApp::minPoints, SideApp::maxPoints);
}

void OptionEdits::sideAppUnit(Options& options, bool percent) {
    // Choosing the same unit again returns early and keeps the width. A real change starts afresh,
    // since a number of points has no meaning as a percentage.
    if (!options.sideApp || options.sideApp->percent == percent) return;
    options.sideApp->percent = percent;
    options.sideApp->width = percent ? percentWidthStart : pointsWidthStart;
}

bool OptionEdits::sideRight(const Options& options) { return options.sideApp && options.sideApp->right; }

bool OptionEdits::sideOn(const Options& options) { return options.sideApp && options.sideApp->on; }

std::int64_t OptionEdits::sideWidth(const Options& options) {
    return options.sideApp ? options.sideApp->width : pointsWidthStart;
}

bool OptionEdits::sidePercent(const Options& options) { return options.sideApp && options.sideApp->percent; }

} // namespace fenro
