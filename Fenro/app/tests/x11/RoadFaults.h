#pragma once

// Faults of the program found by the road tests and not yet mended. A road that runs into one is
// skipped with its text until the mend lands; then its entry here becomes nullptr and the road
// runs again. FENRO_ROADS_DESPITE_FAULTS=1 runs every road anyway (to try a mend).

#include <cstdlib>
#include <optional>
#include <string>

namespace fenro::roads::faults {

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
