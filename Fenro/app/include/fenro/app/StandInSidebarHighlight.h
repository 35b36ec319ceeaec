#pragma once

#include "wendrix/Accent.h"
#include "wendrix/Appearance.h"

#include <QRectF>

class QPainter;

namespace fenro {

// Stands in for the settings window's sidebar highlight until that window exists: a rounded
// rectangle of radius 8 filled with the accent's top colour at 16 % and bordered inside by a
// 1-point line of it at 45 % when on; nothing when off.
struct StandInSidebarHighlight {
    static constexpr double radius = 8;
    static constexpr double fillOpacity = 0.16;
    static constexpr double borderOpacity = 0.45;

    static void paint(QPainter& painter, const QRectF& rect, bool on, const wendrix::Accent& accent, wendrix::Appearance look);
};

} // namespace fenro
