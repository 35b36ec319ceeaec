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

// Beside fluxbox a drag from a window the program has placed was not watched: no "drag away".
// Mended: fluxbox snaps the window to the work area's edge at the first step, which the drag
// watch now allows for.
inline constexpr const char* dragFromPlacedNotWatched = nullptr;

// Beside xfwm4 no window of the program's showed after the sheet's shortcut. Mended: a panel
// kept on every desktop asks to be sticky too; xfwm4 put it alone on its last desktop.
inline constexpr const char* sheetNotSeen = nullptr;

// Beside marco a quick flick of a title bar to the top edge was not snapped, and beside metacity
// a drag with the snap keys held showed no preview. Mended: the drag watch finds the pressed
// window when the press is heard; heard late, at the first step, the window manager had carried
// the window ahead and the drag was let go.
inline constexpr const char* flickNotSnapped = nullptr;
inline constexpr const char* snapKeysNotSeen = nullptr;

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
