/*
 * Shows a small symbol beside a text, both in the same ink. The text is a child widget in the
 * layout, while the symbol is painted by the note itself in the left margin kept free for it.
 */
#include "fenro/app/settings/cards/SymbolNote.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>

namespace fenro {

SymbolNote::SymbolNote(std::string symbol, const QString& text, wendrix::DynamicColor ink, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), ink_(ink) {
    setObjectName(QStringLiteral("symbolNote"));
    auto* row = new QHBoxLayout(this);
    // This margin is the symbol's room: paintEvent draws there, and without it the text would
    // cover the symbol.
    row->setContentsMargins(symbolSide + gap, 0, 0, 0);
    row->setSpacing(0);
    text_ = new wendrix::InkText(text, wendrix::qFont(wendrix::Font::detail), ink, 0, this);
    row->addWidget(text_, 1);
    setAccessibleName(text);
}

SymbolNote::SymbolNote(std::string symbol, const QString& text, QWidget* parent)
    : SymbolNote(std::move(symbol), text, wendrix::Ink::tertiary(), parent) {}

QString SymbolNote::text() const { return text_->text(); }

void SymbolNote::setText(const QString& text) {
    text_->setText(text);
    // The accessible name is a copy of the text, so it has to be set along with it.
    setAccessibleName(text);
}

void SymbolNote::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Level with the first line of the text.
    const double line = QFontMetricsF(text_->font()).height();
    // Centred on one line height: a 20 point line and a 14 point symbol would put its top at 3.
    const QRectF box(0, (line - symbolSide) / 2, symbolSide, symbolSide);
    wendrix::SymbolPainter::paint(p, symbol_, box, wendrix::qColor(ink_, wendrix::ViewEnvironment::appearance(this)),
                                  wendrix::FontWeight::medium);
}

} // namespace fenro
