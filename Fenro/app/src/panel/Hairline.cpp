/*
 * Draws a separator one unit high, filled across its whole width with the hairline colour of the
 * current look.
 */
#include "fenro/app/panel/Hairline.h"

#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QPainter>

namespace fenro {

Hairline::Hairline(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("panel.separator"));
    setFixedHeight(1);
}

void Hairline::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), wendrix::qColor(wendrix::Surface::hairline(), this)); }

} // namespace fenro
