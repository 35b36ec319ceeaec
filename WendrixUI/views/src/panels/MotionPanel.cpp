/*
 * A frameless, translucent window that fades and scales its content through a graphics effect on
 * that content. The resting opacity is kept apart from the one on screen: while an opacity
 * animation has an entry in animations_, setOpacity only records the value. Animated values go
 * through apply, which sends opacity to the drawer where one is set and to the effect otherwise.
 */
#include "wendrix/views/panels/MotionPanel.h"

#include <algorithm>
#include <memory>

namespace wendrix {

MotionPanel::MotionPanel(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void MotionPanel::setContent(QWidget* content) {
    if (content_) content_->deleteLater();
    content_ = content;
    if (!content) return;
    content->setParent(this);
    content->setGeometry(rect());
    effect_ = new MotionEffect(content);
    content->setGraphicsEffect(effect_);
    effect_->setOpacity(opacityDrawer_ ? 1 : opacity_);
    content->show();
}

void MotionPanel::setOpacity(double opacity) {
    opacity_ = opacity;
    if (!animates(Property::opacity)) apply(Property::opacity, opacity);
}

double MotionPanel::presentationOpacity() const {
    for (const auto& [key, running] : animations_)
        if (running.property == Property::opacity)
            if (const auto v = Animator::shared().value(running.id)) return *v;
    if (opacityDrawer_) return drawnOpacity_;
    return effect_ ? effect_->opacity() : opacity_;
}

void MotionPanel::setOpacityDrawer(OpacityDrawer drawer) {
    // The opacity on screen is carried over the change. At 0.4, the old drawer is put back to 1,
    // the effect goes to 1 and the new drawer gets 0.4, so the content is not dimmed twice.
    const double now = presentationOpacity();
    if (opacityDrawer_) opacityDrawer_(1);
    opacityDrawer_ = std::move(drawer);
    drawnOpacity_ = now;
    if (effect_) effect_->setOpacity(opacityDrawer_ ? 1 : now);
    if (opacityDrawer_) opacityDrawer_(now);
}

void MotionPanel::apply(Property property, double value) {
    if (property == Property::opacity && opacityDrawer_) {
        drawnOpacity_ = value;
        opacityDrawer_(value);
        return;
    }
    if (!effect_) return;
    if (property == Property::opacity) effect_->setOpacity(value);
    else effect_->setScale(value);
}

bool MotionPanel::animates(Property property) const {
    return std::any_of(animations_.begin(), animations_.end(), [&](const auto& a) { return a.second.property == property; });
}

void MotionPanel::addAnimation(const std::string& key, Property property, const Animation& animation, double from,
                               double to, bool keep) {
    removeAnimation(key);
    QPointer<MotionPanel> self(this);
    apply(property, from);
    // Ids are known only once started; an animation that ends at once must not leave its key.
    auto ended = std::make_shared<bool>(false);
    const Animator::Id id = Animator::shared().start(
        animation, from, to,
        [self, property](double v) {
            if (self) self->apply(property, v);
        },
        [self, key, keep, ended] {
            *ended = true;
            if (self && !keep) self->animations_.erase(key);
        });
    // A kept animation holds its key after its end, so its last value stays until removeAnimation.
    if (keep || !*ended) animations_[key] = Running{id, property};
}

void MotionPanel::removeAnimation(const std::string& key) {
    const auto it = animations_.find(key);
    if (it == animations_.end()) return;
    const Property property = it->second.property;
    Animator::shared().stop(it->second.id);
    animations_.erase(it);
    // Once nothing else animates the property, it jumps to its resting value: opacity_, or 1 for
    // scale. A caller that needs the value on screen must read it before this.
    if (!animates(property)) apply(property, property == Property::opacity ? opacity_ : 1.0);
}

void MotionPanel::resizeEvent(QResizeEvent* event) {
    if (content_) content_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace wendrix
