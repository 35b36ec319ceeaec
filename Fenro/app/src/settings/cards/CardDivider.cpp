/*
 * Paints a one-pixel hairline between rows, stretching with the card's width. Only the left edge
 * is inset: with an inset of 12 in a widget 300 wide, the line runs from 12 to 300.
 */
#include "fenro/app/settings/cards/CardDivider.h"

#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QPainter>

namespace fenro {

CardDivider::CardDivider(QWidget* parent, double inset) : QWidget(parent), inset_(inset) {
    setObjectName(QStringLiteral("cardDivider"));
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CardDivider::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(QRectF(rect()).adjusted(inset_, 0, 0, 0), wendrix::qColor(wendrix::Surface::hairline(), this));
}

} // namespace fenro
