#include "fenro/app/overlays/SnapOutline.h"

#include "fenro/app/overlays/DragSlab.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/system/KitServices.h"
#include "wendrix/looks/MotionSpec.h"
#include "wendrix/motion/Motion.h"

#include <QEvent>
#include <QGuiApplication>

#include <cmath>
#include <functional>
#include <utility>

namespace fenro {

namespace {

// Time past the fade's end before the panel goes, so its last frame is drawn.
constexpr double orderOutSlack = 0.02;

// Calls `painted` whenever the watched widget is drawn (the panel itself: its content is not drawn
// while wholly faded).
class PaintWatch final : public QObject {
public:
    PaintWatch(QWidget& widget, std::function<void()> painted) : QObject(&widget), painted_(std::move(painted)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> painted_;
};

} // namespace

SnapOutline::SnapOutline(platform::ScreenSource& screens, platform::OverlayStacking* stacking)
    : screens_(screens), stacking_(stacking) {}

SnapOutline::~SnapOutline() = default;

DragSlab* SnapOutline::slab() const { return panel_ ? static_cast<DragSlab*>(panel_->content()) : nullptr; }

void SnapOutline::show(const wendrix::Rect& frame, const DragLook& look, const wendrix::AccentPair& accent,
                       bool reduceMotion) {
    if (reduceMotion || !look.motion) return;
    if (screens_.screens().empty()) return;
    if (!panel_) {
        panel_ = std::make_unique<wendrix::OverlayPanel>(true, &screens_);
        panel_->setObjectName(QStringLiteral("snapOutline"));
        panel_->setContent(new DragSlab(DragLook::outline(), margin));
        new PaintWatch(*panel_, [weak = std::weak_ptr<SnapOutline*>(self_)] {
            if (const auto self = weak.lock()) (*self)->drawn();
        });
    }
    // Each setting of the accent draws the panel again: only a new one is set.
    if (accent_ != accent) {
        wendrix::ViewEnvironment::setAccent(panel_->content(), wendrix::Accent(accent));
        accent_ = accent;
    }
    // The margin is the toolkit's, as the slab draws it: so many of the desktop's pixels each.
    const double ratio = panel_->pixelRatio(QRect(int(frame.x), int(frame.y), int(frame.width), int(frame.height)));
    const wendrix::Rect grown = frame.insetBy(-margin * ratio, -margin * ratio);
    const QSize before = panel_->size();
    panel_->setGlobalFrame(QRect(int(std::round(grown.x)), int(std::round(grown.y)), int(std::round(grown.width)),
                                 int(std::round(grown.height))));
    // Where nothing draws translucent windows, the rounded edge alone shows; its shape is made
    // anew only for a new size.
    const bool shaped = stacking_ && !stacking_->compositing();
    // An earlier flash still on screen, placed and at full strength, of the same size: only its
    // place changes. Where it is placed as it is shown, it stays at full strength (it would be
    // drawn over twice for a look that does not change, at nothing and then at full strength).
    const bool stillShown = shaped && !fading_ && placed_ && panel_->isVisible() && panel_->size() == before &&
                            slab()->edgeOnly() && shapedSize_ == panel_->size();
    slab()->setEdgeOnly(shaped);
    // Where no fade is seen, the panel stays as it was drawn there.
    if (shaped) fadeBy(Fading::effect);
    else if (stacking_ && QGuiApplication::platformName() == QLatin1String("xcb")) fadeBy(Fading::window);
    else fadeBy(Fading::slab);
    if (shaped && shapedSize_ != panel_->size()) {
        panel_->setMask(DragSlab::edgeShape(QRectF(QPointF(), QSizeF(panel_->size())).adjusted(margin, margin, -margin, -margin)));
        shapedSize_ = panel_->size();
    } else if (!shaped && shapedSize_) {
        panel_->clearMask();
        shapedSize_.reset();
    }
    // Unseen until placed: where the window manager places it, it is elsewhere until then. Set
    // before the running fade is dropped, so that the panel does not go back to full strength
    // meanwhile (where its window's opacity is the fade, each setting reaches the screen).
    if (!stillShown) panel_->setOpacity(0);
    for (const char* key : {wendrix::PanelMotion::fadeInKey, wendrix::PanelMotion::growKey, wendrix::PanelMotion::fadeOutKey})
        panel_->removeAnimation(key);
    drawn_ = false;
    placed_ = false;
    fading_ = !shaped;
    ++flashes_; // the end of an earlier flash leaves this one alone
    panel_->show();
    const auto window = static_cast<platform::OverlayStacking::Window>(panel_->winId());
    // Raised once: the stacking puts it above every window itself.
    if (stacking_) stacking_->raise(window);
    else panel_->raise();
    placement_.begin(stacking_, wendrix::KitServices::current().queue, window, [this] { placed(); }, [this] {
        if (panel_) panel_->hide();
    });
    // Where the window manager places it, the earlier flash is not seen here until it is.
    if (stillShown && !placed_ && panel_) panel_->setOpacity(0);
}

void SnapOutline::placed() {
    if (placed_ || !panel_ || !panel_->isVisible()) return;
    placed_ = true;
    panel_->setOpacity(1);
    if (fading_) fade();
    else hold();
}

void SnapOutline::fadeBy(Fading fading) {
    if (fadingBy_ == fading) return;
    fadingBy_ = fading;
    wendrix::MotionPanel::OpacityDrawer drawer;
    if (fading == Fading::window)
        drawer = [panel = panel_.get()](double opacity) { panel->setWindowOpacity(opacity); };
    else if (fading == Fading::slab)
        drawer = [slab = slab()](double opacity) { slab->setOpacity(opacity); };
    panel_->setOpacityDrawer(std::move(drawer));
}

void SnapOutline::hold() {
    // A fade cannot be seen there, and each of its frames would draw the whole panel again: the
    // outline stays at full strength for as long as the fade would run, then goes at once.
    orderOutAfter(++flashes_, wendrix::MotionSpec::disappear.duration);
}

void SnapOutline::fade() {
    const std::int64_t generation = ++flashes_;
    panel_->removeAnimation(wendrix::PanelMotion::fadeOutKey);
    panel_->addAnimation(wendrix::PanelMotion::fadeOutKey, wendrix::MotionPanel::Property::opacity, wendrix::Motion::disappear(),
                         1, 0, true);
    orderOutAfter(generation, wendrix::MotionSpec::disappear.duration + orderOutSlack);
}

void SnapOutline::orderOutAfter(std::int64_t generation, double seconds) {
    platform::MainQueue* queue = wendrix::KitServices::current().queue;
    if (!queue) {
        panel_->hide();
        return;
    }
    auto orderOut = std::make_shared<std::function<void(bool)>>();
    *orderOut = [weak = std::weak_ptr<SnapOutline*>(self_), generation, queue, next = std::weak_ptr(orderOut)](bool waited) {
        const auto self = weak.lock();
        if (!self || (*self)->flashes_ != generation || !(*self)->panel_) return;
        SnapOutline& outline = **self;
        if (!outline.drawn_ && !waited) {
            // Not on screen yet: its first frame starts its time anew; wait for it a while.
            if (const auto again = next.lock())
                queue->after(wendrix::MotionSpec::disappear.duration + orderOutSlack, [again] { (*again)(true); });
            return;
        }
        outline.panel_->hide();
        outline.panel_->removeAnimation(wendrix::PanelMotion::fadeOutKey);
    };
    queue->after(seconds, [orderOut] { (*orderOut)(false); });
}

void SnapOutline::drawn() {
    if (drawn_ || !panel_ || !panel_->isVisible()) return;
    drawn_ = true;
    // The fade shown is the whole fade (where none can be seen, the whole time at full strength),
    // from the first frame on screen where it was placed.
    if (!placed_) return;
    if (fading_) fade();
    else hold();
}

} // namespace fenro
