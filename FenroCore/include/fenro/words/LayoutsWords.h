#pragma once

#include "fenro/commands/PressAgain.h"

#include <cstdint>
#include <string>
#include <string_view>

// The layouts tab: sizes, stepping, gaps, room for a side strip, what a second press does and
// where halves meet; also the labels of points and percentages that every settings tab uses.
namespace fenro::Words {

std::string settingsTabLayouts();
std::string layoutsSizes();
std::string layoutsWidth();
std::string layoutsHeight();
std::string layoutsEachWay();
std::string layoutsSetSizeDetail();
std::string layoutsPointsUnit();
// "12 pt": a whole number of points, in every settings tab.
std::string layoutsPoints(std::int64_t points);
// "40%": a whole percentage.
std::string layoutsPercent(std::int64_t percent);

std::string layoutsStepping();
std::string layoutsStep();
std::string layoutsStepDetail();
std::string layoutsSmallest();
std::string layoutsSmallestDetail();
std::string layoutsWarnSmallest();
std::string layoutsWarnSmallestDetail();
std::string layoutsExplainRefusals();
std::string layoutsExplainRefusalsDetail();
std::string layoutsMoveCentres();
// The explanation while the switch is on, and while it is off.
std::string layoutsMoveCentresOn();
std::string layoutsMoveCentresOff();

std::string layoutsGaps();
std::string layoutsGapBetween();
std::string layoutsEdgeGaps();
std::string layoutsEdgeGapsDetail();
std::string layoutsEdgeTop();
std::string layoutsEdgeLeft();
std::string layoutsEdgeBottom();
std::string layoutsEdgeRight();
std::string layoutsNotchTop();
std::string layoutsNotchTopDetail();
std::string layoutsNotchTopField();
std::string layoutsMainOnly();
std::string layoutsGapsForFull();
std::string layoutsGapsForFullDetail();
std::string layoutsGapsForFullHeight();

std::string againTitle();
// The heading of the sizes list; each size under it is labelled with `Words::fraction`.
std::string againSizes();
std::string againRestoresFull();
std::string againCenterHalf();
std::string againMoveHalves();
std::string againGrids();
std::string againOffset();
std::string againOffsetDetail();
// The title and the explanation of a press-again mode.
std::string again(PressAgain mode);
std::string againDetail(PressAgain mode);

std::string splitTitle();
std::string splitAcross();
std::string splitDown();
// "Studio Display, 2560 × 1440": a display's row, its width and height in whole points.
std::string splitDisplay(std::string_view name, std::int64_t width, std::int64_t height);
std::string splitKeepAxis();
std::string splitKeepAxisDetail();

} // namespace fenro::Words
