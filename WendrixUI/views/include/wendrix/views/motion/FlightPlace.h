#pragma once

#include "wendrix/views/motion/DockFlight.h"

#include <QPointF>
#include <QRectF>

namespace wendrix {

// Where a flying picture stands `t` of the way through its flight (0 at the start, 1 at the end; a
// spring may carry it past 1): its centre on the line between the two centres, its scale (down to
// 0.3 at the end) and its opacity (fading out over the last 40 % of the way).
struct FlightPlace {
    QPointF centre;
    double scale = 1;
    double opacity = 1;

    static FlightPlace pose(const DockFlight& flight, double t);
    // The rectangle the picture fills in that pose.
    static QRectF frame(const DockFlight& flight, const FlightPlace& place);
};

} // namespace wendrix
