/*
 * A small fixed-size button that paints a single symbol and uses one text as both its tooltip and
 * its accessible name.
 */
#include "wendrix/views/ClearCircleButton.h"

#include "wendrix/Copy.h"
#include "wendrix/FontToken.h"
#include "wendrix/Ink.h"
#include "wendrix/views/QtTokens.h"
#include "wendrix/views/SymbolPainter.h"

#include <QPainter>

namespace wendrix {

ClearCircleButton::ClearCircleButton(QWidget* parent) : QAbstractButton(parent) {
    const QString name = QString::fromStdString(Copy::Shortcuts::clear());
    setAccessibleName(name);
    setToolTip(name);
    // A click leaves the keyboard focus where it was, so using the button does not take it from
    // another control.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setFixedSize(size, size);
}

void ClearCircleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    SymbolPainter::paint(painter, "xmark.circle.fill", QRectF(rect()), qColor(Ink::tertiary(), this), FontWeight::semibold);
}

} // namespace wendrix
