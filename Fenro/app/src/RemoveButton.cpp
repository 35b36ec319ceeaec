/*
 * Paints a bold cross centred in the widget and leaves clicks, keys and states to QAbstractButton.
 */
#include "fenro/app/RemoveButton.h"

#include "wendrix/FontToken.h"
#include "wendrix/Ink.h"
#include "wendrix/views/QtTokens.h"
#include "wendrix/views/SymbolPainter.h"

#include <QPainter>

#include <cmath>

namespace fenro {

RemoveButton::RemoveButton(double side, QWidget* parent) : QAbstractButton(parent), side_(side) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize RemoveButton::sizeHint() const {
    // The side is rounded up before the 5 is added, so a fraction is not cut off: 8.5 gives 9 + 5
    // = 14.
    const int box = int(std::ceil(side_)) + 5;
    return QSize(box, box);
}

void RemoveButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF box(QPointF(width() / 2.0 - side_ / 2, height() / 2.0 - side_ / 2), QSizeF(side_, side_));
    wendrix::SymbolPainter::paint(p, "xmark", box, wendrix::qColor(wendrix::Ink::tertiary(), this), wendrix::FontWeight::bold);
}

} // namespace fenro
