/*
 * Supplies the danger fill, a faint white rim and the label colour for a capsule button; size,
 * press motion and label drawing stay with the base class.
 */
#include "wendrix/views/controls/DangerButton.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

namespace wendrix {

DangerButton::DangerButton(const QString& text, QWidget* parent) : CapsuleButton(text, parent) {
    setFont(qFont(FontToken{Font::control.size, FontWeight::semibold, false}));
}

// Resolved on each call, so the label follows a change of appearance at the next paint.
Color DangerButton::labelColor() const { return Ink::onDanger().in(ViewEnvironment::appearance(this)); }

void DangerButton::paintCapsule(QPainter& painter, const QRectF& rect) {
    painter.fillPath(Painting::capsule(rect), qColor(Ink::danger(), this));
    Painting::strokeInside(painter, rect, rect.height() / 2, qColor(Color{1, 1, 1, 0.25}), 1);
}

} // namespace wendrix
