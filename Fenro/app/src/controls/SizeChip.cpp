/*
 * A fixed-size capsule button with a short text that can be on or off. on_ picks between the
 * accent gradient and the plain fill, with border and ink to match, and opacity_ fades the whole
 * chip. The setters store the new state and ask for a repaint, and a click runs the stored action.
 */
#include "fenro/app/controls/SizeChip.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

namespace fenro {

SizeChip::SizeChip(const QString& text, bool on, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), on_(on), action_(std::move(action)) {
    setObjectName(QStringLiteral("sizeChip"));
    setText(text);
    setAccessibleName(text);
    setCheckable(true);
    setChecked(on);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(chipWidth, chipHeight);
    setFont(wendrix::qFont(wendrix::Font::chip));
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The action may be empty, in which case a click calls nothing.
        if (action_) action_();
    });
}

void SizeChip::setOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    setChecked(on);
    update();
}

void SizeChip::setOpacity(double opacity) {
    // An exact comparison is enough: it only spares a repaint when the same value is set again.
    if (opacity_ == opacity) return;
    opacity_ = opacity;
    update();
}

// Clicks count inside the capsule only, not in the corners of the rectangle. Half a pixel is added
// to test the middle of the pixel: the corner (0, 0) is tested as (0.5, 0.5).
bool SizeChip::hitButton(const QPoint& pos) const { return wendrix::Painting::capsule(QRectF(rect())).contains(QPointF(pos) + QPointF(0.5, 0.5)); }

void SizeChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before any drawing, so fill, border and text all fade together.
    p.setOpacity(opacity_);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QRectF box(rect());
    const QPainterPath shape = wendrix::Painting::capsule(box);
    if (on_) wendrix::Painting::fillGradient(p, shape, wendrix::ViewEnvironment::accent(this).gradient(), look);
    else p.fillPath(shape, wendrix::qColor(wendrix::Surface::fill(), look));
    wendrix::Painting::strokeInside(p, box, box.height() / 2,
                                    on_ ? QColor::fromRgbF(1, 1, 1, 0.25f) : wendrix::qColor(wendrix::Surface::stroke(), look), 1);
    p.setFont(font());
    p.setPen(wendrix::qColor(on_ ? wendrix::Ink::onAccent() : wendrix::Ink::secondary(), look));
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace fenro
