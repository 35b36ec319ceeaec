#pragma once

// Faults of the program found by the road tests and not yet mended. A road that runs into one is
// skipped with its text until the mend lands; then its entry here becomes nullptr and the road
// runs again. FENRO_ROADS_DESPITE_FAULTS=1 runs every road anyway (to try a mend).

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>

namespace fenro::roads::faults {

// A grid cell on the "More layouts" page places the front window and the panel then closed by
// itself about a second later. Mended: the panel keeps the keyboard its own command handed away.
inline constexpr const char* panelClosesAfterGridCell = nullptr;

// Beside marco and metacity a window dragged to a screen edge is tiled by the window manager
// itself (over the full height, trayer's strut left out) and the program's drop comes after it.
// xfwm4 tiles on a drag too (tile_on_move, on out of the box), and the program, reading that, leaves
// the edges to it: these roads need xfwm4's own tiling turned off first, which their desktop does not
// do yet.
inline constexpr const char* windowManagerTilesEdges =
    "open fault: beside this window manager its own edge tiling takes a window dragged to an edge, and the "
    "program's drop lands on the window manager's frame";

// Beside fluxbox a drag from a window the program has placed was not watched: no "drag away".
// Mended: fluxbox snaps the window to the work area's edge at the first step, which the drag
// watch now allows for.
inline constexpr const char* dragFromPlacedNotWatched = nullptr;

// Beside xfwm4 no sheet is seen after its shortcut.
inline constexpr const char* sheetNotSeen =
    "open fault: beside xfwm4 no shortcut sheet shows after Control+Alt+Super+/";

// In the full run, under load, the map's road fails now and then (twice in a row once); alone it
// passes.
inline constexpr const char* mapRoadUnderLoad =
    "open fault: under the full run's load the shelf map's road fails now and then (passes alone)";

// Whether a road meets an open fault: its text, unless the faults are to be run into.
inline std::optional<std::string> open(const char* fault) {
    const char* despite = std::getenv("FENRO_ROADS_DESPITE_FAULTS");
    if (!fault || (despite && std::string(despite) == "1")) return std::nullopt;
    return std::string(fault);
}

// The same for a fault met only beside some window managers (`wm` the one the road runs beside).
inline std::optional<std::string> openBeside(const std::string& wm, std::initializer_list<const char*> besides,
                                             const char* fault) {
    for (const char* w : besides)
        if (wm == w) {
            const auto text = open(fault);
            return text ? std::optional<std::string>(*text + " (" + wm + ")") : std::nullopt;
        }
    return std::nullopt;
}

} // namespace fenro::roads::faults
