#pragma once

#include "wendrix/motion/Animator.h"
#include "wendrix/views/motion/MotionEffect.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace wendrix {

// A floating panel that `PanelMotion` shows and hides: a frameless top-level widget that stays on
// top, whose content wears a `MotionEffect` for its opacity and scale. Like a layer, the content
// keeps its running animations under keys; the effect draws the present value (the
// "presentation"), while `opacity` is the value the content has without animations.
class MotionPanel : public QWidget {
public:
    explicit MotionPanel(QWidget* parent = nullptr);

    // Puts `content` into the panel, filling it; the panel takes it.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    MotionEffect* effect() const { return effect_; }

    // The content's own opacity, without animations.
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    // The opacity drawn now: a running opacity animation's value, else the one last drawn.
    double presentationOpacity() const;

    // Takes every opacity the panel draws (its own and its animations' frames) instead of the
    // content's effect, which then stays at full strength: the window's own opacity, which a
    // compositing manager applies without the panel being drawn again, or a content that blends
    // a kept picture of itself. The one it replaces is given full strength; none gives the
    // opacity back to the effect.
    using OpacityDrawer = std::function<void(double)>;
    void setOpacityDrawer(OpacityDrawer drawer);

    // What an animation of the content changes: its opacity, or its scale about the effect's
    // anchor.
    enum class Property { opacity, scale };

    // Runs an animation of the content's `property` under `key`, replacing one there. A kept
    // animation stays under its key after it ends, its last value still drawn, until removed.
    void addAnimation(const std::string& key, Property property, const Animation& animation, double from, double to,
                      bool keep = false);
    // Drops the animation under `key`; the property goes back to the content's own value (opacity
    // `opacity`, scale 1) unless another animation of it remains.
    void removeAnimation(const std::string& key);
    bool hasAnimation(const std::string& key) const { return animations_.contains(key); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Running {
        Animator::Id id;
        Property property;
    };

    void apply(Property property, double value);
    bool animates(Property property) const;

    QPointer<QWidget> content_;
    QPointer<MotionEffect> effect_;
    double opacity_ = 1;
    OpacityDrawer opacityDrawer_;
    // The opacity last given to the drawer.
    double drawnOpacity_ = 1;
    std::map<std::string, Running> animations_;
};

} // namespace wendrix
