/*
 * Shows and hides a MotionPanel with a fade and, unless motion is reduced, a growing scale. Each
 * call to show or hide raises generation_, so the delayed end of an earlier hide can tell that it
 * has been overtaken and leaves the window alone.
 */
#include "wendrix/views/panels/PanelMotion.h"

#include "wendrix/system/KitServices.h"
#include "wendrix/motion/Motion.h"

#include <QPointer>

namespace wendrix {

namespace {
constexpr MotionSpec::Timing reducedFade{0.1, MotionSpec::Curve::easeOut()};
constexpr double orderOutSlack = 0.02;
} // namespace

QTransform PanelMotion::growStart(QSizeF size, double scale, QPointF anchor) {
    return MotionEffect::transformFor(size, anchor, scale, QPointF());
}

void PanelMotion::show(MotionPanel& panel, bool makeKey, bool reduced, double scale, QPointF anchor) {
    ++generation_;
    if (!panel.content() || !panel.effect()) return;
    const bool visible = panel.isVisible();
    const bool needsFadeIn = !visible || panel.hasAnimation(fadeOutKey) || panel.opacity() < 1;
    // Read before the fade-out is removed, since removing it puts the opacity back to its resting
    // value. A panel shown again while faded to 0.4 then starts from 0.4 instead of blinking out
    // first.
    const double presented = panel.presentationOpacity();

    panel.removeAnimation(fadeOutKey);
    if (makeKey) {
        panel.setAttribute(Qt::WA_ShowWithoutActivating, false);
        panel.show();
        panel.raise();
        panel.activateWindow();
    } else {
        panel.setAttribute(Qt::WA_ShowWithoutActivating, true);
        panel.show();
        panel.raise();
    }
    if (!needsFadeIn) return;

    panel.setOpacity(1);
    panel.removeAnimation(growKey);
    const MotionSpec::Timing fade = reduced ? reducedFade : MotionSpec::appear;
    const double from = visible && presented < 1 ? presented : 0;
    if (const auto animation = Animation::of(fade))
        panel.addAnimation(fadeInKey, MotionPanel::Property::opacity, *animation, from, 1);
    if (reduced) return;

    panel.effect()->setAnchor(anchor);
    panel.addAnimation(growKey, MotionPanel::Property::scale, Motion::pop(), scale, 1);
}

void PanelMotion::hide(MotionPanel& panel, bool immediately) {
    const std::int64_t generation = ++generation_;
    panel.removeAnimation(growKey);
    if (immediately || !panel.isVisible() || !panel.effect()) {
        panel.hide();
        return;
    }
    const double presented = panel.presentationOpacity();
    panel.removeAnimation(fadeInKey);
    // Kept at its end, so the panel stays at 0 until the window is really hidden a moment later.
    panel.addAnimation(fadeOutKey, MotionPanel::Property::opacity, Motion::disappear(), presented, 0, true);

    platform::MainQueue* queue = KitServices::current().queue;
    QPointer<PanelMotion> self(this);
    QPointer<MotionPanel> target(&panel);
    auto orderOut = [self, target, generation] {
        if (!self || !target || self->generation_ != generation) return;
        target->hide();
        // Only after hide: this puts the opacity back to rest, which would flash the panel if it
        // were still on screen.
        target->removeAnimation(fadeOutKey);
    };
    if (!queue) {
        orderOut();
        return;
    }
    queue->after(MotionSpec::disappear.duration + orderOutSlack, orderOut);
}

} // namespace wendrix
