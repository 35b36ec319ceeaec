#include "fenro/app/shell/MenuBarIcon.h"

#include "wendrix/Copy.h"
#include "wendrix/views/paint/DrawnIcon.h"
#include "wendrix/views/panels/StatusGlyph.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace fenro {

namespace {

const QIcon& normalMask() {
    static const QIcon icon = [] {
        QIcon made = wendrix::DrawnIcon::make(
            [](QSize size) { return MenuBarIcon::render(std::min(size.width(), size.height())); }, QStringLiteral("fenro.menuBarIcon"));
        made.setIsMask(true);
        return made;
    }();
    return icon;
}

const QIcon& pausedMask() {
    // The normal picture first, then the badged one, once.
    static const QIcon icon = wendrix::StatusGlyph::image(normalMask(), "", wendrix::StatusGlyph::Mark::paused).icon;
    return icon;
}

} // namespace

QImage MenuBarIcon::render(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pixels / side, pixels / side);
    p.setPen(QPen(Qt::black, strokeWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(strokeRect(), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(widePanel(), 1.2, 1.2);
    p.drawRoundedRect(narrowPanel(), 1, 1);
    return image;
}

MenuBarIcon::Image MenuBarIcon::normal(const std::string& productName) { return {normalMask(), productName}; }

MenuBarIcon::Image MenuBarIcon::paused(const std::string& productName) {
    return {pausedMask(), wendrix::Copy::MenuBar::status(productName, true)};
}

QIcon MenuBarIcon::inInk(const QIcon& mask, const QColor& ink) {
    return wendrix::DrawnIcon::make([mask, ink](QSize size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        mask.paint(&p, QRect(QPoint(0, 0), size));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), ink);
        return image;
    }, QStringLiteral("fenro.menuBarIcon.inked"));
}

} // namespace fenro
