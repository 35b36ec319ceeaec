#pragma once

#include "fenro/drag/Zone.h"

#include <QRectF>
#include <QSizeF>

#include <vector>

namespace fenro {

// The band of one drop zone along the rim of a zone map: bars 4 points thick, 4 points in from
// the rim, with rounded ends (radius 2). Its geometry comes from the whole map's size alone.
struct ZoneBand {
    static constexpr double thickness = 4;
    static constexpr double radius = 2;

    // The bars of `zone` on a map of `size`: one for an edge zone or a half edge, two (one along
    // each side, not meeting) for a corner.
    static std::vector<QRectF> bars(Zone zone, QSizeF size);
    // Where the zone's chip is centred on a map of `size`.
    static QPointF chipCenter(Zone zone, QSizeF size);
};

} // namespace fenro
