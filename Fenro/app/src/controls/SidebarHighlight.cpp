/*
 * Paints the rounded highlight behind a sidebar row from the accent's top colour. fill and border
 * differ only in opacity, and paint uses both; asked on their own for a row that is off, they give
 * a transparent colour.
 */
#include "fenro/app/controls/SidebarHighlight.h"

#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QPainter>

namespace fenro {

namespace {

// The accent is resolved for the appearance first, then given the opacity.
QColor topAt(const wendrix::Accent& accent, wendrix::Appearance look, double opacity) {
    return wendrix::qColor(accent.top.in(look).withOpacity(opacity));
}

} // namespace

QColor SidebarHighlight::fill(bool on, const wendrix::Accent& accent, wendrix::Appearance look) {
    return on ? topAt(accent, look, fillOpacity) : QColor(Qt::transparent);
}

QColor SidebarHighlight::border(bool on, const wendrix::Accent& accent, wendrix::Appearance look) {
    return on ? topAt(accent, look, borderOpacity) : QColor(Qt::transparent);
}

void SidebarHighlight::paint(QPainter& painter, const QRectF& rect, bool on, const wendrix::Accent& accent,
                             wendrix::Appearance look) {
    // Nothing would show, so the painter is left untouched.
    if (!on) return;
    // The painter belongs to the caller; save and restore hand it back with its earlier settings.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(wendrix::Painting::roundedRect(rect, radius), fill(on, accent, look));
    wendrix::Painting::strokeInside(painter, rect, radius, border(on, accent, look), borderWidth);
    painter.restore();
}

} // namespace fenro
