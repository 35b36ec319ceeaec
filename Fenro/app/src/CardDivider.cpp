/*
 * Draws a hairline one pixel high that stretches to the width its layout gives it, with its colour
 * looked up again at each paint.
 */
#include "fenro/app/CardDivider.h"

#include "wendrix/Surface.h"
#include "wendrix/views/QtTokens.h"

#include <QPainter>

namespace fenro {

CardDivider::CardDivider(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cardDivider"));
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CardDivider::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), wendrix::qColor(wendrix::Surface::hairline(), this)); }

} // namespace fenro
