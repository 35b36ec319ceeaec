/*
 * Shows a share from 0 to 1 as a filled capsule on a track. value_ keeps the caller's raw number,
 * shown_ the share on screen, and settle_ the spring that carries shown_ to a new target. setValue
 * changes the accessible value at once, and the picture follows.
 */
#include "wendrix/views/notices/GlassProgress.h"

#include "wendrix/motion/Motion.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wendrix {

GlassProgress::GlassProgress(double value, const QString& title, double height, QWidget* parent)
    : QWidget(parent), value_(value), shown_(fraction(value)) {
    setAccessibleName(title);
    KitAccessible::describe(this, QAccessible::ProgressBar);
    KitAccessible::setValue(this, QString::number(fraction(value)));
    setFixedHeight(int(std::ceil(height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The animation's callbacks hold a bare this, so it must stop before the widget goes.
GlassProgress::~GlassProgress() {
    if (settle_) Animator::shared().stop(*settle_);
}

// NaN is tested first because std::clamp would let it through. So NaN gives 0, 1.7 gives 1 and
// -0.2 gives 0.
double GlassProgress::fraction(double value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0); }

// The fill is at least as wide as it is high, which keeps its ends round: on a 200 by 6 track,
// 0.01 gives 6 instead of 2.
double GlassProgress::fillWidth(double fraction, double width, double height) {
    return std::max(height, width * fraction);
}

void GlassProgress::setValue(double value) {
    // NaN is not equal to itself, so a repeated NaN needs its own test to count as no change.
    if (value == value_ || (std::isnan(value) && std::isnan(value_))) return;
    value_ = value;
    const double target = fraction(value);
    KitAccessible::setValue(this, QString::number(target));
    if (settle_) Animator::shared().stop(*settle_);
    settle_.reset();
    const auto animation = Motion::settleSpringAnimation(ViewEnvironment::reduceMotion(this));
    if (!animation || ViewEnvironment::offscreen(this)) {
        shown_ = target;
        update();
        return;
    }
    // Starts from shown_, not from the last target, so a change in mid-move goes on from where the
    // fill stands.
    settle_ = Animator::shared().start(
        *animation, shown_, target,
        [this](double v) {
            shown_ = v;
            update();
        },
        [this] { settle_.reset(); });
}

void GlassProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const Accent accent = ViewEnvironment::accent(this);
    const QRectF bounds(rect());
    painter.fillPath(Painting::capsule(bounds), qColor(Surface::fill(), look));
    Painting::strokeInside(painter, bounds, bounds.height() / 2, qColor(Surface::stroke(), look), 1);
    // A spring may overshoot the end for a moment; the fill never leaves the track.
    const double w = std::min(bounds.width(), shownFillWidth());
    const QPainterPath fill = Painting::capsule(QRectF(0, 0, w, bounds.height()));
    Painting::drawShadow(painter, fill, qColor(accent.top.in(look).withOpacity(0.45)), 4, QPointF());
    Painting::fillGradient(painter, fill, accent.gradient(), look);
}

} // namespace wendrix
