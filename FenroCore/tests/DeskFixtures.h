#pragma once

#include "fenro/geometry/Desk.h"
#include "fenro/geometry/Display.h"

#include <vector>

namespace fixtures {

// A display whose visible frame is its whole frame.
inline fenro::Display screen(double x, double y, double w, double h, bool notch = false) {
    return {{x, y, w, h}, {x, y, w, h}, notch};
}

inline fenro::Desk desk(std::vector<fenro::Display> displays) {
    fenro::Desk d;
    d.displays = std::move(displays);
    return d;
}

// A 1000x800 display at the origin.
inline fenro::Desk single() { return desk({screen(0, 0, 1000, 800)}); }

// Display A at the origin and display B to its right, both 1000x800.
inline fenro::Desk pair() { return desk({screen(0, 0, 1000, 800), screen(1000, 0, 1000, 800)}); }

// A 1440x900 display with a 25-point bar at the top and a 60-point one at the bottom.
inline const fenro::Display mainDisplay{{0, 0, 1440, 900}, {0, 25, 1440, 815}};

} // namespace fixtures
