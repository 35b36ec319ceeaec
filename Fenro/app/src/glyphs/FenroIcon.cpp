#include "fenro/app/glyphs/FenroIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace fenro::FenroIcon {

// The drawing, made part of the program by the build.
extern const char drawing[];

namespace {

QSvgRenderer& renderer() {
    static QSvgRenderer svg{QByteArray(drawing)};
    return svg;
}

} // namespace

bool available() { return renderer().isValid(); }

void paint(QPainter& painter, const QRectF& square) {
    if (available()) renderer().render(&painter, square);
}

QIcon icon() {
    QIcon out;
    if (!available()) return out;
    // The sizes window managers, task lists and menus use; each drawn from the drawing itself.
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, QRectF(0, 0, side, side));
        p.end();
        out.addPixmap(pixmap);
    }
    return out;
}

} // namespace fenro::FenroIcon
