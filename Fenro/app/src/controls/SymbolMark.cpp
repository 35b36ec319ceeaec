/*
 * A widget of fixed size that paints one symbol in its middle. The symbol's size is separate from
 * the frame, so marks of different sizes can line up in equal frames.
 */
#include "fenro/app/controls/SymbolMark.h"

#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"

#include <QPainter>

namespace fenro {

SymbolMark::SymbolMark(std::string symbol, double size, std::optional<wendrix::FontWeight> weight, wendrix::DynamicColor ink,
                       QSize frame, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), size_(size), weight_(weight), ink_(std::move(ink)) {
    setObjectName(QStringLiteral("symbolMark"));
    setFixedSize(frame);
    // The parent shows through around the symbol.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void SymbolMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - size_) / 2, (height() - size_) / 2, size_, size_);
    // The ink is resolved at each paint, so a repaint after a change of appearance uses the new
    // colour.
    wendrix::SymbolPainter::paint(p, symbol_, box, wendrix::qColor(ink_, this), weight_);
}

} // namespace fenro
