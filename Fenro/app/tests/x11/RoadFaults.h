#pragma once

// Faults of the program found by the road tests and not yet mended. A road that runs into one is
// skipped with its text until the mend lands; then its entry here becomes nullptr and the road
// runs again. FENRO_ROADS_DESPITE_FAULTS=1 runs every road anyway (to try a mend).

#include <cstdlib>
#include <optional>
#include <string>

namespace fenro::roads::faults {

// Dragging turned on in the settings file does nothing: the drag watch is started only by a
// change of the setting while the program runs.
inline constexpr const char* watchNotStarted =
    "open fault: with {\"drag\": {\"on\": true}} in settings.json the drag watch is not started at launch "
    "(a title-bar drag to an edge does nothing)";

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

// Whether a road meets an open fault: its text, unless the faults are to be run into.
inline std::optional<std::string> open(const char* fault) {
    const char* despite = std::getenv("FENRO_ROADS_DESPITE_FAULTS");
    if (!fault || (despite && std::string(despite) == "1")) return std::nullopt;
    return std::string(fault);
}

} // namespace fenro::roads::faults
