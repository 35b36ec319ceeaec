#pragma once

#include "fenro/triggers/TitleBar.h"

#include <cstdint>
#include <string>
#include <string_view>

// The windows tab: many-window moves, stacks and shared edges, the side application, and the
// trigger cards (mouse buttons, title-bar double-click, the green button, new windows); also the
// heading of the stack list overlay.
namespace fenro::Words {

std::string settingsTabWindows();
std::string windowsManyDetail();
std::string windowsPerLine();
std::string windowsPerLineDetail();
std::string windowsCascadeStep();
std::string windowsCascadeStepDetail();

std::string windowsStacksDetail();
std::string windowsStackSameSize();
std::string windowsStackList();
std::string windowsStackListDetail();
std::string windowsNeighbours();
std::string windowsNeighboursDetail();
std::string windowsNeighboursCard();
// The heading of the list of a stack's windows shown at a stacked window's corner.
std::string windowsStackListHeader();

std::string sideStep1();
std::string sideStep2();
std::string sideStep3();
// Shown while no side application is set.
std::string sideNone();
std::string sideOn();
std::string sideOnDetail(std::string_view sideApp);
std::string sideLeft();
std::string sideRight();
std::string sideWidth();
std::string sidePoints();
std::string sidePercent();
std::string sideRefit();
std::string sideRefitDetail();
std::string sideForget();

// A mouse button's name by its zero-based index (0 left, 1 right, 2 middle, 3 and up the
// further buttons): "Middle button" for 2, otherwise "Button" and the index plus 1.
std::string mouse(std::int64_t button);
std::string mouseCard();
std::string mouseOn();
std::string mouseOnDetail();
std::string mouseUnderPointer();
std::string mouseAdd();
// Shown while no button is bound.
std::string mouseNone();

// What the system itself does on a double-click of a title bar, and what that means here.
std::string titleBarSystem(TitleBar::System system);
std::string titleBarCard();
std::string titleBarOn();
std::string titleBarOnDetail();
std::string titleBarLayout();
std::string titleBarIgnore();

std::string greenCard();
std::string greenOn();
std::string greenOnDetail();
std::string newWindowsCard();
std::string newWindowsOn();
std::string newWindowsOnDetail();

} // namespace fenro::Words
