/*
 * Paints a short text as a keyboard key of fixed size: a filled rounded box, an inner border, a
 * strip along the bottom edge and the centred text. capSize alone measures the text; sizeHint
 * rounds its result up, and painting fills the rectangle the layout gave.
 */
#include "wendrix/views/controls/KeyCap.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wendrix {

namespace {

constexpr FontToken capFont{11, FontWeight::semibold, true};
constexpr double keyCapRadius = 5;
constexpr double side = 5;
constexpr double least = 20;

} // namespace

KeyCap::KeyCap(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setObjectName(QStringLiteral("keyCap"));
    // The painter starts with the widget's font, so this must stay the font capSize measures with.
    setFont(qFont(capFont));
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSizeF KeyCap::capSize(const QString& text) {
    const QFontMetricsF metrics(qFont(capFont));
    // A text 8 wide gives 8 + 2 * 5 = 18, raised to 20; one 14 wide gives 24.
    return QSizeF(std::max(least, metrics.horizontalAdvance(text) + 2 * side), std::max(least, metrics.height()));
}

QSize KeyCap::sizeHint() const {
    const QSizeF size = capSize(text_);
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

void KeyCap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const QRectF bounds(rect());
    painter.fillPath(Painting::roundedRect(bounds, keyCapRadius), qColor(Surface::fill(), look));
    Painting::strokeInside(painter, bounds, keyCapRadius, qColor(Surface::stroke(), look), 1);
    // In a 20 by 20 cap this strip is 14 wide and runs from 18.5 to 20.
    const QRectF lip(3, bounds.height() - 1.5, bounds.width() - 6, 1.5);
    painter.fillPath(Painting::roundedRect(lip, keyCapRadius), qColor(Surface::stroke(), look));
    painter.setPen(qColor(Ink::secondary(), look));
    painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, text_);
}

} // namespace wendrix
