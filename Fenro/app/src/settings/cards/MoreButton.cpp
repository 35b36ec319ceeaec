/*
 * A fixed-size button that paints an ellipsis and opens a menu of the given items. The label is
 * not drawn: it serves as the tooltip and the accessible name.
 */
#include "fenro/app/settings/cards/MoreButton.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"

#include <QPainter>

namespace fenro {

MoreButton::MoreButton(const QString& label, std::vector<MenuItem> items, QWidget* parent)
    : QAbstractButton(parent), items_(std::move(items)) {
    setObjectName(QStringLiteral("moreButton"));
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setToolTip(label);
    setAccessibleName(label);
    // Uses the member, because the items parameter has already been moved from.
    MenuItem::attach(this, items_);
}

void MoreButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The dots of a 12-point symbol, centred.
    const QRectF box((width() - 12) / 2.0, (height() - 12) / 2.0, 12, 12);
    wendrix::SymbolPainter::paint(painter, "ellipsis", box, wendrix::qColor(wendrix::Ink::tertiary(), this), wendrix::FontWeight::bold);
}

} // namespace fenro
