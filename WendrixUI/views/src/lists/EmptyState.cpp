/*
 * Shows a centred column of title, sentence and optional button beneath a strip kept free for art.
 * The layout reserves that strip in the constructor, and paintEvent draws the glow, tile and
 * symbol into artRect(). Both sides use the same padding and artHeight, so the art and the text
 * stay lined up only while they share those constants. The sentence can be replaced later through
 * setLine, which keeps the accessible description in step.
 */
#include "wendrix/views/lists/EmptyState.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace wendrix {

EmptyState::EmptyState(std::string symbol, const QString& title, const QString& line, std::optional<Action> action,
                       bool prominent, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)) {
    setObjectName(QStringLiteral("emptyState"));
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(padding), int(padding), int(padding), int(padding));
    column->setSpacing(0);
    // The art is painted here, not a widget of its own, so assistive technologies pass it by.
    column->addSpacing(int(artHeight));

    column->addSpacing(8);
    title_ = new InkText(title, qFont(Font::heading), Ink::primary(), 0, this);
    title_->setObjectName(QStringLiteral("emptyState.title"));
    title_->setAlignment(Qt::AlignHCenter);
    KitAccessible::describe(title_, QAccessible::Heading);
    column->addWidget(title_);

    column->addSpacing(4);
    line_ = new InkText(line, qFont(Font::bodyText), Ink::secondary(), 0, this);
    line_->setObjectName(QStringLiteral("emptyState.line"));
    line_->setAlignment(Qt::AlignHCenter);
    line_->setMaximumWidth(int(lineWidth));
    column->addWidget(line_, 0, Qt::AlignHCenter);
    // The label already has this text; the call is here for the accessible description, which is
    // set in setLine.
    setLine(line);

    if (action) {
        column->addSpacing(16);
        button_ = new PillButton(action->first, prominent, false, this);
        button_->setObjectName(QStringLiteral("emptyState.action"));
        // The closure is moved into the connection, which ends with this widget. An empty closure
        // makes the button do nothing.
        connect(button_, &QAbstractButton::clicked, this, [run = std::move(action->second)] {
            if (run) run();
        });
        column->addWidget(button_, 0, Qt::AlignHCenter);
    }
}

QString EmptyState::title() const { return title_->text(); }
QString EmptyState::line() const { return line_->text(); }

void EmptyState::setLine(const QString& line) {
    line_->setText(line);
    setAccessibleDescription(line);
}

// Worked out from the current width on each call, so the art stays centred when the widget is
// resized.
QRectF EmptyState::artRect() const { return QRectF(padding, padding, width() - 2 * padding, artHeight); }

void EmptyState::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const Accent accent = ViewEnvironment::accent(this);
    const QPointF centre = artRect().center();

    // The glow reaches past the art's height, into the padding.
    QRadialGradient glow(centre, 70, centre, 2);
    // The gradient starts at its focal circle of radius 2 with 30% opacity and fades to clear at
    // radius 70.
    glow.setColorAt(0, qColor(accent.top.in(look).withOpacity(0.3)));
    glow.setColorAt(1, Qt::transparent);
    // The box reaches 80 to each side but only 60 up and down, less than the radius of 70. At 60
    // the fade is at (60 - 2) / (70 - 2), about 0.85, so roughly 0.04 opacity is left where the
    // box cuts it.
    painter.fillRect(QRectF(centre.x() - 80, centre.y() - 60, 160, 120), glow);

    const QRectF tile(centre.x() - tileSize / 2, centre.y() - tileSize / 2, tileSize, tileSize);
    const QPainterPath shape = Painting::roundedRect(tile, 16);
    // The shadow has to come before the gradient, which then covers the part of it under the tile.
    // The stroke and the symbol go on top in turn.
    Painting::drawShadow(painter, shape, qColor(accent.top.in(look).withOpacity(0.35)), 8, QPointF(0, 2));
    Painting::fillGradient(painter, shape, accent.gradient(), look);
    Painting::strokeInside(painter, tile, 16, qColor(Color{1, 1, 1, 0.3}), 1);
    // A 26-point symbol: its drawn box is about as tall as the font's capitals and then some.
    const QRectF symbolBox(centre.x() - 14, centre.y() - 14, 28, 28);
    SymbolPainter::paint(painter, symbol_, symbolBox, qColor(Ink::onAccent(), look), FontWeight::semibold);
}

} // namespace wendrix
