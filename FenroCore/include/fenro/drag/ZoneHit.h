#pragma once

#include "fenro/drag/Zone.h"

namespace fenro {

// Where the pointer is during a drag: the zone, the display (index in the displays list), whether
// the zone's edge borders another display (for a corner: either of its edges), and the position
// along the edge from 0 to 1 (top to bottom for the side edges and their parts, left to right
// for the top and bottom edges and the corners).
struct ZoneHit {
    Zone zone = Zone::left;
    int display = 0;
    bool shared = false;
    double along = 0;

    friend bool operator==(const ZoneHit&, const ZoneHit&) = default;
};

} // namespace fenro
