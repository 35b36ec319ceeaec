#pragma once

#include "wendrix/tokens/Accent.h"
#include "wendrix/tokens/Appearance.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace fenro {

// The rounded, accent-tinted shape behind the selected entry of a sidebar list: radius 8, filled
// with the accent's top colour at 16 % and bordered inside by a 1-point line of it at 45 % while
// on; clear while off. It takes the size of what it lies behind.
struct SidebarHighlight {
    static constexpr double radius = 8;
    static constexpr double fillOpacity = 0.16;
    static constexpr double borderOpacity = 0.45;
    static constexpr double borderWidth = 1;

    // Its fill and border in a look; both clear while off.
    static QColor fill(bool on, const wendrix::Accent& accent, wendrix::Appearance look);
    static QColor border(bool on, const wendrix::Accent& accent, wendrix::Appearance look);

    static void paint(QPainter& painter, const QRectF& rect, bool on, const wendrix::Accent& accent, wendrix::Appearance look);
};

} // namespace fenro
