/*
 * Lets several independent motions act on one widget. Each attachment is a child object of the
 * widget with a pose of its own, and a change to one pose combines all of them and hands the
 * result to the widget's single graphics effect.
 */
#include "wendrix/views/motion/MotionAttachment.h"

#include "wendrix/views/motion/MotionEffect.h"

#include <QWidget>

namespace wendrix {

MotionAttachment::MotionAttachment(QWidget* widget) : QObject(widget) {}

QWidget* MotionAttachment::widget() const { return qobject_cast<QWidget*>(parent()); }

MotionAttachment::Pose MotionAttachment::combined(const QWidget* widget) {
    Pose all;
    // Direct children only, as attachments deeper down belong to other widgets. Opacities of 0.5
    // and 0.8 combine to 0.4, and offsets of (0, 4) and (0, -1) to (0, 3).
    for (const MotionAttachment* a : widget->findChildren<MotionAttachment*>(Qt::FindDirectChildrenOnly)) {
        const Pose& p = a->pose_;
        all.opacity *= p.opacity;
        all.scale *= p.scale;
        all.stretch = QSizeF(all.stretch.width() * p.stretch.width(), all.stretch.height() * p.stretch.height());
        all.offset += p.offset;
        // Shadows are not mixed: the one with the highest alpha wins whole, and on a tie the one
        // found first stays.
        if (p.shadowColor.alphaF() > all.shadowColor.alphaF()) {
            all.shadowColor = p.shadowColor;
            all.shadowRadius = p.shadowRadius;
            all.shadowOffset = p.shadowOffset;
        }
    }
    return all;
}

MotionEffect* MotionAttachment::effectOf(const QWidget* widget) { return qobject_cast<MotionEffect*>(widget->graphicsEffect()); }

void MotionAttachment::setPose(const Pose& pose) {
    if (pose == pose_) return;
    pose_ = pose;
    if (QWidget* w = widget()) apply(w);
}

void MotionAttachment::apply(QWidget* widget) {
    MotionEffect* effect = effectOf(widget);
    if (!effect) {
        // A widget holds one graphics effect, and setting another deletes it. An effect of a
        // different kind is therefore left in place and the pose is not shown.
        if (widget->graphicsEffect()) return;
        effect = new MotionEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    const Pose all = combined(widget);
    effect->setOpacity(all.opacity);
    effect->setScale(all.scale);
    effect->setStretch(all.stretch);
    effect->setTranslation(all.offset);
    effect->setShadow(all.shadowColor, all.shadowRadius, all.shadowOffset);
}

} // namespace wendrix
