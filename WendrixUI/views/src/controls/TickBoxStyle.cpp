/*
 * A labelled check box bound to a Boolean value, where the binding decides and the button's
 * checked state follows. A click reaches nextCheckState, which writes the binding and copies the
 * result into the button; the toggled signal then runs follow, which updates the spoken value and
 * starts the mark's motion. paintEvent makes the same comparison, so a value changed elsewhere is
 * picked up at the next paint.
 */
#include "wendrix/views/controls/TickBoxStyle.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/TickBoxMark.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wendrix {

using platform::qt::qstr;

namespace {
TickState stateOf(bool on) { return on ? TickState::on : TickState::off; }
} // namespace

TickBoxStyle::TickBoxStyle(const QString& label, Binding<bool> value, QWidget* parent)
    : QAbstractButton(parent), value_(std::move(value)), motion_(stateOf(value_())) {
    setObjectName(QStringLiteral("tickBoxToggle"));
    setText(label);
    setCheckable(true);
    setFont(qFont(Font::bodyText));
    setFocusPolicy(Qt::TabFocus);
    KitAccessible::describe(this, QAccessible::CheckBox);
    // Set before toggled is connected, so an initially ticked box doesn't run follow. That is why
    // the accessible value is set by hand on the next line.
    setChecked(value_());
    KitAccessible::setValue(this, qstr(value_() ? Copy::switchOn() : Copy::switchOff()));
    connect(this, &QAbstractButton::toggled, this, [this](bool on) { follow(on); });
}

// Reads the binding back after writing it, so the button shows what the binding now holds, not
// what was asked for.
void TickBoxStyle::nextCheckState() {
    value_.set(!value_());
    setChecked(value_());
}

void TickBoxStyle::follow(bool on) {
    KitAccessible::setValue(this, qstr(on ? Copy::switchOn() : Copy::switchOff()));
    motion_.moveTo(stateOf(on), ViewEnvironment::reduceMotion(this), ViewEnvironment::offscreen(this), [this] { update(); });
    update();
}

QRectF TickBoxStyle::labelRect() const {
    // The empty rectangle makes paintEvent stop after the mark.
    if (ViewEnvironment::labelsHidden(this)) return {};
    const double left = TickBoxMark::side + gap;
    // A widget narrower than the mark and its gap gets a label width of 0, not a negative one.
    return QRectF(left, 0, std::max(0.0, width() - left), height());
}

QSize TickBoxStyle::sizeHint() const {
    const double side = TickBoxMark::side;
    if (ViewEnvironment::labelsHidden(this)) return QSize(int(side), int(side));
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(side + gap + metrics.horizontalAdvance(text()))), int(std::ceil(std::max(side, metrics.height()))));
}

void TickBoxStyle::paintEvent(QPaintEvent*) {
    // The value may have changed under the toggle since it last painted.
    if (value_() != isChecked()) setChecked(value_());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = TickBoxMark::side;
    TickBoxMark::paintBetween(painter, QRectF(0, (height() - side) / 2, side, side), motion_.from(), motion_.to(), motion_.progress(),
                              true, this);
    const QRectF label = labelRect();
    if (label.isEmpty()) return;
    painter.setPen(qColor(Ink::primary(), this));
    painter.setFont(font());
    const QString shown = QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, label.width());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace wendrix
