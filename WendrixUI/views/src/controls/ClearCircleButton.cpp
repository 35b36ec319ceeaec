/*
 * A small icon button of fixed size that uses one text as both its accessible name and its
 * tooltip.
 */
#include "wendrix/views/controls/ClearCircleButton.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "platform/qt/QtText.h"

#include <QPainter>

namespace wendrix {

using platform::qt::qstr;

ClearCircleButton::ClearCircleButton(QWidget* parent) : QAbstractButton(parent) {
    const QString name = qstr(Copy::Shortcuts::clear());
    setAccessibleName(name);
    setToolTip(name);
    // A click leaves the keyboard focus with the widget that had it.
    setFocusPolicy(Qt::NoFocus);
    // Set here so that a parent's cursor, such as a text beam, is not inherited.
    setCursor(Qt::ArrowCursor);
    setFixedSize(size, size);
}

void ClearCircleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    SymbolPainter::paint(painter, "xmark.circle.fill", QRectF(rect()), qColor(Ink::tertiary(), this), FontWeight::semibold);
}

} // namespace wendrix
