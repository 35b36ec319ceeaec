/*
 * Holds the geometry of the zone map: for a zone and a map size, the bars drawn along the edge and
 * the centre of the zone's chip. Distances are fixed and measured from the nearest edges, so only
 * the middle bars stretch with the map.
 */
#include "fenro/app/settings/dragging/ZoneBand.h"

namespace fenro {

std::vector<QRectF> ZoneBand::bars(Zone zone, QSizeF size) {
    const double w = size.width(), h = size.height();
    switch (zone) {
    // In a map 268 high this bar runs from 94 to 174, leaving 3 points to leftUpper, which ends at
    // 91, and to leftLower, which starts at 177.
    case Zone::left: return {QRectF(4, 94, 4, h - 188)};
    case Zone::right: return {QRectF(w - 8, 94, 4, h - 188)};
    case Zone::top: return {QRectF(41, 4, w - 82, 4)};
    case Zone::bottom: return {QRectF(41, h - 8, w - 82, 4)};
    // A corner has two bars, one along each edge, both ending at 38, 3 points before the next bar
    // at 41.
    case Zone::topLeft: return {QRectF(12, 4, 26, 4), QRectF(4, 12, 4, 26)};
    case Zone::topRight: return {QRectF(w - 38, 4, 26, 4), QRectF(w - 8, 12, 4, 26)};
    case Zone::bottomLeft: return {QRectF(12, h - 8, 26, 4), QRectF(4, h - 38, 4, 26)};
    case Zone::bottomRight: return {QRectF(w - 38, h - 8, 26, 4), QRectF(w - 8, h - 38, 4, 26)};
    case Zone::leftUpper: return {QRectF(4, 41, 4, 50)};
    case Zone::leftLower: return {QRectF(4, h - 91, 4, 50)};
    case Zone::rightUpper: return {QRectF(w - 8, 41, 4, 50)};
    case Zone::rightLower: return {QRectF(w - 8, h - 91, 4, 50)};
    }
    // A value outside the enum gets no bars.
    return {};
}

QPointF ZoneBand::chipCenter(Zone zone, QSizeF size) {
    const double w = size.width(), h = size.height();
    switch (zone) {
    case Zone::left: return {38, h / 2};
    case Zone::right: return {w - 38, h / 2};
    case Zone::top: return {w / 2, 32};
    case Zone::bottom: return {w / 2, h - 32};
    case Zone::topLeft: return {38, 32};
    case Zone::topRight: return {w - 38, 32};
    case Zone::bottomLeft: return {38, h - 32};
    case Zone::bottomRight: return {w - 38, h - 32};
    case Zone::leftUpper: return {38, 82};
    case Zone::leftLower: return {38, h - 82};
    case Zone::rightUpper: return {w - 38, 82};
    case Zone::rightLower: return {w - 38, h - 82};
    }
    return {};
}

} // namespace fenro
