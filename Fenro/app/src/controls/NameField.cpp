/*
 * A one-line text input with a rounded fill and border in place of the native frame. paintEvent
 * works in three layers: the fill, then the text and cursor drawn by QLineEdit over a clear base,
 * then the border on top.
 */
#include "fenro/app/controls/NameField.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

namespace fenro {

NameField::NameField(const QString& label, const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setObjectName(QStringLiteral("nameField"));
    setPlaceholderText(label);
    setAccessibleName(label);
    setFrame(false);
    setFont(wendrix::qFont(wendrix::Font::bodyText));
    setFixedHeight(fieldHeight);
    setTextMargins(8, 0, 8, 0);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

void NameField::paintEvent(QPaintEvent* event) {
    const auto look = wendrix::ViewEnvironment::appearance(this);
    {
        // This painter ends with the block, because QLineEdit opens its own on the same widget and
        // two may not be active at once.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(wendrix::Painting::roundedRect(QRectF(rect()), radius), wendrix::qColor(wendrix::Surface::fill(), look));
    }
    // The line edit draws its text on the fill; its own base is clear.
    wendrix::inkInput(*this, look);
    QPalette palette = this->palette();
    // Setting a palette asks for another paint, so it is set only while the base is not yet clear;
    // otherwise each paint would call for the next.
    if (palette.color(QPalette::Base) != Qt::transparent) {
        palette.setColor(QPalette::Base, Qt::transparent);
        setPalette(palette);
    }
    QLineEdit::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    wendrix::Painting::strokeInside(p, QRectF(rect()), radius, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
}

} // namespace fenro
