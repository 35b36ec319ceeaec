/*
 * A small button drawn as a bare cross, with no background of its own. side_ is the size of the
 * cross; the button is a little larger.
 */
#include "fenro/app/controls/RemoveButton.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"

#include <QPainter>

#include <cmath>

namespace fenro {

RemoveButton::RemoveButton(double side, QWidget* parent) : QAbstractButton(parent), side_(side) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize RemoveButton::sizeHint() const {
    // Five extra pixels give the pointer more to hit: a side of 9.5 makes a button 15 wide and
    // high.
    const int box = int(std::ceil(side_)) + 5;
    return QSize(box, box);
}

void RemoveButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Centred on the actual size, so it holds if a layout stretches the button.
    const QRectF box(QPointF(width() / 2.0 - side_ / 2, height() / 2.0 - side_ / 2), QSizeF(side_, side_));
    wendrix::SymbolPainter::paint(p, "xmark", box, wendrix::qColor(wendrix::Ink::tertiary(), this), wendrix::FontWeight::bold);
}

} // namespace fenro
