/*
 * Draws a button as bare accent-coloured text, sized to that text, with a line beneath it while it
 * has focus. sizeHint and painting both read the widget's own font and text, so they agree.
 */
#include "wendrix/views/controls/LinkButton.h"

#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace wendrix {

LinkButton::LinkButton(const QString& text, const QFont& font, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setFont(font);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LinkButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()))), int(std::ceil(metrics.height())));
}

void LinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor ink = qColor(ViewEnvironment::accent(this).ink, this);
    // Scales the alpha the ink already has: 0.5 becomes 0.35 while the button is pressed.
    if (isDown()) ink.setAlphaF(ink.alphaF() * 0.7);
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QFontMetricsF metrics(font());
        // Measured from the top of the widget, 1.5 below the baseline of text that fills the
        // height.
        painter.drawLine(QPointF(0, metrics.ascent() + 1.5), QPointF(width(), metrics.ascent() + 1.5));
    }
}

} // namespace wendrix
