/*
 * Sets a symbol in front of a text, both in the same ink. The shorter constructor only picks the
 * tertiary ink and hands over to the other one. The symbol's widget is one text line high and sits
 * at the top of the row, so it stays by the first line when the text is taller.
 */
#include "fenro/app/SymbolNote.h"

#include "wendrix/FontToken.h"
#include "wendrix/Ink.h"
#include "wendrix/views/InkText.h"
#include "wendrix/views/QtTokens.h"
#include "wendrix/views/SymbolPainter.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace fenro {

namespace {

// The symbol, centred on the text's first line.
class Symbol : public QWidget {
public:
    Symbol(std::string name, wendrix::DynamicColor ink, double lineHeight, QWidget* parent)
        : QWidget(parent), name_(std::move(name)), ink_(std::move(ink)) {
        // Never lower than the symbol, which would be clipped: with a side of 12, a line of 15.2
        // gives 16 and a line of 10 gives 12.
        setFixedSize(int(SymbolNote::symbolSide), int(std::ceil(std::max(lineHeight, SymbolNote::symbolSide))));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double side = SymbolNote::symbolSide;
        wendrix::SymbolPainter::paint(p, name_, QRectF(0, (height() - side) / 2, side, side), wendrix::qColor(ink_, this));
    }

private:
    std::string name_;
    wendrix::DynamicColor ink_;
};

} // namespace

SymbolNote::SymbolNote(std::string symbol, const QString& text, QWidget* parent)
    : SymbolNote(std::move(symbol), text, wendrix::Ink::tertiary(), parent) {}

SymbolNote::SymbolNote(std::string symbol, const QString& text, wendrix::DynamicColor ink, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("symbolNote"));
    // One font for both the text and the measured line height, so the two agree.
    const QFont font = wendrix::qFont(wendrix::Font::detail);
    text_ = new wendrix::InkText(text, font, ink, 0, this);
    text_->setObjectName(QStringLiteral("symbolNote.text"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    auto* mark = new Symbol(std::move(symbol), ink, QFontMetricsF(font).height(), this);
    mark->setAccessibleName(QString());
    row->addWidget(mark, 0, Qt::AlignTop);
    // The text gets all the width the symbol leaves.
    row->addWidget(text_, 1);
    setAccessibleName(text);
}

QString SymbolNote::text() const { return text_->text(); }

} // namespace fenro
