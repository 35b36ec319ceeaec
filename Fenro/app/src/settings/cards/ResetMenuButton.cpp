/*
 * A pill button that opens a menu and paints a small chevron after its text. margins() makes the
 * room and paintCapsule() fills it, so both must use the same chevron sizes.
 */
#include "fenro/app/settings/cards/ResetMenuButton.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"

#include <QPainter>

namespace fenro {

ResetMenuButton::ResetMenuButton(const QString& text, std::vector<MenuItem> items, QWidget* parent)
    : wendrix::PillButton(text, false, false, parent), items_(std::move(items)) {
    setObjectName(QStringLiteral("resetMenu"));
    setAccessibleName(text);
    MenuItem::attach(this, items_);
}

QMarginsF ResetMenuButton::margins() const {
    QMarginsF m = wendrix::PillButton::margins();
    m.setRight(m.right() + chevronSpacing + chevronSide);
    return m;
}

void ResetMenuButton::paintCapsule(QPainter& painter, const QRectF& rect) {
    wendrix::PillButton::paintCapsule(painter, rect);
    // Takes the base margins on purpose: this class's own already include the chevron's room, and
    // using them would shift the chevron left into the text.
    const double right = rect.right() - wendrix::PillButton::margins().right();
    const QRectF box(right - chevronSide, rect.center().y() - chevronSide / 2, chevronSide, chevronSide);
    wendrix::SymbolPainter::paint(painter, "chevron.down", box, wendrix::qColor(wendrix::Ink::tertiary(), this), wendrix::FontWeight::bold);
}

} // namespace fenro
