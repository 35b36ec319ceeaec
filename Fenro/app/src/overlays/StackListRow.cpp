/*
 * Draws one entry of a list: an icon, a label and, for the front entry, a heavier font and a
 * checkmark. The row decides nothing about hovering or selection itself; it passes pointer entry,
 * exit and clicks to the entered, left and clicked callbacks, which its owner sets after
 * construction and may leave empty. The highlight comes back through setHighlighted, so hovering
 * lights nothing until the owner answers.
 */
#include "fenro/app/overlays/StackListRow.h"

#include "fenro/app/controls/SidebarHighlight.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace fenro {

namespace {
constexpr double checkSide = 11;
} // namespace

StackListRow::StackListRow(QString label, std::optional<QImage> icon, bool front, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), icon_(std::move(icon)), front_(front) {
    setAttribute(Qt::WA_Hover);
    setAccessibleName(label_);
}

// Measuring and drawing both take the font from here, so the front label is measured at the weight
// it is drawn in.
QFont StackListRow::labelFont() const {
    QFont font = wendrix::qFont(wendrix::Font::bodyText);
    if (front_) font.setWeight(QFont::DemiBold);
    return font;
}

QSize StackListRow::sizeHint() const {
    const double text = QFontMetricsF(labelFont()).horizontalAdvance(label_);
    const double w = inset + iconSide + spacing + text + spacing + minimumGap + (front_ ? checkSide : 0) + inset;
    // Rounded up, so a sum of 120.2 gives 121 and the label is not elided for a lost fraction.
    return QSize(int(std::ceil(w)), height);
}

void StackListRow::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    update();
}

void StackListRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const wendrix::Accent accent = wendrix::ViewEnvironment::accent(this);
    SidebarHighlight::paint(p, QRectF(rect()), highlighted_, accent, look);

    const QRectF iconBox(inset, (height - iconSide) / 2.0, iconSide, iconSide);
    if (icon_)
        p.drawImage(iconBox, *icon_);
    else
        wendrix::SymbolPainter::paint(p, "app.dashed", iconBox, wendrix::qColor(wendrix::Ink::tertiary(), look));

    const double checkRoom = front_ ? checkSide + minimumGap : 0;
    // At the hinted width this holds the text plus one spacing in the front row, and minimumGap
    // more in the others; eliding starts once a row is narrower by more than that spare.
    const QRectF textBox(iconBox.right() + spacing, 0, width() - inset - checkRoom - iconBox.right() - spacing, height);
    p.setFont(labelFont());
    p.setPen(wendrix::qColor(wendrix::Ink::primary(), look));
    const QString shown = QFontMetricsF(p.font()).elidedText(label_, Qt::ElideRight, textBox.width());
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);

    if (front_) {
        const QRectF checkBox(width() - inset - checkSide, (height - checkSide) / 2.0, checkSide, checkSide);
        wendrix::SymbolPainter::paint(p, "checkmark", checkBox, wendrix::qColor(accent.ink, look), wendrix::FontWeight::bold);
    }
}

void StackListRow::enterEvent(QEnterEvent*) {
    if (entered) entered();
}

void StackListRow::leaveEvent(QEvent*) {
    if (left) left();
}

void StackListRow::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void StackListRow::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that took the press even when the pointer has moved off,
    // so the rect check lets a drag out of the row cancel the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && clicked) clicked();
}

} // namespace fenro
