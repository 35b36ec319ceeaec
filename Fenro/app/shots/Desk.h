#pragma once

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

} // namespace fenro::shots
