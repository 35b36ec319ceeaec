#include "fenro/app/overlays/Toast.h"

#include "fenro/app/overlays/ToastPlacement.h"
#include "fenro/app/overlays/ToastView.h"
#include "wendrix/views/paint/Announce.h"
#include "wendrix/views/panels/HostedPanel.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <cmath>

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
    // The view's size is the toolkit's; centred on the window in the desktop's pixels.
    const QSize size = wendrix::HostedPanel::fittingSize(*view);
    const double ratio = panel_->pixelRatio(QRect(int(frame.x), int(frame.y), int(frame.width), int(frame.height)));
    const QSize onDesktop(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio)));
    const auto origin = ToastPlacement::origin(onDesktop.width(), onDesktop.height(), frame, screens);
    panel_->setGlobalFrame(QRect(int(origin->x), int(origin->y), onDesktop.width(), onDesktop.height()));
    // Where nothing draws translucent windows, the capsule alone shows, and as fades cannot be
    // seen there it comes and goes at once, without the grow.
    const bool opaque = stacking_ && !stacking_->compositing();
    view->setCut(opaque);
    if (opaque) panel_->setMask(ToastView::capsuleShape(size));
    else panel_->clearMask();
    const bool immediately = reduceMotion || opaque;
    const std::int64_t generation = ++shown_;
    // One seen stays on screen (its frame moves once placed); a new one is unseen until placed.
    if (panel_->isVisible() && !placement_.waiting()) {
        motion_.show(*panel_, false, immediately, growFrom, QPointF(0.5, 0.5));
    } else if (!panel_->isVisible()) {
        panel_->setOpacity(0);
        panel_->setAttribute(Qt::WA_ShowWithoutActivating, true);
        panel_->show();
        panel_->raise();
    }
    wendrix::Announce::say(said);
    // Above every window, and again after each change of their stacking while it is shown.
    const auto window = static_cast<platform::OverlayStacking::Window>(panel_->winId());
    if (stacking_) stacking_->raise(window);
    placement_.begin(stacking_, &queue_, window, [this, generation, immediately] { appear(generation, immediately); }, [this] {
        if (panel_) motion_.hide(*panel_, true);
    });
}

void Toast::appear(std::int64_t generation, bool immediately) {
    if (generation != shown_ || !panel_) return;
    motion_.show(*panel_, false, immediately, growFrom, QPointF(0.5, 0.5));
    std::weak_ptr<Toast*> weak = self_;
    queue_.after(lifetime, [weak, generation, immediately] {
        const auto self = weak.lock();
        if (!self) return;
        Toast& toast = **self;
        if (toast.shown_ != generation || !toast.panel_) return;
        toast.motion_.hide(*toast.panel_, immediately);
    });
}

} // namespace fenro
