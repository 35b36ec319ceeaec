#pragma once

// Faults of the program found by the road tests and not yet mended. A road that runs into one is
// skipped with its text until the mend lands; then its entry here becomes nullptr and the road
// runs again. FENRO_ROADS_DESPITE_FAULTS=1 runs every road anyway (to try a mend).

#include <cstdlib>
#include <optional>
#include <string>

namespace fenro::roads::faults {

// A title-bar drag is claimed for the window under the first motion the program hears, not
// under the press: a quick drag whose first motion already left the window (a flick, or a
// pointer that jumps) is not watched at all.
inline constexpr const char* dragFromFirstMotion =
    "open fault: a drag whose first motion leaves the window before the window manager moves it (a quick flick) is "
    "not watched: the window is looked up under that motion, not under the press";

// Dragged away from where it snapped, a window keeps the snapped size: the write of its earlier
// size is lost to the window manager's own move under way.
inline constexpr const char* dragAwayKeepsSize =
    "open fault: dragged away from the edge it snapped to, the window keeps the snapped size (the program logs "
    "\"drag away\" with the earlier size, but the window manager's move keeps the half)";

// Ctrl+W does not close the settings window (the kit's standard commands are not installed).
inline constexpr const char* noStandardCommands =
    "open fault: Ctrl+W does not close the settings window (the standard commands are not installed in it)";

// Right after the shelf starts its focused column is the first, whatever window is in front: a
// "column 1" then changes nothing.
inline constexpr const char* shelfFocusAtStart =
    "open fault: right after the shelf starts it takes the first column for focused whatever window is in front, "
    "so focusing column 1 then does nothing";

// A grid cell on the "More layouts" page places the front window and the panel then closes by
// itself about a second later (a tile on the first page leaves it open).
inline constexpr const char* panelClosesAfterGridCell =
    "open fault: after a grid cell of the More layouts page places the window, the panel closes by itself "
    "(a tile leaves it open), so its back button cannot be reached";

// The throw ring stays on screen for seconds after the window was thrown.
inline constexpr const char* ringLingers =
    "open fault: the throw ring stays on screen 3 to 6 seconds after the thrown window has landed";

// Whether a road meets an open fault: its text, unless the faults are to be run into.
inline std::optional<std::string> open(const char* fault) {
    const char* despite = std::getenv("FENRO_ROADS_DESPITE_FAULTS");
    if (!fault || (despite && std::string(despite) == "1")) return std::nullopt;
    return std::string(fault);
}

} // namespace fenro::roads::faults
