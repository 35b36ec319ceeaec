/*
 * Shows a number as text and rolls its digits from the old text to the new one. setValue() decides
 * the start text and direction, then either jumps to the end or starts a run that moves progress_
 * from 0 to 1. Painting hands both texts, the progress and the direction to the digit roll, so
 * these fields have to change together.
 */
#include "wendrix/views/motion/RollingNumber.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/looks/MotionSpec.h"
#include "wendrix/views/motion/DigitRoll.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wendrix {

RollingNumber::RollingNumber(double value, const QString& text, const QFont& font, QWidget* parent)
    : QWidget(parent), value_(value), text_(text), from_(text), ink_(Ink::primary()) {
    setFont(font);
    KitAccessible::describe(this, QAccessible::StaticText);
    setAccessibleName(text);
}

RollingNumber::~RollingNumber() {
    // The callbacks hold a plain pointer to this widget, so the run must not outlive it.
    if (run_) Animator::shared().stop(*run_);
}

std::optional<Animation> RollingNumber::animation(bool reduce) { return Motion::timingAnimation(MotionSpec::slow, reduce); }

void RollingNumber::setInk(const DynamicColor& ink) {
    ink_ = ink;
    update();
}

void RollingNumber::setValue(double value, const QString& text, bool animated) {
    if (value == value_ && text == text_) return;
    // A roll under way starts again from what shows now.
    from_ = progress_ < 0.5 ? from_ : text_;
    // Must compare before value_ changes. An equal value with a new text counts as rising.
    rising_ = value >= value_;
    value_ = value;
    text_ = text;
    // The accessible name takes the new text at once, without waiting for the roll.
    setAccessibleName(text);
    if (run_) Animator::shared().stop(*run_);
    run_.reset();
    const std::optional<Animation> motion = animation(ViewEnvironment::reduceMotion(this));
    // With no motion to play, both texts become the same and the progress goes straight to its
    // end.
    if (!motion || !animated || ViewEnvironment::offscreen(this) || from_ == text_) {
        progress_ = 1;
        from_ = text_;
    } else {
        progress_ = 0;
        run_ = Animator::shared().start(
            *motion, 0, 1,
            [this](double p) {
                progress_ = p;
                update();
            },
            [this] {
                run_.reset();
                from_ = text_;
            });
    }
    updateGeometry();
    update();
}

QSize RollingNumber::sizeHint() const {
    const QFontMetricsF metrics(font());
    // Room for the wider of the two texts, so that in a roll from 1000 to 999 the old number still
    // fits.
    const double w = std::max(Painting::monospacedDigitsWidth(text_, font()), Painting::monospacedDigitsWidth(from_, font()));
    return QSize(int(std::ceil(w)) + 2, int(std::ceil(metrics.height())));
}

void RollingNumber::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    painter.setPen(qColor(ink_, this));
    DigitRoll::paint(painter, QRectF(rect()), from_, text_, progress_, rising_);
}

} // namespace wendrix
