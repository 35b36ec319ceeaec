/*
 * Paints a rounded fill and border in the accent's top colour when on, and nothing when off.
 */
#include "fenro/app/StandInSidebarHighlight.h"

#include "wendrix/views/Painting.h"
#include "wendrix/views/QtTokens.h"

#include <QPainter>

namespace fenro {

void StandInSidebarHighlight::paint(QPainter& painter, const QRectF& rect, bool on, const wendrix::Accent& accent,
                                    wendrix::Appearance look) {
    if (!on) return;
    QColor top = wendrix::qColor(accent.top, look);
    QColor fill = top;
    // Multiplied rather than set, so a translucent accent stays translucent: alpha 0.5 at an
    // opacity of 0.2 gives 0.1.
    fill.setAlphaF(top.alphaF() * float(fillOpacity));
    QColor border = top;
    border.setAlphaF(top.alphaF() * float(borderOpacity));
    // Keeps the render hint from leaking into the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(wendrix::Painting::roundedRect(rect, radius), fill);
    wendrix::Painting::strokeInside(painter, rect, radius, border, 1);
    painter.restore();
}

} // namespace fenro
