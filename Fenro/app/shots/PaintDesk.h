#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

namespace fenro::shots {

// The gallery's desktop for overlays: a gradient wallpaper over `area` with a plain window at
// `window` (title bar 22 high).
inline void paintDesk(QPainter& p, const QRect& area, const QRect& window) {
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(area.topLeft(), area.bottomRight());
    wall.setColorAt(0, QColor(58, 96, 140));
    wall.setColorAt(1, QColor(150, 92, 120));
    p.fillRect(area, wall);
    p.fillRect(window, QColor(236, 236, 238));
    p.fillRect(QRect(window.topLeft(), QSize(window.width(), 22)), QColor(214, 214, 218));
}

// An application icon of the gallery: a rounded square in one colour with a lighter band.
inline QImage galleryIcon(QColor colour) {
    QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(2, 2, 32, 32), 8, 8);
    p.setBrush(colour.lighter(150));
    p.drawRoundedRect(QRectF(8, 10, 20, 6), 3, 3);
    return image;
}

} // namespace fenro::shots
