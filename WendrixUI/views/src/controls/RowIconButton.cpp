/*
 * Paints a round button of fixed size with a symbol in its middle, and shows the pressed and
 * disabled states through one opacity for circle and symbol alike. The label is not painted: it
 * serves as tooltip and accessible name, which setLabel keeps the same.
 */
#include "wendrix/views/controls/RowIconButton.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"

#include <QPainter>

namespace wendrix {

RowIconButton::RowIconButton(std::string symbol, const QString& label, bool enabled, std::function<void()> action,
                             QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)) {
    setObjectName(QStringLiteral("rowIconButton"));
    setLabel(label);
    setEnabled(enabled);
    setFixedSize(side, side);
    setFocusPolicy(Qt::TabFocus);
    // Without an action no connection is made and a click does nothing here. Otherwise the
    // connection owns the action.
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void RowIconButton::setLabel(const QString& label) {
    setAccessibleName(label);
    setToolTip(label);
}

void RowIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled button dims as the kit's other controls do.
    painter.setOpacity(isEnabled() ? (isDown() ? 0.85 : 1.0) : 0.4);
    const QRectF box(0, 0, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(qColor(Surface::fill(), this));
    painter.drawEllipse(box);
    // The symbol at the 11-point font's size.
    const double glyph = 11;
    // The square starts 5.5 left of and above the centre, which puts the glyph in the middle.
    SymbolPainter::paint(painter, symbol_, QRectF(box.center().x() - glyph / 2, box.center().y() - glyph / 2, glyph, glyph),
                         qColor(Ink::secondary(), this), FontWeight::semibold);
}

} // namespace wendrix
