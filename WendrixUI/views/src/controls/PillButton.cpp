/*
 * Gives its CapsuleButton base the margins, label colour and capsule for two forms: a prominent
 * one with the accent gradient and a coloured glow, and a plain one. The glow is a shadow effect
 * made once; refreshGlow only recolours it, when prominence or the enabled state changes and on
 * each capsule paint.
 */
#include "wendrix/views/controls/PillButton.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ShadowEffect.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QEvent>
#include <QPainter>

namespace wendrix {

// The 8 and the offset (0, 2) appear again in glow. Only the colour of that result reaches the
// effect, so a change to either has to be made in both places.
PillButton::PillButton(const QString& text, bool prominent, bool large, QWidget* parent)
    : CapsuleButton(text, parent), prominent_(prominent), large_(large), glow_(new ShadowEffect(this, 8, QPointF(0, 2))) {
    setFont(large ? qFont(Font::rowTitle) : qFont(FontToken{Font::control.size, FontWeight::semibold, false}));
}

Shadow PillButton::glow(const Accent& accent, bool prominent, bool enabled) {
    // A plain or disabled button keeps its effect and gets a shadow of opacity 0, so nothing has
    // to be attached or removed.
    return Shadow{accent.top, prominent && enabled ? 0.35 : 0.0, 8, 0, 2};
}

void PillButton::setProminent(bool prominent) {
    if (prominent_ == prominent) return;
    prominent_ = prominent;
    refreshGlow();
    update();
}

QMarginsF PillButton::margins() const { return large_ ? QMarginsF(20, 9, 20, 9) : QMarginsF(14, 6, 14, 6); }

Color PillButton::labelColor() const {
    return (prominent_ ? Ink::onAccent() : Ink::primary()).in(ViewEnvironment::appearance(this));
}

void PillButton::refreshGlow() {
    glow_->setShadowColor(glow(ViewEnvironment::accent(this), prominent_, isEnabled()).colorIn(ViewEnvironment::appearance(this)));
}

void PillButton::changeEvent(QEvent* event) {
    CapsuleButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) refreshGlow();
}

void PillButton::paintCapsule(QPainter& painter, const QRectF& rect) {
    const Appearance look = ViewEnvironment::appearance(this);
    const Accent accent = ViewEnvironment::accent(this);
    // The look or the accent may have changed since the last paint.
    refreshGlow();
    const QPainterPath shape = Painting::capsule(rect);
    if (prominent_) Painting::fillGradient(painter, shape, accent.gradient(), look);
    else painter.fillPath(shape, qColor(isDown() ? Surface::track() : Surface::fill(), look));
    // The prominent border is translucent white in every appearance, since it lies on the accent
    // gradient.
    const QColor border = prominent_ ? qColor(Color{1, 1, 1, 0.28}) : qColor(Surface::stroke(), look);
    Painting::strokeInside(painter, rect, rect.height() / 2, border, 1);
}

} // namespace wendrix
