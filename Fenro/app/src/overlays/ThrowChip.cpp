/*
 * Paints one throw target as a small card with a picture of its layout, which can be plain, lit or
 * quiet. setLit sets the goal, and a single animation run carries litAmount_ and quietAmount_
 * towards it; paintEvent and card() read those two amounts, so the chip's look at any moment
 * follows from them. Lighting enlarges the card, adds a glow and swaps the edge for the accent's,
 * while quieting fades the coloured picture into a grey one. The chip takes no mouse input.
 */
#include "fenro/app/overlays/ThrowChip.h"

#include "fenro/app/glyphs/LayoutGlyph.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace fenro {

namespace {
constexpr double cornerRadius = 8;
} // namespace

ThrowChip::ThrowChip(LayoutRef ref, std::vector<CustomLayout> customs, bool small, QWidget* parent)
    : QWidget(parent), ref_(std::move(ref)), customs_(std::move(customs)), small_(small) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSizeF size = cardSize(small);
    // The widget is larger than the card by the margin on each side, because painting is clipped
    // to the widget and the glow and the enlarged card reach past the resting card. A small chip
    // is 40 + 2 * margin wide.
    setFixedSize(int(std::ceil(size.width())) + 2 * margin, int(std::ceil(size.height())) + 2 * margin);
}

ThrowChip::~ThrowChip() {
    // The run's callbacks hold this, so it must not outlive the chip.
    if (run_) wendrix::Animator::shared().stop(*run_);
}

QSizeF ThrowChip::cardSize(bool small) { return small ? QSizeF(40, 28) : QSizeF(46, 33); }

void ThrowChip::setLit(bool lit, bool quiet, bool animate) {
    // With a run under way even an unchanged state goes on: the run is replaced, or ended at its
    // goal when animate is false.
    if (lit_ == lit && quiet_ == quiet && !run_) return;
    lit_ = lit;
    quiet_ = quiet;
    if (run_) wendrix::Animator::shared().stop(*std::exchange(run_, std::nullopt));
    const double litTo = lit ? 1 : 0, quietTo = quiet ? 1 : 0;
    const auto animation =
        animate ? wendrix::Motion::animationForSpring(wendrix::MotionSpec::travel, wendrix::ViewEnvironment::reduceMotion(this))
                : std::nullopt;
    // No animation, whether not asked for or not given under reduced motion, means jumping
    // straight to the goal.
    if (!animation) {
        litAmount_ = litTo;
        quietAmount_ = quietTo;
        update();
        return;
    }
    // One run from where the chip is seen now: its value is the share of the way gone.
    const double litFrom = litAmount_, quietFrom = quietAmount_;
    run_ = wendrix::Animator::shared().start(
        *animation, 0, 1,
        [this, litFrom, quietFrom, litTo, quietTo](double t) {
            // From 0.25 towards 1, for example, t = 0.5 gives 0.625. Starting from the current
            // amount keeps the chip from jumping when the lit slot changes in mid-run.
            litAmount_ = litFrom + (litTo - litFrom) * t;
            quietAmount_ = quietFrom + (quietTo - quietFrom) * t;
            update();
        },
        [this] { run_.reset(); });
}

// The card's rectangle in the widget as it is painted now, including the growth of an unfinished
// run: the scale is 1 at litAmount_ 0 and litScale at 1.
QRectF ThrowChip::card() const {
    const double scale = 1 + (litScale - 1) * litAmount_;
    const QSizeF size = cardSize(small_) * scale;
    const QPointF centre = QRectF(rect()).center();
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

void ThrowChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const wendrix::Accent accent = wendrix::ViewEnvironment::accent(this);
    const double scale = 1 + (litScale - 1) * litAmount_;
    // The scale above uses the raw amount, so a spring that swings past 1 carries the size past
    // litScale; the shares serve as opacities and are held between 0 and 1.
    const double glowShare = std::clamp(litAmount_, 0.0, 1.0);
    const double quietShare = std::clamp(quietAmount_, 0.0, 1.0);
    const QPointF centre = QRectF(rect()).center();
    const QSizeF size = cardSize(small_);
    const QRectF box(-size.width() / 2, -size.height() / 2, size.width(), size.height());

    // With the origin at the centre and the box laid around it, scaling grows the card evenly on
    // all sides.
    p.translate(centre);
    p.scale(scale, scale);
    const QPainterPath shape = wendrix::Painting::roundedRect(box, cornerRadius);
    if (glowShare > 0) {
        QColor glow = wendrix::qColor(accent.top, look);
        glow.setAlphaF(glow.alphaF() * float(0.55 * glowShare));
        wendrix::Painting::drawShadow(p, shape, glow, 8, QPointF(0, 3));
    }
    p.fillPath(shape, wendrix::qColor(wendrix::Surface::windowTop(), look));
    // The plain edge gives way to the accent's as the chip lights.
    if (glowShare < 1) {
        p.setOpacity(1 - glowShare);
        wendrix::Painting::strokeInside(p, box, cornerRadius, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
    }
    if (glowShare > 0) {
        p.setOpacity(glowShare);
        wendrix::Painting::strokeInside(p, box, cornerRadius, wendrix::qGradient(accent.gradient(), box, look), 1.5);
    }
    p.setOpacity(1);

    // The picture, 12 points narrower and 10 shorter than the card; in colour, then without as
    // the chip quiets.
    const QRectF glyphBox = box.adjusted(6, 5, -6, -5);
    if (quietShare < 1) {
        p.setOpacity(1 - quietShare);
        LayoutGlyph::paint(p, glyphBox, LayoutGlyph::faceForRef(ref_, lit_, customs_), accent, look);
        p.setOpacity(1);
    }
    if (quietShare <= 0) return;
    // Quiet: the picture without colour at 70 %, drawn through an image at the device's density.
    const double ratio = devicePixelRatioF() * scale;
    QImage picture((glyphBox.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter ip(&picture);
        ip.setRenderHint(QPainter::Antialiasing);
        // Asked for with lit as false whatever lit_ says, so the grey picture is that of the unlit
        // face.
        LayoutGlyph::paint(ip, QRectF(QPointF(0, 0), glyphBox.size()), LayoutGlyph::faceForRef(ref_, false, customs_), accent, look);
    }
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // No premultiplied channel exceeds its alpha, and neither does their weighted mean, so
            // the result is still a valid premultiplied pixel.
            const int grey = qGray(line[x]);
            // Premultiplied: the grey of a premultiplied pixel is already scaled by its alpha.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    p.setOpacity(quietOpacity * quietShare);
    p.drawImage(glyphBox.topLeft(), picture);
}

} // namespace fenro
