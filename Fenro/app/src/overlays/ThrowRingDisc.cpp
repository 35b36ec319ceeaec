/*
 * Draws the round ground of the throw ring and places a chip on it for each slot that has a
 * target. setTargets rebuilds the chips, setLit changes which one is lit, and placeChips puts them
 * around the centre by offset, both after a rebuild and on resize. The chips are child widgets
 * that paint themselves over the disc; chips_ maps slots to them and is the list the other methods
 * work from.
 */
#include "fenro/app/overlays/ThrowRingDisc.h"

#include "fenro/app/overlays/ThrowChip.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace fenro {

using platform::qt::qstr;

namespace {
constexpr double dotSize = 9;

QColor discAlpha(QColor color, double alpha) {
    // Multiplies the colour's own alpha, so a colour at 0.5 with 0.6 asked for ends at 0.3.
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}
} // namespace

ThrowRingDisc::ThrowRingDisc(double nearRadius, double farRadius, QWidget* parent)
    : QWidget(parent), near_(nearRadius), far_(farRadius) {
    setObjectName(QStringLiteral("throwRing"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The direction's number counts steps of 45 degrees clockwise from straight up, with y growing
// downwards, so the order of the enum's values matters. At a radius of 100, direction 0 gives (0,
// -100), 1 gives (71, -71) and 2 gives (100, 0).
QPointF ThrowRingDisc::offset(ThrowSlot slot, double nearRadius, double farRadius) {
    const double a = double(static_cast<int>(slot.direction)) * std::numbers::pi / 4;
    const double r = slot.ring == ThrowRing::far ? farRadius : nearRadius;
    // Adding 0.0 turns a rounded −0 into 0.
    return {std::round(r * std::sin(a)) + 0.0, std::round(-r * std::cos(a)) + 0.0};
}

void ThrowRingDisc::setTargets(const ThrowTargetsState::Slots& slots, const std::vector<CustomLayout>& customs) {
    // Deleted by hand, since as children the old chips would otherwise stay on the disc until it
    // is destroyed.
    for (auto& [slot, chip] : chips_) delete chip;
    chips_.clear();
    for (const ThrowSlot slot : ThrowSlot::all()) {
        const auto found = slots.find(slot);
        if (found == slots.end()) continue;
        auto* chip = new ThrowChip(found->second, customs, slot.ring == ThrowRing::far, this);
        chip->setObjectName(QStringLiteral("throwChip.") + qstr(slot.key()));
        chips_[slot] = chip;
    }
    // New chips take the lit look at once; only a change of the lit slot springs.
    applyLit(false);
    placeChips();
    // Qt does not show a child added to an already visible parent by itself.
    for (auto& [slot, chip] : chips_) chip->show();
}

void ThrowRingDisc::setLit(std::optional<ThrowSlot> lit) {
    lit_ = lit;
    applyLit(true);
}

void ThrowRingDisc::applyLit(bool animate) {
    // With no lit slot the chips are plain; with one, its chip is lit and the others go quiet. A
    // lit slot without a target therefore quiets every chip, and the raise below finds nothing to
    // lift.
    for (auto& [slot, chip] : chips_) chip->setLit(lit_ && *lit_ == slot, lit_ && *lit_ != slot, animate);
    // The lit chip lies over its neighbours.
    if (lit_)
        if (auto* chip = this->chip(*lit_)) chip->raise();
}

// Applies to the painted disc, not to the chips, which paint with their own opacity.
void ThrowRingDisc::setOpacity(double opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    update();
}

ThrowChip* ThrowRingDisc::chip(ThrowSlot slot) const {
    const auto found = chips_.find(slot);
    return found == chips_.end() ? nullptr : found->second;
}

void ThrowRingDisc::resizeEvent(QResizeEvent*) { placeChips(); }

void ThrowRingDisc::hideEvent(QHideEvent* event) {
    shadow_.drop();
    QWidget::hideEvent(event);
}

void ThrowRingDisc::placeChips() {
    const QPointF centre = QRectF(rect()).center();
    for (auto& [slot, chip] : chips_) {
        const QPointF at = centre + offset(slot, near_, far_);
        // Moves the chip by its top left corner so that its middle lands on the slot: a centre of
        // 150, an offset of 71 and a width of 60 give 191.
        chip->move(int(std::round(at.x() - chip->width() / 2.0)), int(std::round(at.y() - chip->height() / 2.0)));
    }
}

void ThrowRingDisc::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const bool dark = look == wendrix::Appearance::dark;
    const wendrix::Accent accent = wendrix::ViewEnvironment::accent(this);
    const QRectF box(rect());
    const QPointF centre = box.center();
    QPainterPath disc;
    disc.addEllipse(box);

    shadow_.draw(p, disc, QColor(0, 0, 0, dark ? 89 : 46), 18, QPointF(0, 6));
    // Off screen the window-top colour at 92 %; on screen the material's opaque stand-in.
    const QColor top = wendrix::qColor(wendrix::Surface::windowTop(), look);
    p.fillPath(disc, wendrix::ViewEnvironment::offscreen(this) ? discAlpha(top, 0.92) : top);
    p.fillPath(disc, discAlpha(wendrix::qColor(accent.top, look), dark ? 0.04 : 0.05));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, dark ? 41 : 140), 1));
    // Half the pen's width inwards, so that the one-wide line stays inside the widget and is not
    // clipped.
    p.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));

    // The guide halfway between the rings.
    QPen guide(wendrix::qColor(wendrix::Surface::stroke(), look), 1);
    guide.setDashPattern({3, 4});
    guide.setCapStyle(Qt::FlatCap);
    p.setPen(guide);
    // A radius, less half the line's width: rings at 60 and 100 give 79.5, which puts the line's
    // outer edge at 80.
    const double guideInset = (near_ + far_) / 2 - 0.5;
    p.drawEllipse(centre, guideInset, guideInset);

    QPainterPath dot;
    dot.addEllipse(centre, dotSize / 2, dotSize / 2);
    wendrix::Painting::drawShadow(p, dot, discAlpha(wendrix::qColor(accent.top, look), 0.6), 6, QPointF(0, 2));
    wendrix::Painting::fillGradient(p, dot, accent.gradient(), look);
}

} // namespace fenro
