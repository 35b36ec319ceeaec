/*
 * Describes one flight between two rectangles under a fresh id, and adds flights to a list unless
 * skipped or the limit is reached.
 */
#include "wendrix/views/motion/DockFlight.h"

namespace wendrix {

DockFlight::DockFlight(const QRectF& from, const QRectF& to, const QString& tag, bool back)
    : id(QUuid::createUuid()), from(from), to(to), tag(tag), back(back) {}

std::vector<DockFlight> DockFlight::adding(const DockFlight& flight, std::vector<DockFlight> flights, bool skip) {
    if (skip || flights.size() >= limit) return flights;
    flights.push_back(flight);
    return flights;
}

} // namespace wendrix
