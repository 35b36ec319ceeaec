#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace fenro::shots {

// Paints `overlay` at `at` as its window shows where no compositing manager draws translucent
// windows: the server shows each pixel's colour as drawn with its translucency ignored (a pixel
// drawn at half strength shows at half its brightness, as over black), and only inside `shape`,
// the region the window is cut to. The overlay itself is left hidden; the stage paints it.
inline void paintWithoutCompositor(QPainter& p, QWidget& overlay, const QRegion& shape, QPoint at) {
    const qreal ratio = p.device()->devicePixelRatioF();
    QImage image((QSizeF(overlay.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    overlay.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Premultiplied, each pixel over black is its colour with the alpha made whole.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] |= 0xff000000u;
    }
    p.save();
    p.setClipRegion(shape.translated(at));
    p.drawImage(at, image);
    p.restore();
}

} // namespace fenro::shots
