/*
 * A small toggle button that shows a key symbol and runs an action when clicked. Its width comes
 * from the font and the number of characters a reader sees, through characters and size. The on
 * state lives in on_, which picks the fill, border and ink in paintEvent; setOn changes it from
 * outside. The file also holds the list that pairs each modifier flag with its label.
 */
#include "fenro/app/controls/KeyChip.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace fenro {

KeyChip::KeyChip(const QString& symbol, bool on, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), on_(on), action_(std::move(action)) {
    setObjectName(QStringLiteral("keyChip"));
    setText(symbol);
    setCheckable(true);
    setChecked(on);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(wendrix::qFont(wendrix::FontToken{12, wendrix::FontWeight::semibold, false}));
    connect(this, &QAbstractButton::clicked, this, [this] {
        // An empty action is allowed. The click leaves on_ as it is; the owner calls setOn to
        // change the look.
        if (action_) action_();
    });
}

// One character gets a square of side unless its text is wider. From two characters on,
// widePadding is added left and right, on top of whichever of side and textWidth is larger.
QSizeF KeyChip::size(int characters, double textWidth) {
    const double padding = characters >= 2 ? 2 * widePadding : 0;
    return QSizeF(std::max(side, textWidth) + padding, side);
}

// Counts grapheme clusters, not QChar units, so a letter with a combining accent or a symbol
// stored as a surrogate pair is one character and keeps the narrow chip. "Ctrl" gives 4, an empty
// string 0.
int KeyChip::characters(const QString& symbol) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, symbol);
    int count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

void KeyChip::setOn(bool on) {
    // The early return spares a repaint when nothing changes.
    if (on_ == on) return;
    on_ = on;
    setChecked(on);
    update();
}

QSize KeyChip::sizeHint() const {
    const QSizeF s = size(characters(text()), QFontMetricsF(font()).horizontalAdvance(text()));
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

void KeyChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QRectF box(rect());
    const QPainterPath shape = wendrix::Painting::roundedRect(box, radius);
    if (on_) wendrix::Painting::fillGradient(p, shape, wendrix::ViewEnvironment::accent(this).gradient(), look);
    else p.fillPath(shape, wendrix::qColor(wendrix::Surface::fill(), look));
    // On the accent gradient the border is white at a quarter of full opacity; otherwise it is the
    // usual surface stroke.
    wendrix::Painting::strokeInside(p, box, radius,
                                    on_ ? QColor::fromRgbF(1, 1, 1, 0.25f) : wendrix::qColor(wendrix::Surface::stroke(), look), 1);
    p.setFont(font());
    p.setPen(wendrix::qColor(on_ ? wendrix::Ink::onAccent() : wendrix::Ink::secondary(), look));
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
}

const std::vector<KeyChip::KeyGlyph>& KeyChip::modifierGlyphs() {
    using Mods = wendrix::Shortcut::Modifiers;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Callers that walk the list get the order Ctrl, Alt, Shift, Super.
    static const std::vector<KeyGlyph> list{
        {Mods::control, "Ctrl"}, {Mods::option, "Alt"}, {Mods::shift, "Shift"}, {Mods::command, "Super"}};
    return list;
}

} // namespace fenro
