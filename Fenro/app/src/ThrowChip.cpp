/*
 * Paints a card with a picture of a layout, in a look set by two flags, lit and quiet. setLit
 * stores the flags and asks for a repaint; paintEvent draws everything around the centre, so a lit
 * card grows evenly on all sides. The widget keeps one size, and growth and glow have to fit into
 * its margin.
 */
#include "fenro/app/ThrowChip.h"

#include "fenro/app/LayoutGlyph.h"
#include "wendrix/Surface.h"
#include "wendrix/views/Painting.h"
#include "wendrix/views/QtTokens.h"
#include "wendrix/views/ViewEnvironment.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace fenro {

namespace {
constexpr double cornerRadius = 8;
} // namespace

ThrowChip::ThrowChip(LayoutRef ref, std::vector<CustomLayout> customs, bool small, QWidget* parent)
    : QWidget(parent), ref_(std::move(ref)), customs_(std::move(customs)), small_(small) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Measured from the unlit card. What a lit card paints beyond the margin is clipped by the
    // widget.
    const QSizeF size = cardSize(small);
    setFixedSize(int(std::ceil(size.width())) + 2 * margin, int(std::ceil(size.height())) + 2 * margin);
}

QSizeF ThrowChip::cardSize(bool small) { return small ? QSizeF(40, 28) : QSizeF(46, 33); }

void ThrowChip::setLit(bool lit, bool quiet) {
    // Repeated calls with the same flags cost no repaint.
    if (lit_ == lit && quiet_ == quiet) return;
    lit_ = lit;
    quiet_ = quiet;
    update();
}

// Must agree with the translate and scale in paintEvent. At a scale of 1.1, for example, 40 by 28
// becomes 44 by 30.8 around the same centre.
QRectF ThrowChip::card() const {
    const double scale = lit_ ? litScale : 1.0;
    const QSizeF size = cardSize(small_) * scale;
    const QPointF centre = QRectF(rect()).center();
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

void ThrowChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const wendrix::Accent accent = wendrix::ViewEnvironment::accent(this);
    const double scale = lit_ ? litScale : 1.0;
    const QPointF centre = QRectF(rect()).center();
    const QSizeF size = cardSize(small_);
    const QRectF box(-size.width() / 2, -size.height() / 2, size.width(), size.height());

    // From here on the origin is the card's centre and sizes are those of the unlit card; the
    // radius, strokes and glow grow with the scale.
    p.translate(centre);
    p.scale(scale, scale);
    const QPainterPath shape = wendrix::Painting::roundedRect(box, cornerRadius);
    if (lit_) {
        QColor glow = wendrix::qColor(accent.top, look);
        glow.setAlphaF(glow.alphaF() * 0.55f);
        // Drawn before the fill, which then covers the glow inside the card.
        wendrix::Painting::drawShadow(p, shape, glow, 8, QPointF(0, 3));
    }
    p.fillPath(shape, wendrix::qColor(wendrix::Surface::windowTop(), look));
    if (lit_)
        wendrix::Painting::strokeInside(p, box, cornerRadius, wendrix::qGradient(accent.gradient(), box, look), 1.5);
    else
        wendrix::Painting::strokeInside(p, box, cornerRadius, wendrix::qColor(wendrix::Surface::stroke(), look), 1);

    // The picture, 12 points narrower and 10 shorter than the card.
    const QRectF glyphBox = box.adjusted(6, 5, -6, -5);
    if (!quiet_) {
        LayoutGlyph::paint(p, glyphBox, LayoutGlyph::faceForRef(ref_, lit_, customs_), accent, look);
        return;
    }
    // Quiet: the picture without colour at 70 %, drawn through an image at the device's density.
    const double ratio = devicePixelRatioF() * scale;
    // A large card's picture is 34 by 23, so a ratio of 2 makes 68 by 46 pixels. The ratio
    // includes the lit scale, or the enlarged picture would blur.
    QImage picture((glyphBox.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Lets the inner painter work in card units and makes drawImage below place the image at the
    // size of glyphBox.
    picture.setDevicePixelRatio(ratio);
    // A new QImage has undefined pixels.
    picture.fill(Qt::transparent);
    {
        // This painter must end with its block, before the pixels are changed directly.
        QPainter ip(&picture);
        ip.setRenderHint(QPainter::Antialiasing);
        // The unlit face, even on a lit card.
        LayoutGlyph::paint(ip, QRectF(QPointF(0, 0), glyphBox.size()), LayoutGlyph::faceForRef(ref_, false, customs_), accent, look);
    }
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Half-transparent red, stored as 128, 0, 0 with alpha 128, gives grey 128 * 11 / 32 =
            // 44 and keeps its alpha.
            const int grey = qGray(line[x]);
            // Premultiplied: the grey of a premultiplied pixel is already scaled by its alpha.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    p.setOpacity(quietOpacity);
    p.drawImage(glyphBox.topLeft(), picture);
}

} // namespace fenro
