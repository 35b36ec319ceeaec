/*
 * Shows a symbol, either alone or beside a line of text. The static functions build the variants:
 * mark and accentMark give a bare symbol in a fixed frame, while note and status call addText,
 * which adds a text widget to the right. Whether text_ is set decides the rest: symbolBox centres
 * the symbol without it and aligns it to the first line with it, and text and setText work on it.
 */
#include "fenro/app/controls/SymbolText.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

namespace fenro {

namespace {

constexpr double noteSide = 13;
constexpr double statusSide = 12;

} // namespace

// Without an ink, paintEvent takes the accent's own colour.
SymbolText::SymbolText(Variant variant, std::string symbol, double side, std::optional<wendrix::FontWeight> weight,
                       std::optional<wendrix::DynamicColor> ink, QWidget* parent)
    : QWidget(parent), variant_(variant), symbol_(std::move(symbol)), side_(side), weight_(weight), ink_(std::move(ink)) {
    setFocusPolicy(Qt::NoFocus);
}

SymbolText* SymbolText::mark(std::string symbol, double side, std::optional<wendrix::FontWeight> weight, wendrix::DynamicColor ink,
                             QSize frame, QWidget* parent) {
    auto* view = new SymbolText(Variant::mark, std::move(symbol), side, weight, std::move(ink), parent);
    view->setObjectName(QStringLiteral("symbolMark"));
    view->setFixedSize(frame);
    view->setAttribute(Qt::WA_TranslucentBackground);
    return view;
}

SymbolText* SymbolText::accentMark(std::string symbol, double side, std::optional<wendrix::FontWeight> weight, QSize frame,
                                   QWidget* parent) {
    // The missing ink marks this one as following the accent; it is looked up at each paint, so
    // the symbol is not tied to the accent at creation.
    auto* view = new SymbolText(Variant::mark, std::move(symbol), side, weight, std::nullopt, parent);
    view->setObjectName(QStringLiteral("symbolMark"));
    view->setFixedSize(frame);
    view->setAttribute(Qt::WA_TranslucentBackground);
    return view;
}

SymbolText* SymbolText::note(std::string symbol, const QString& text, wendrix::DynamicColor ink, QWidget* parent) {
    // ink is copied here, not moved, because addText needs it again for the text.
    auto* view = new SymbolText(Variant::note, std::move(symbol), noteSide, wendrix::FontWeight::medium, ink, parent);
    view->setObjectName(QStringLiteral("symbolNote"));
    view->addText(text, ink);
    return view;
}

SymbolText* SymbolText::status(std::string symbol, const QString& text, QWidget* parent) {
    auto* view = new SymbolText(Variant::status, std::move(symbol), statusSide, wendrix::FontWeight::semibold, wendrix::Ink::secondary(),
                                parent);
    view->setObjectName(QStringLiteral("symbolStatus"));
    view->addText(text, wendrix::Ink::secondary());
    return view;
}

// Meant to run once for a view, as a widget takes only one layout.
void SymbolText::addText(const QString& text, const wendrix::DynamicColor& ink) {
    auto* row = new QHBoxLayout(this);
    // Leaves room at the left for the painted symbol, which is no part of the layout. For a note,
    // 13 wide, the text starts at 13 + gap.
    row->setContentsMargins(static_cast<int>(side_) + gap, 0, 0, 0);
    row->setSpacing(0);
    text_ = new wendrix::InkText(text, wendrix::qFont(wendrix::Font::detail), ink, 0, this);
    row->addWidget(text_, 1);
    setAccessibleName(text);
}

QString SymbolText::text() const { return text_ ? text_->text() : QString(); }

void SymbolText::setText(const QString& text) {
    // A bare mark has no text to change.
    if (!text_) return;
    text_->setText(text);
    // The accessible name is a copy of the text and has to be set along with it.
    setAccessibleName(text);
}

QRectF SymbolText::symbolBox() const {
    if (!text_) return QRectF((width() - side_) / 2, (height() - side_) / 2, side_, side_);
    // Level with the first line of the text.
    const double line = QFontMetricsF(text_->font()).height();
    return QRectF(0, (line - side_) / 2, side_, side_);
}

void SymbolText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QColor ink = wendrix::qColor(ink_ ? *ink_ : wendrix::ViewEnvironment::accent(this).ink, look);
    wendrix::SymbolPainter::paint(p, symbol_, symbolBox(), ink, weight_);
}

} // namespace fenro
