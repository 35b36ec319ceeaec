/*
 * Shows a symbol beside a text in the secondary ink. The layout holds only the text; paintEvent
 * draws the symbol by hand in the strip that the layout's left margin keeps free.
 */
#include "fenro/app/panel/SymbolLine.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

namespace fenro {

SymbolLine::SymbolLine(std::string symbol, QWidget* parent) : QWidget(parent), symbol_(std::move(symbol)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(symbolBox + 6, 0, 0, 0);
    text_ = new wendrix::InkText(QString(), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 0, this);
    row->addWidget(text_);
}

void SymbolLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // One text line's height is used, not the widget's, so the symbol stays level with the first
    // line when the text wraps.
    const double line = QFontMetricsF(wendrix::qFont(wendrix::Font::detail)).height();
    wendrix::SymbolPainter::paint(p, symbol_, QRectF(0, (line - symbolBox) / 2, symbolBox, symbolBox),
                                  wendrix::qColor(wendrix::Ink::secondary(), this), wendrix::FontWeight::semibold);
}

} // namespace fenro
