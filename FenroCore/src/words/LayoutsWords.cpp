/*
 * Supplies the texts for the layout settings: sizes, stepping, gaps, what pressing a shortcut
 * again does, and how displays are split. Most functions return one fixed text, and a few pass a
 * number or a name on to it. again and againDetail describe the same PressAgain value, first as a
 * name and then as an explanation, so their two switches have to change together. splitDisplay is
 * the one place that formats a value itself before handing it over.
 */
#include "fenro/words/LayoutsWords.h"

#include "Say.h"

namespace fenro::Words {

using detail::say;

std::string settingsTabLayouts() { return say<"settings.tab.layouts">(); }
std::string layoutsSizes() { return say<"layouts.sizes">(); }
std::string layoutsWidth() { return say<"layouts.width">(); }
std::string layoutsHeight() { return say<"layouts.height">(); }
std::string layoutsEachWay() { return say<"layouts.eachWay">(); }
std::string layoutsSetSizeDetail() { return say<"layouts.setSizeDetail">(); }
std::string layoutsPointsUnit() { return say<"layouts.pointsUnit">(); }
// The number is passed on as a number, without a unit or any formatting added here; the text for
// the key supplies whatever surrounds it.
std::string layoutsPoints(std::int64_t points) { return say<"layouts.points">(points); }
// Takes whole percents as they should be read, so one half is 50. Nothing is scaled or limited to
// a range here.
std::string layoutsPercent(std::int64_t percent) { return say<"layouts.percent">(percent); }

std::string layoutsStepping() { return say<"layouts.stepping">(); }
std::string layoutsStep() { return say<"layouts.step">(); }
std::string layoutsStepDetail() { return say<"layouts.stepDetail">(); }
std::string layoutsSmallest() { return say<"layouts.smallest">(); }
std::string layoutsSmallestDetail() { return say<"layouts.smallestDetail">(); }
std::string layoutsWarnSmallest() { return say<"layouts.warnSmallest">(); }
std::string layoutsWarnSmallestDetail() { return say<"layouts.warnSmallestDetail">(); }
std::string layoutsExplainRefusals() { return say<"layouts.explainRefusals">(); }
std::string layoutsExplainRefusalsDetail() { return say<"layouts.explainRefusalsDetail">(); }
std::string layoutsMoveCentres() { return say<"layouts.moveCentres">(); }
// This text and the next describe the two states of one setting. Neither function takes the
// setting's value, so the caller has to choose between them.
std::string layoutsMoveCentresOn() { return say<"layouts.moveCentresOn">(); }
std::string layoutsMoveCentresOff() { return say<"layouts.moveCentresOff">(); }

std::string layoutsGaps() { return say<"layouts.gaps">(); }
std::string layoutsGapBetween() { return say<"layouts.gapBetween">(); }
std::string layoutsEdgeGaps() { return say<"layouts.edgeGaps">(); }
std::string layoutsEdgeGapsDetail() { return say<"layouts.edgeGapsDetail">(); }
std::string layoutsEdgeTop() { return say<"layouts.edgeTop">(); }
std::string layoutsEdgeLeft() { return say<"layouts.edgeLeft">(); }
std::string layoutsEdgeBottom() { return say<"layouts.edgeBottom">(); }
std::string layoutsEdgeRight() { return say<"layouts.edgeRight">(); }
std::string layoutsNotchTop() { return say<"layouts.notchTop">(); }
std::string layoutsNotchTopDetail() { return say<"layouts.notchTopDetail">(); }
std::string layoutsNotchTopField() { return say<"layouts.notchTopField">(); }
std::string layoutsMainOnly() { return say<"layouts.mainOnly">(); }
std::string layoutsGapsForFull() { return say<"layouts.gapsForFull">(); }
std::string layoutsGapsForFullDetail() { return say<"layouts.gapsForFullDetail">(); }
std::string layoutsGapsForFullHeight() { return say<"layouts.gapsForFullHeight">(); }

std::string againTitle() { return say<"again.title">(); }
std::string againSizes() { return say<"again.sizes">(); }
std::string againRestoresFull() { return say<"again.restoresFull">(); }
std::string againCenterHalf() { return say<"again.centerHalf">(); }
std::string againMoveHalves() { return say<"again.moveHalves">(); }
std::string againGrids() { return say<"again.grids">(); }
std::string againOffset() { return say<"again.offset">(); }
std::string againOffsetDetail() { return say<"again.offsetDetail">(); }

// Gives the short name of a mode. The switch has no default, so a compiler that warns about
// unhandled enumerators can flag a new mode both here and in againDetail.
std::string again(PressAgain mode) {
    switch (mode) {
    case PressAgain::nothing: return say<"again.nothing">();
    case PressAgain::cycleSizes: return say<"again.cycleSizes">();
    case PressAgain::nextDisplay: return say<"again.nextDisplay">();
    case PressAgain::sizesThenDisplay: return say<"again.sizesThenDisplay">();
    case PressAgain::sameLayoutNextDisplay: return say<"again.sameLayoutNextDisplay">();
    case PressAgain::walkGrid: return say<"again.walkGrid">();
    case PressAgain::flipSides: return say<"again.flipSides">();
    }
    // A value outside the listed modes reads as nothing. againDetail falls back to the same mode,
    // so name and explanation still agree.
    return say<"again.nothing">();
}

// Each key here is the one again uses for the mode with ".detail" added; cycleSizes, for instance,
// pairs again.cycleSizes with again.cycleSizes.detail. A new mode needs both keys.
std::string againDetail(PressAgain mode) {
    switch (mode) {
    case PressAgain::nothing: return say<"again.nothing.detail">();
    case PressAgain::cycleSizes: return say<"again.cycleSizes.detail">();
    case PressAgain::nextDisplay: return say<"again.nextDisplay.detail">();
    case PressAgain::sizesThenDisplay: return say<"again.sizesThenDisplay.detail">();
    case PressAgain::sameLayoutNextDisplay: return say<"again.sameLayoutNextDisplay.detail">();
    case PressAgain::walkGrid: return say<"again.walkGrid.detail">();
    case PressAgain::flipSides: return say<"again.flipSides.detail">();
    }
    return say<"again.nothing.detail">();
}

std::string splitTitle() { return say<"split.title">(); }
std::string splitAcross() { return say<"split.across">(); }
std::string splitDown() { return say<"split.down">(); }
std::string splitDisplay(std::string_view name, std::int64_t width, std::int64_t height) {
    // Width and height are joined into one value, so the text has two places to fill, the name and
    // the size, and a translation cannot swap the two dimensions. 1920 and 1080 become "1920 ×
    // 1080". std::to_string adds no digit grouping, so 1920 does not turn into "1,920".
    const std::string size = std::to_string(width) + " \u00d7 " + std::to_string(height);
    return say<"split.display">(name, size);
}
std::string splitKeepAxis() { return say<"split.keepAxis">(); }
std::string splitKeepAxisDetail() { return say<"split.keepAxisDetail">(); }

} // namespace fenro::Words
