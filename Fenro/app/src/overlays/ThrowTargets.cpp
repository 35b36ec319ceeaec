/*
 * Puts the throw ring on screen in an overlay panel and takes it off again. The panel and its view
 * are made at the first show and reused; show fills the shared state, which the view observes,
 * then sets the frame, the form and the motion. takeForm chooses between a translucent window and
 * one masked to the disc, and runs again if compositing changes while the ring is shown.
 */
#include "fenro/app/overlays/ThrowTargets.h"

#include "fenro/app/overlays/ThrowRingView.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/ScreenSource.h"
#include "platform/qt/DesktopPixels.h"

#include <algorithm>
#include <cmath>

namespace fenro {

ThrowTargets::ThrowTargets(platform::ScreenSource* desk, platform::OverlayStacking* stacking) : desk_(desk), stacking_(stacking) {
    if (stacking_)
        compositingWatch_ = stacking_->onCompositingChanged([this] {
            if (panel_ && shown_ && panel_->isVisible()) takeForm();
        });
}
ThrowTargets::~ThrowTargets() = default;

wendrix::Rect ThrowTargets::ringFrame(wendrix::Point point, const wendrix::Rect& visible, double ratio) {
    const double width = std::min(visible.width, ThrowRingView::side * ratio);
    const double height = std::min(visible.height, ThrowRingView::side * ratio);
    // Centred on the point, then pushed inside the visible area. With an area from 0 to 1000, a
    // width of 300 and a point at 950, x goes from 800 back to 700. The size is capped first, so
    // the upper bound cannot fall below the lower one.
    double x = std::max(visible.minX(), point.x - width / 2);
    x = std::min(x, visible.maxX() - width);
    double y = std::max(visible.minY(), point.y - height / 2);
    y = std::min(y, visible.maxY() - height);
    return {std::round(x), std::round(y), width, height};
}

double ThrowTargets::pixelRatio(wendrix::Point point) const {
    // The point is relative to the desk's root origin, which is added back before the screens are
    // asked.
    const wendrix::Point o = desk_ ? desk_->rootOrigin() : wendrix::Point{0, 0};
    return platform::qt::DesktopPixels::ofScreens().ratioAt(QPointF(point.x + o.x, point.y + o.y));
}

void ThrowTargets::show(const wendrix::Rect& frame, ThrowTargetsState::Slots slots, std::vector<CustomLayout> customs,
                        const wendrix::AccentPair& accent, bool reduceMotion) {
    if (!panel_) {
        panel_ = std::make_unique<wendrix::OverlayPanel>(true, desk_);
        panel_->setObjectName(QStringLiteral("throwRingPanel"));
        view_ = new ThrowRingView(state_);
        panel_->setContent(view_);
    }
    // Cleared before the new targets arrive, so that their chips are built plain and not with the
    // last showing's lit slot.
    state_.setLit(std::nullopt);
    state_.setCustoms(std::move(customs));
    state_.setSlots(std::move(slots));
    wendrix::ViewEnvironment::setAccent(view_, wendrix::Accent(accent));
    const QRect rect(int(frame.x), int(frame.y), int(std::ceil(frame.width)), int(std::ceil(frame.height)));
    // Must come before takeForm, which cuts the mask from the panel's size.
    panel_->setGlobalFrame(rect);
    // Where nothing draws translucent windows, the disc alone shows; a fade's frames would draw
    // it darkened there, and a grow would leave the shape's edge bare: it comes at once.
    takeForm();
    motion_.show(*panel_, false, reduceMotion || shaped_, growFrom, QPointF(0.5, 0.5));
    if (shaped_) panel_->removeAnimation(wendrix::PanelMotion::fadeInKey);
    shown_ = frame;
}

void ThrowTargets::takeForm() {
    shaped_ = stacking_ && !stacking_->compositing();
    view_->setCut(shaped_);
    if (shaped_) {
        panel_->setMask(ThrowRingView::discShape(panel_->size()));
        // Cut while it grows or fades in: at full size and strength at once.
        panel_->removeAnimation(wendrix::PanelMotion::growKey);
        panel_->removeAnimation(wendrix::PanelMotion::fadeInKey);
    } else {
        panel_->clearMask();
    }
}

void ThrowTargets::hide(bool immediately) {
    // Reset before the motion starts, so that a compositing change during the fade-out no longer
    // reshapes the panel.
    shown_.reset();
    if (panel_) motion_.hide(*panel_, immediately || shaped_);
}

} // namespace fenro
