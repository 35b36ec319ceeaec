/*
 * Paints a fixed-size round button with a left chevron; clicks and keyboard handling come from
 * QAbstractButton, so only the look, the cursor and the accessible name are set here.
 */
#include "fenro/app/panel/BackButton.h"

#include "fenro/words/Words.h"
#include "platform/qt/QtText.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

namespace fenro {

using platform::qt::qstr;

BackButton::BackButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("panel.back"));
    // The button draws a symbol and has no text, so assistive tools depend on this name.
    setAccessibleName(qstr(Words::onboardingBack()));
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
}

void BackButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QRectF box(0, 0, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(wendrix::qColor(wendrix::Surface::fill(), look));
    p.drawEllipse(box);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(wendrix::qColor(wendrix::Surface::stroke(), look), 1));
    // A pen one unit wide straddles its path, so the half-unit inset makes the ring cover 0 to 1
    // from the edge and stay inside the widget.
    p.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
    const double glyph = 12;
    wendrix::SymbolPainter::paint(p, "chevron.left", QRectF((side - glyph) / 2, (side - glyph) / 2, glyph, glyph),
                                  wendrix::qColor(wendrix::Ink::secondary(), look), wendrix::FontWeight::bold);
}

} // namespace fenro
