/*
 * Paints a card-like button with three small layout pictures, a title and a chevron at the right
 * edge. The size hint adds up the same parts the painting walks through from left to right, so the
 * two have to change together. A click runs the function given to the constructor.
 */
#include "fenro/app/panel/MoreLayoutsButton.h"

#include "fenro/words/Words.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <array>

namespace fenro {

using platform::qt::qstr;

namespace {

// The size hint counts on exactly three entries, so a change in their number must be made there as
// well.
constexpr std::array<Command::Value, 3> pictured{Command::sixth1, Command::ninth5, Command::leftFourth};
constexpr int glyphSpacing = 3;
constexpr int spacing = 8;
constexpr double chevronSize = 11;

} // namespace

MoreLayoutsButton::MoreLayoutsButton(std::function<void()> action, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("panel.moreLayouts"));
    const QString title = qstr(Words::panelMoreLayouts());
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(qstr(Words::panelMoreLayoutsHint()));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The function is moved into the connection and lives as long as the button; an empty one
    // makes the click do nothing.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
}

QSize MoreLayoutsButton::sizeHint() const {
    const QFontMetricsF m(wendrix::qFont(wendrix::Font::rowTitle));
    // Three pictures have two gaps between them.
    const double glyphs = 3 * glyphSize.width() + 2 * glyphSpacing;
    return QSize(int(std::ceil(2 * padX + glyphs + spacing + m.horizontalAdvance(text()) + spacing + chevronSize)), buttonHeight);
}

void MoreLayoutsButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QRectF card(rect());
    p.fillPath(wendrix::Painting::roundedRect(card, radius), wendrix::qColor(wendrix::Surface::fill(), look));
    wendrix::Painting::strokeInside(p, card, radius, wendrix::qColor(wendrix::Surface::stroke(), look), 1);

    const auto accent = wendrix::ViewEnvironment::accent(this);
    double x = padX;
    const double glyphTop = (height() - glyphSize.height()) / 2.0;
    for (Command::Value command : pictured) {
        LayoutGlyph::paint(p, QRectF(x, glyphTop, glyphSize.width(), glyphSize.height()),
                           LayoutGlyph::Face{command, false, std::nullopt}, accent, look);
        x += glyphSize.width() + glyphSpacing;
    }
    // The loop has already added a picture gap after the last one, so only the difference is due:
    // 3 + (8 - 3) gives the full 8 before the title.
    x += spacing - glyphSpacing;

    // Measured from the right edge, so the chevron stays put however wide the button grows.
    const QRectF chevron(width() - padX - chevronSize, (height() - chevronSize) / 2.0, chevronSize, chevronSize);
    const QFont font = wendrix::qFont(wendrix::Font::rowTitle);
    p.setFont(font);
    p.setPen(wendrix::qColor(wendrix::Ink::primary(), look));
    // The title gets the space between the pictures and the chevron; on a button too narrow for
    // both the width stops at 0 and does not turn negative.
    const QRectF textBox(x, 0, std::max(0.0, chevron.left() - spacing - x), height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(font).elidedText(text(), Qt::ElideRight, textBox.width()));
    wendrix::SymbolPainter::paint(p, "chevron.right", chevron, wendrix::qColor(wendrix::Ink::tertiary(), look),
                                  wendrix::FontWeight::bold);
}

} // namespace fenro
