/*
 * Builds the texts for window, side, mouse, title bar, green button and new window settings, each
 * through a fixed key given to `say`. The functions don't depend on one another or on any stored
 * state, so they can be called in any order. Only `mouse` and `titleBarSystem` choose between
 * keys, and both return a text for whatever value they are given.
 */
#include "fenro/words/WindowsWords.h"

#include "Say.h"

#include <cstdint>

namespace fenro::Words {

using detail::say;

std::string settingsTabWindows() { return say<"settings.tab.windows">(); }
std::string windowsManyDetail() { return say<"windows.manyDetail">(); }
std::string windowsPerLine() { return say<"windows.perLine">(); }
std::string windowsPerLineDetail() { return say<"windows.perLineDetail">(); }
std::string windowsCascadeStep() { return say<"windows.cascadeStep">(); }
std::string windowsCascadeStepDetail() { return say<"windows.cascadeStepDetail">(); }

std::string windowsStacksDetail() { return say<"windows.stacksDetail">(); }
std::string windowsStackSameSize() { return say<"windows.stackSameSize">(); }
std::string windowsStackList() { return say<"windows.stackList">(); }
std::string windowsStackListDetail() { return say<"windows.stackListDetail">(); }
std::string windowsNeighbours() { return say<"windows.neighbours">(); }
std::string windowsNeighboursDetail() { return say<"windows.neighboursDetail">(); }
std::string windowsNeighboursCard() { return say<"windows.neighboursCard">(); }
std::string windowsStackListHeader() { return say<"windows.stackListHeader">(); }

std::string sideStep1() { return say<"side.step1">(); }
std::string sideStep2() { return say<"side.step2">(); }
std::string sideStep3() { return say<"side.step3">(); }
std::string sideNone() { return say<"side.none">(); }
std::string sideOn() { return say<"side.on">(); }
// The view is passed straight on as the value for the text; an empty app name isn't handled
// separately here.
std::string sideOnDetail(std::string_view sideApp) { return say<"side.onDetail">(sideApp); }
std::string sideLeft() { return say<"side.left">(); }
std::string sideRight() { return say<"side.right">(); }
std::string sideWidth() { return say<"side.width">(); }
std::string sidePoints() { return say<"side.points">(); }
std::string sidePercent() { return say<"side.percent">(); }
std::string sideRefit() { return say<"side.refit">(); }
std::string sideRefitDetail() { return say<"side.refitDetail">(); }
std::string sideForget() { return say<"side.forget">(); }

// Takes a zero-based button index. Index 2 has a name of its own and is caught before the
// numbering; the others show the index plus one, so index 3 reads as button 4 and index 0 as
// button 1.
std::string mouse(std::int64_t button) {
    if (button == 2) return say<"mouse.middle">();
    // Buttons are numbered from 1 for people; the largest index cannot go one higher.
    return say<"mouse.button">(button < INT64_MAX ? button + 1 : button);
}
std::string mouseCard() { return say<"mouse.card">(); }
std::string mouseOn() { return say<"mouse.on">(); }
std::string mouseOnDetail() { return say<"mouse.onDetail">(); }
std::string mouseUnderPointer() { return say<"mouse.underPointer">(); }
std::string mouseAdd() { return say<"mouse.add">(); }
std::string mouseNone() { return say<"mouse.none">(); }

// The switch has no default, so a compiler that checks enum switches can point out an enumerator
// added later without a text.
std::string titleBarSystem(TitleBar::System system) {
    switch (system) {
    case TitleBar::System::zoom: return say<"titleBar.system.zoom">();
    case TitleBar::System::minimize: return say<"titleBar.system.minimize">();
    case TitleBar::System::nothing: return say<"titleBar.system.nothing">();
    case TitleBar::System::standard: return say<"titleBar.system.standard">();
    }
    // Reached only when the value matches none of the cases, for instance after a cast from a
    // stored number. It gives the same text as `standard`, so each path returns a string.
    return say<"titleBar.system.standard">();
}
std::string titleBarCard() { return say<"titleBar.card">(); }
std::string titleBarOn() { return say<"titleBar.on">(); }
std::string titleBarOnDetail() { return say<"titleBar.onDetail">(); }
std::string titleBarLayout() { return say<"titleBar.layout">(); }
std::string titleBarIgnore() { return say<"titleBar.ignore">(); }

std::string greenCard() { return say<"green.card">(); }
std::string greenOn() { return say<"green.on">(); }
std::string greenOnDetail() { return say<"green.onDetail">(); }
std::string newWindowsCard() { return say<"newWindows.card">(); }
std::string newWindowsOn() { return say<"newWindows.on">(); }
std::string newWindowsOnDetail() { return say<"newWindows.onDetail">(); }

} // namespace fenro::Words
