/*
 * Puts a small badge on a status icon: two bars for paused, a dot for the other mark. image wraps
 * render in an icon that draws itself for each size asked, and returns the description to go with
 * it; without a mark both come back unchanged.
 */
#include "wendrix/views/panels/StatusGlyph.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/views/paint/DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace wendrix {

QImage StatusGlyph::render(const QIcon& base, QSize size, Mark mark) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    base.paint(&p, QRect(QPoint(0, 0), size));
    // The badge's numbers count from the lower left, y upwards, in units of the height ÷ 18.
    const double u = size.height() / 18.0;
    const double h = size.height();
    // Turns the y axis over: at height 36 a unit is 2, so the dot at (11.5, 1) sized 5.5 lands at
    // (23, 23) sized 11.
    auto box = [&](double x, double y, double w, double hh) { return QRectF(x * u, h - (y + hh) * u, w * u, hh * u); };
    // Clears a round gap in the icon first, so the badge stands apart from it.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(box(9.5, -0.5, 9, 9));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Qt::black);
    if (mark == Mark::paused) {
        p.drawRoundedRect(box(11.5, 1, 1.8, 5.5), 0.9 * u, 0.9 * u);
        p.drawRoundedRect(box(14.5, 1, 1.8, 5.5), 0.9 * u, 0.9 * u);
    } else {
        p.drawEllipse(box(11.5, 1, 5.5, 5.5));
    }
    return image;
}

StatusGlyph::Badged StatusGlyph::image(const QIcon& base, const std::string& description, std::optional<Mark> mark) {
    if (!mark) return {base, description};
    QIcon icon = DrawnIcon::make([base, m = *mark](QSize size) { return render(base, size, m); },
                                 QStringLiteral("wendrix.statusGlyph"));
    // As a mask only the alpha counts, and the black is recoloured.
    icon.setIsMask(true);
    return {icon, Copy::MenuBar::status(description, *mark == Mark::paused)};
}

} // namespace wendrix
