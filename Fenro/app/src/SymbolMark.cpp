/*
 * Paints one named symbol in the middle of a fixed box and lets the mouse through to what lies
 * beneath.
 */
#include "fenro/app/SymbolMark.h"

#include "wendrix/views/QtTokens.h"
#include "wendrix/views/SymbolPainter.h"

#include <QPainter>

namespace fenro {

SymbolMark::SymbolMark(std::string name, double side, wendrix::DynamicColor ink, wendrix::FontWeight weight, QSize box, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), side_(side), ink_(ink), weight_(weight) {
    setObjectName(QStringLiteral("symbolMark"));
    setFixedSize(box);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A side of 12 in a box 20 wide starts at 4; a side larger than the box starts below 0 and is
    // clipped.
    const QRectF box((width() - side_) / 2.0, (height() - side_) / 2.0, side_, side_);
    wendrix::SymbolPainter::paint(painter, name_, box, wendrix::qColor(ink_, this), weight_);
}

} // namespace fenro
