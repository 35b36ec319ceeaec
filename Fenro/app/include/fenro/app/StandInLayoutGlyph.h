#pragma once

#include "fenro/CustomLayout.h"
#include "fenro/LayoutRef.h"
#include "wendrix/Accent.h"
#include "wendrix/Appearance.h"

#include <QRectF>

#include <vector>

class QPainter;

namespace fenro {

// Stands in for the layout pictures until they exist: draws nothing.
struct StandInLayoutGlyph {
    static void paint(QPainter&, const QRectF&, const LayoutRef&, bool, const std::vector<CustomLayout>&, const wendrix::Accent&,
                      wendrix::Appearance) {}
};

} // namespace fenro
