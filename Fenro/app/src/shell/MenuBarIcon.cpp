/*
 * Draws the menu bar pictures in code: a rounded outline holding either a wide and a narrow panel
 * or a number. The plain drawing is black on transparent and marked as a mask, and the paused
 * picture is that mask with a badge added. Colour comes in separately: inInk recolours a finished
 * mask, while renderNumber draws in its ink from the start. Apart from the badged one, the icons
 * hand DrawnIcon a function of the size instead of a fixed picture.
 */
#include "fenro/app/shell/MenuBarIcon.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/views/paint/DrawnIcon.h"
#include "wendrix/views/panels/StatusGlyph.h"

#include <QFontMetricsF>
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
    // The shapes below are laid out on a square of side units; this scale maps them to the image's
    // pixels.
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
    // The function holds its own copies of mask and ink, so it does not depend on the arguments
    // still existing when it is called.
    return wendrix::DrawnIcon::make([mask, ink](QSize size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        mask.paint(&p, QRect(QPoint(0, 0), size));
        // SourceIn keeps the alpha already painted and swaps its colour for the ink, so soft edges
        // stay soft. The mask has to be painted first: on an empty image the fill would leave
        // nothing.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), ink);
        return image;
    }, QStringLiteral("fenro.menuBarIcon.inked"));
}

QImage MenuBarIcon::renderNumber(int pixels, std::int64_t number, const QColor& ink) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(pixels / side, pixels / side);
    p.setPen(QPen(ink, strokeWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(strokeRect(), 3, 3);
    // Negative counts show as 0 and anything above 99 is cut short: -3 gives "0", 99 gives "99"
    // and 100 gives "99+".
    const QString text = number > 99 ? QStringLiteral("99+") : QString::number(std::max<std::int64_t>(number, 0));
    const QRectF inside = strokeRect().adjusted(strokeWidth + 0.5, strokeWidth, -strokeWidth - 0.5, -strokeWidth);
    QFont font = p.font();
    font.setBold(true);
    font.setPointSizeF(inside.height());
    // The text fits inside the outline: one or two digits at the full height, more made smaller.
    const double wide = QFontMetricsF(font).horizontalAdvance(text);
    // Text width grows about in step with the font size, so a text measuring 15 in a space of 10
    // gets two thirds of the size.
    if (wide > inside.width()) font.setPointSizeF(font.pointSizeF() * inside.width() / wide);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(inside, Qt::AlignCenter, text);
    return image;
}

QIcon MenuBarIcon::withNumber(std::int64_t number, const QColor& ink) {
    return wendrix::DrawnIcon::make([number, ink](QSize size) { return renderNumber(std::min(size.width(), size.height()), number, ink); },
                                    QStringLiteral("fenro.menuBarIcon.count"));
}

} // namespace fenro
