/*
 * A button drawn as one line of accent-coloured text, with a hand cursor and the link role for
 * assistive technologies.
 */
#include "wendrix/views/controls/TextLink.h"

#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace wendrix {

TextLink::TextLink(const QString& text, const QFont& font, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the link, but a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    KitAccessible::describe(this, QAccessible::Link);
}

QSize TextLink::sizeHint() const {
    const QFontMetricsF metrics(font());
    // Rounded up, since a width cut down to a whole number would make paintEvent elide text that
    // nearly fits.
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()))), int(std::ceil(metrics.height())));
}

void TextLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(qColor(ViewEnvironment::accent(this).ink, this));
    painter.setFont(font());
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, width()));
}

} // namespace wendrix
