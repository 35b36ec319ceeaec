#include "fenro/app/overlays/Toast.h"

#include "fenro/app/overlays/ToastPlacement.h"
#include "fenro/app/overlays/ToastView.h"
#include "wendrix/views/paint/Announce.h"
#include "wendrix/views/panels/HostedPanel.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

namespace fenro {

using platform::qt::qstr;

Toast::Toast(platform::ScreenSource& screens, platform::MainQueue& queue, platform::OverlayStacking* stacking)
    : screens_(screens), queue_(queue), stacking_(stacking) {}

Toast::~Toast() = default;

ToastView* Toast::view() const { return panel_ ? static_cast<ToastView*>(panel_->content()) : nullptr; }

void Toast::show(const std::string& text, const std::string& symbol, const wendrix::AccentPair& accent, bool reduceMotion,
                 const wendrix::Rect& frame) {
    const auto screens = screens_.screens();
    if (screens.empty()) return;
    if (!panel_) {
        panel_ = std::make_unique<wendrix::OverlayPanel>(true, &screens_);
        panel_->setObjectName(QStringLiteral("toastPanel"));
    }
    const QString said = qstr(text);
    auto* view = new ToastView(said, symbol);
    wendrix::ViewEnvironment::setAccent(view, wendrix::Accent(accent));
    panel_->setContent(view);
    const QSize size = wendrix::HostedPanel::fittingSize(*view);
    const auto origin = ToastPlacement::origin(size.width(), size.height(), frame, screens);
    panel_->setGlobalFrame(QRect(int(origin->x), int(origin->y), size.width(), size.height()));
    // Where nothing draws translucent windows, the capsule alone shows, and as fades cannot be
    // seen there it comes and goes at once, without the grow.
    const bool opaque = stacking_ && !stacking_->compositing();
    if (opaque) panel_->setMask(ToastView::capsuleShape(size));
    else panel_->clearMask();
    motion_.show(*panel_, false, reduceMotion || opaque, growFrom, QPointF(0.5, 0.5));
    // Above every window, and again after each change of their stacking while it is shown.
    if (stacking_) stacking_->raise(static_cast<platform::OverlayStacking::Window>(panel_->winId()));
    wendrix::Announce::say(said);

    const std::int64_t generation = ++shown_;
    std::weak_ptr<Toast*> weak = self_;
    queue_.after(lifetime, [weak, generation, immediately = reduceMotion || opaque] {
        const auto self = weak.lock();
        if (!self) return;
        Toast& toast = **self;
        if (toast.shown_ != generation || !toast.panel_) return;
        toast.motion_.hide(*toast.panel_, immediately);
    });
}

} // namespace fenro
