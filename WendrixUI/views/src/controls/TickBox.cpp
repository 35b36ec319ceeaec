/*
 * A button that shows a tick mark whose state is set from outside. A click runs the toggle
 * callback and changes nothing here; the mark moves when setState is called. motion_ holds the two
 * states and the progress between them, which paintEvent hands to TickBoxMark.
 */
#include "wendrix/views/controls/TickBox.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/controls/TickBoxMark.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QPainter>

namespace wendrix {

using platform::qt::qstr;

TickBox::TickBox(const std::optional<QString>& label, TickState state, bool enabled, std::function<void()> toggle, QWidget* parent)
    : QAbstractButton(parent), motion_(state), toggle_(std::move(toggle)) {
    setObjectName(QStringLiteral("tickBox"));
    setEnabled(enabled);
    setFocusPolicy(Qt::TabFocus);
    KitAccessible::describe(this, QAccessible::Button);
    if (label) setAccessibleName(*label);
    describe();
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (toggle_) toggle_();
    });
}

// With no label, the accessible name is left unset.
TickBox::TickBox(bool on, bool enabled, std::function<void()> toggle, QWidget* parent)
    : TickBox(std::nullopt, on ? TickState::on : TickState::off, enabled, std::move(toggle), parent) {}

// The callback repaints while the mark is moving; reduced motion and an offscreen widget are
// passed on so that the motion can take them into account.
void TickBox::setState(TickState state) {
    motion_.moveTo(state, ViewEnvironment::reduceMotion(this), ViewEnvironment::offscreen(this), [this] { update(); });
    describe();
    update();
}

// Called after each state change so that the spoken value keeps up with the mark. Only on counts
// as selected; the third state is told apart by its value text.
void TickBox::describe() {
    KitAccessible::setValue(this, qstr(Copy::Ticks::state(state())));
    KitAccessible::setSelected(this, state() == TickState::on);
}

QSize TickBox::sizeHint() const { return QSize(int(TickBoxMark::side), int(TickBoxMark::side)); }

void TickBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TickBoxMark::paintBetween(painter, QRectF(rect()), motion_.from(), motion_.to(), motion_.progress(), isEnabled(), this);
}

} // namespace wendrix
