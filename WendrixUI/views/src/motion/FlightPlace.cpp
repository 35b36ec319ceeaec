/*
 * Works out where a flying picture stands, how large it is and how opaque, from the flight and its
 * progress.
 */
#include "wendrix/views/motion/FlightPlace.h"

#include <algorithm>

namespace wendrix {

FlightPlace FlightPlace::pose(const DockFlight& flight, double t) {
    // A flight back runs the same way in reverse. At p 0.8 the scale is 0.44 and the opacity 0.5;
    // past 1 the scale holds at 0.3, though the centre follows a spring's overshoot.
    const double p = flight.back ? 1 - t : t;
    const QPointF a = flight.from.center(), b = flight.to.center();
    FlightPlace place;
    place.centre = a + p * (b - a);
    place.scale = p <= 0 ? 1 : 1 - 0.7 * std::min(p, 1.0);
    place.opacity = p < 0.6 ? 1 : std::max(0.0, 1 - (p - 0.6) / 0.4);
    return place;
}

QRectF FlightPlace::frame(const DockFlight& flight, const FlightPlace& place) {
    const QSizeF size = flight.from.size() * place.scale;
    return QRectF(place.centre.x() - size.width() / 2, place.centre.y() - size.height() / 2, size.width(), size.height());
}

} // namespace wendrix
