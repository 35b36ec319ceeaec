#include "fenro/app/overlays/ThrowTargets.h"

#include "fenro/app/overlays/ThrowRingView.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/ScreenSource.h"
#include "platform/qt/DesktopPixels.h"

#include <algorithm>
#include <cmath>

namespace fenro {

ThrowTargets::ThrowTargets(platform::ScreenSource* desk) : desk_(desk) {}
ThrowTargets::~ThrowTargets() = default;

wendrix::Rect ThrowTargets::ringFrame(wendrix::Point point, const wendrix::Rect& visible, double ratio) {
    const double width = std::min(visible.width, ThrowRingView::side * ratio);
    const double height = std::min(visible.height, ThrowRingView::side * ratio);
    double x = std::max(visible.minX(), point.x - width / 2);
    x = std::min(x, visible.maxX() - width);
    double y = std::max(visible.minY(), point.y - height / 2);
    y = std::min(y, visible.maxY() - height);
    return {std::round(x), std::round(y), width, height};
}

double ThrowTargets::pixelRatio(wendrix::Point point) const {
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
    state_.setLit(std::nullopt);
    state_.setCustoms(std::move(customs));
    state_.setSlots(std::move(slots));
    wendrix::ViewEnvironment::setAccent(view_, wendrix::Accent(accent));
    panel_->setGlobalFrame(QRect(int(frame.x), int(frame.y), int(std::ceil(frame.width)), int(std::ceil(frame.height))));
    motion_.show(*panel_, false, reduceMotion, growFrom, QPointF(0.5, 0.5));
    shown_ = frame;
}

void ThrowTargets::hide(bool immediately) {
    shown_.reset();
    if (panel_) motion_.hide(*panel_, immediately);
}

} // namespace fenro
