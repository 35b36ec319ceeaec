#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// Other programs that also move or tile windows with shortcuts. Two of them fighting over the
// same windows give surprising results, so the controller looks for them at start, logs them and
// the shelf's setup check reports them.
namespace OtherManagers {

// Application identifiers as the platform reports them: the desktop-file id when the program's
// windows can be matched to a desktop entry, else its WM_CLASS class. X Tile is listed under
// both, since which one is reported depends on whether its desktop entry is installed.
inline constexpr std::array<std::string_view, 9> appIds{
    "x-tile",      // X Tile
    "X-tile",      // X Tile without a desktop entry
    "quicktile",   // QuickTile
    "cortile",     // Cortile
    "zentile",     // Zentile
    "xpytile",     // xpytile
    "pytyle3",     // PyTyle
    "stiler",      // Stiler
    "easystroke",  // Easystroke (gestures and shortcuts that move windows)
};

// The entries of `appIds` found (exact text) among the running identifiers, in table order.
std::vector<std::string> running(const std::vector<std::string>& runningIds);

} // namespace OtherManagers
} // namespace fenro
