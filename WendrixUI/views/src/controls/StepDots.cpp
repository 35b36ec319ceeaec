/*
 * Draws a row of small dots, one per step, with the current step stretched into a wider capsule.
 * setCurrent springs a fractional position_ from the old step to the new one and repaints on each
 * tick. dotRects turns that position into widths, so the stretch slides between neighbours, while
 * kindOf picks colours from the whole-number current_ and changes them at once.
 */
#include "wendrix/views/controls/StepDots.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace wendrix {

using platform::qt::qstr;

namespace {
constexpr double dot = 7;
constexpr double wide = 22;
constexpr double spacing = 6;
constexpr MotionSpec::Spring stepSpring{0.4, 0.8};
} // namespace

// A negative count becomes 0. position_ starts on current, so the first paint shows no movement.
// Steps count from 0 here and from 1 in the accessible name.
StepDots::StepDots(int count, int current, QWidget* parent)
    : QWidget(parent), count_(std::max(0, count)), current_(current), position_(current) {
    setAccessibleName(qstr(Copy::stepOf(current + 1, count_)));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StepDots::setCurrent(int current) {
    if (current == current_) return;
    // Starts from the position drawn now, which may lie between two dots if an earlier spring is
    // still running, so a quick second change doesn't jump.
    const double from = position_;
    current_ = current;
    setAccessibleName(qstr(Copy::stepOf(current + 1, count_)));
    if (animation_) Animator::shared().stop(*animation_);
    animation_.reset();
    const auto animation = Animation::of(stepSpring);
    if (!animation || ViewEnvironment::reduceMotion(this)) {
        position_ = current;
        update();
        return;
    }
    // The animator can call back after the widget has been deleted; the guarded pointer turns
    // those ticks into nothing.
    QPointer<StepDots> self(this);
    animation_ = Animator::shared().start(*animation, from, current, [self](double v) {
        if (!self) return;
        self->position_ = v;
        self->update();
    });
}

// A dot widens as position comes within one step of it. With three dots, position 1 gives widths
// 7, 22, 7 and position 0.5 gives 14.5, 14.5, 7; both rows measure 48 with their gaps, so the row
// keeps its length while the stretch moves.
std::vector<QRectF> StepDots::dotRects(int count, double position, double height) {
    std::vector<QRectF> rects;
    double x = 0;
    for (int i = 0; i < count; ++i) {
        const double nearness = std::clamp(1 - std::abs(i - position), 0.0, 1.0);
        const double w = dot + (wide - dot) * nearness;
        rects.emplace_back(x, (height - dot) / 2, w, dot);
        x += w + spacing;
    }
    return rects;
}

StepDots::Kind StepDots::kindOf(int index, int current) {
    if (index == current) return Kind::current;
    return index < current ? Kind::done : Kind::ahead;
}

QSize StepDots::sizeHint() const {
    if (count_ == 0) return QSize(0, int(dot));
    // One wide dot plus a narrow one and a gap for each other step: three steps need 22 + 2 * 13 =
    // 48.
    return QSize(int(std::ceil(wide + (count_ - 1) * (dot + spacing))), int(dot));
}

void StepDots::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const auto rects = dotRects(count_, position_, height());
    const double offset = (width() - (rects.empty() ? 0 : rects.back().right())) / 2;
    for (int i = 0; i < count_; ++i) {
        const QRectF r = rects[static_cast<std::size_t>(i)].translated(offset, 0);
        const QPainterPath path = Painting::capsule(r);
        switch (kindOf(i, current_)) {
        case Kind::current: Painting::fillGradient(p, path, ViewEnvironment::accent(this).gradient(), look); break;
        case Kind::done: p.fillPath(path, qColor(Ink::secondary(), look)); break;
        case Kind::ahead: p.fillPath(path, qColor(Surface::track(), look)); break;
        }
    }
}

} // namespace wendrix
