/*
 * A flat text button with a small chevron after its label that opens a menu below itself. Each
 * click has makeMenu build a new menu, passes it to fill and pops it up at the button's lower left
 * corner. sizeHint and paintEvent measure with the same font and gap, so the chevron fits the
 * width asked for.
 */
#include "fenro/app/controls/MenuButton.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>

#include <cmath>

namespace fenro {

namespace {

constexpr double chevron = 8;

// 11 points, medium.
QFont labelFont() { return wendrix::qFont(wendrix::FontToken{11, wendrix::FontWeight::medium}); }

} // namespace

MenuButton::MenuButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setText(text);
    // popup wants screen coordinates and returns at once, so the menu must outlive this call;
    // menu_ keeps it.
    connect(this, &QAbstractButton::clicked, this, [this] { makeMenu()->popup(mapToGlobal(QPoint(0, height()))); });
}

QMenu* MenuButton::makeMenu() {
    // Only one menu is kept. The earlier one goes when the next is built, not when it closes.
    delete menu_;
    menu_ = new QMenu(this);
    fill(*menu_);
    return menu_;
}

QSize MenuButton::sizeHint() const {
    const QFontMetricsF metrics(labelFont());
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + spacing + chevron)), int(std::ceil(metrics.height())));
}

void MenuButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(labelFont());
    p.setPen(wendrix::qColor(wendrix::Ink::secondary(), this));
    const QFontMetricsF metrics(labelFont());
    const double textWidth = metrics.horizontalAdvance(text());
    // One spare pixel of width guards the last letter against being clipped through rounding.
    p.drawText(QRectF(0, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    // Centred on the real height, which may be more than the hint.
    const QRectF box(textWidth + spacing, (height() - chevron) / 2.0, chevron, chevron);
    wendrix::SymbolPainter::paint(p, "chevron.down", box, wendrix::qColor(wendrix::Ink::tertiary(), this), wendrix::FontWeight::bold);
}

} // namespace fenro
