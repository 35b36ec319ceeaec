/*
 * Shows a symbol in the danger colour before a title in the primary ink, both centred by the
 * font's cap height. The size hint repeats the sums of the symbol box and title origin, so they
 * must change together.
 */
#include "wendrix/views/controls/DangerIconLabel.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace wendrix {

namespace {
constexpr double gap = 6;
}

DangerIconLabel::DangerIconLabel(std::string symbol, const QString& title, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), title_(title) {
    setAccessibleName(title);
    setFont(qFont(Font::bodyText));
}

// At cap height 8 in a label 20 high, the square is 10 wide and spans y 5 to 15.
QRectF DangerIconLabel::symbolRect() const {
    const QFontMetricsF metrics(font());
    const double side = metrics.capHeight() * 1.25;
    return QRectF(0, (height() - side) / 2, side, side);
}

// This is a baseline, not a top: with the same numbers it lies at 14, so capitals span 6 to 14.
QPointF DangerIconLabel::titleOrigin() const {
    const QFontMetricsF metrics(font());
    return QPointF(symbolRect().right() + gap, (height() + metrics.capHeight()) / 2);
}

QSize DangerIconLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    const double width = metrics.capHeight() * 1.25 + gap + metrics.horizontalAdvance(title_);
    return QSize(int(std::ceil(width)), int(std::ceil(metrics.height())));
}

void DangerIconLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    SymbolPainter::paint(painter, symbol_, symbolRect(), qColor(Ink::danger(), this));
    painter.setPen(qColor(Ink::primary(), this));
    painter.drawText(titleOrigin(), title_);
}

} // namespace wendrix
