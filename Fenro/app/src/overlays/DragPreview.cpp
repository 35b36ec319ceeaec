#include "fenro/app/overlays/DragPreview.h"

#include "fenro/app/overlays/DragSlab.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <cmath>

namespace fenro {

namespace {
QRect panelRect(const wendrix::Rect& frame, double margin) {
    const wendrix::Rect r = frame.insetBy(-margin, -margin);
    return QRect(int(std::round(r.x)), int(std::round(r.y)), int(std::round(r.width)), int(std::round(r.height)));
}
// `r` with each edge times `k`, rounded.
QRect scaled(const QRect& r, double k) {
    if (k == 1) return r;
    const int left = int(std::lround(r.left() * k)), top = int(std::lround(r.top() * k));
    return QRect(left, top, int(std::lround((r.x() + r.width()) * k)) - left, int(std::lround((r.y() + r.height()) * k)) - top);
}
QRect lerp(const QRect& a, const QRect& b, double t) {
    auto mix = [t](int x, int y) { return int(std::round(x + (y - x) * t)); };
    return QRect(mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height()));
}
} // namespace

DragPreview::DragPreview(platform::ScreenSource& screens, platform::MainQueue& queue, platform::OverlayStacking* stacking)
    : screens_(screens), queue_(queue), stacking_(stacking) {}

DragPreview::~DragPreview() { stopGlide(); }

std::optional<QRect> DragPreview::presented() const {
    if (!panel_ || !slab_) return std::nullopt;
    // The slab lies in the panel in the toolkit's pixels; the rest is the desktop's. Filling the
    // panel, it is where the panel is to the pixel.
    const QRect whole(QPoint(), panel_->globalFrame().size());
    const QRect local = slab_->geometry() == QRect(QPoint(), panel_->size()) ? whole : scaled(slab_->geometry(), ratio_);
    const int m = onDesktop(margin);
    return QRect(panel_->globalFrame().topLeft() + local.topLeft(), local.size()).adjusted(m, m, -m, -m);
}

void DragPreview::show(const wendrix::Rect& frame, std::optional<std::uint64_t> below, const DragLook& look,
                       const wendrix::AccentPair& accent, bool reduceMotion) {
    if (screens_.screens().empty()) return;
    if (!panel_) {
        panel_ = std::make_unique<wendrix::OverlayPanel>(true, &screens_);
        panel_->setObjectName(QStringLiteral("dropPreview"));
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("dropPreviewContent"));
        slab_ = new DragSlab(look, margin);
        slab_->setParent(content);
        panel_->setContent(content);
    }
    ++generation_;
    slab_->setLook(look);
    wendrix::ViewEnvironment::setAccent(panel_->content(), wendrix::Accent(accent));
    ratio_ = panel_->pixelRatio(QRect(int(frame.x), int(frame.y), int(frame.width), int(frame.height)));
    const QRect rect = panelRect(frame, margin * ratio_);
    shaped_ = stacking_ && !stacking_->compositing();
    // Where only the slab's edge shows, the glow the shape hides is not drawn: a glide's frames
    // stay cheap.
    slab_->setEdgeOnly(shaped_);
    const bool animate = look.motion && !reduceMotion;
    // Fades cannot be seen where nothing draws translucent windows: the slab comes and goes at
    // once there, and only its glides move.
    const bool appear = animate && !shaped_;
    if (shown_ && panel_->isVisible() && !placed_) {
        // Still unseen where it was not placed: it only takes the new frame.
        settle(rect);
    } else if (shown_ && panel_->isVisible()) {
        motion_.show(*panel_, false, true, 0.96, QPointF(0.5, 0.5));
        if (animate) {
            const auto seen = presented();
            const int m = onDesktop(margin);
            glide(seen ? seen->adjusted(-m, -m, m, m) : panel_->globalFrame(), rect);
        } else {
            settle(rect);
        }
    } else {
        settle(rect);
        // One still on screen (fading out) stays seen and moves; a new one is unseen until placed:
        // where the window manager places it, it is elsewhere until then.
        placed_ = panel_->isVisible();
        if (placed_) {
            motion_.show(*panel_, false, !appear, growFrom, QPointF(0.5, 0.5));
        } else {
            for (const char* key : {wendrix::PanelMotion::fadeInKey, wendrix::PanelMotion::growKey, wendrix::PanelMotion::fadeOutKey})
                panel_->removeAnimation(key);
            panel_->setOpacity(0);
            panel_->setAttribute(Qt::WA_ShowWithoutActivating, true);
            panel_->show();
        }
        // The level is set on a fresh show only: directly under the given window's frame, else
        // above every window (and again after each change of their stacking while it is shown).
        below_ = below;
        panel_->raise();
        shown_ = frame;
        if (placed_) {
            placement_.cancel();
            if (stacking_) stack(below);
            return;
        }
        const auto own = stacking_ ? stack(below) : static_cast<platform::OverlayStacking::Window>(panel_->winId());
        placement_.begin(stacking_, &queue_, own, [this, appear] { placed(appear); }, [this] {
            if (panel_) motion_.hide(*panel_, true);
        });
        return;
    }
    shown_ = frame;
}

platform::OverlayStacking::Window DragPreview::stack(std::optional<std::uint64_t> below) {
    const auto own = static_cast<platform::OverlayStacking::Window>(panel_->winId());
    if (below) stacking_->place(own, *below, true);
    else stacking_->raise(own);
    return own;
}

void DragPreview::placed(bool appear) {
    if (placed_ || !panel_ || !shown_ || !panel_->isVisible()) return;
    placed_ = true;
    motion_.show(*panel_, false, !appear, growFrom, QPointF(0.5, 0.5));
}

void DragPreview::prepare(std::uint64_t below) {
    if (!stacking_) return;
    stacking_->prepare(below);
    if (panel_) stacking_->prepare(static_cast<platform::OverlayStacking::Window>(panel_->winId()));
}

void DragPreview::hide(bool immediately) {
    if (!panel_ || !shown_) return;
    shown_.reset();
    ++generation_;
    stopGlide();
    // One never seen has nothing to fade.
    motion_.hide(*panel_, immediately || !slab_->look().motion || shaped_ || !placed_);
}

void DragPreview::settle(const QRect& rect) {
    stopGlide();
    panel_->setGlobalFrame(rect);
    if (panel_->content()) panel_->content()->setGeometry(QRect(QPoint(), panel_->size()));
    slab_->setGeometry(QRect(QPoint(), panel_->size()));
    shape();
}

void DragPreview::glide(const QRect& from, const QRect& to) {
    stopGlide();
    const QRect u = from.united(to);
    panel_->setGlobalFrame(u);
    if (panel_->content()) panel_->content()->setGeometry(QRect(QPoint(), panel_->size()));
    // Inside the panel in the toolkit's pixels.
    const QRect start = scaled(from.translated(-u.topLeft()), 1 / ratio_);
    const QRect end = scaled(to.translated(-u.topLeft()), 1 / ratio_);
    slab_->setGeometry(end);
    // A target without area (only its margin) is placed without animation and never settled.
    if (end.width() <= 2 * margin || end.height() <= 2 * margin) {
        shape();
        return;
    }
    slab_->setGeometry(start);
    shape();
    const wendrix::Animation& travel = wendrix::Motion::travel();
    std::weak_ptr<DragPreview*> weak = self_;
    glide_ = wendrix::Animator::shared().start(travel, 0, 1, [weak, start, end](double t) {
        if (const auto self = weak.lock()) {
            (*self)->slab_->setGeometry(lerp(start, end, t));
            (*self)->shape();
        }
    }, [weak] {
        if (const auto self = weak.lock()) (*self)->glide_.reset();
    });
    const std::int64_t generation = generation_;
    queue_.after(travel.duration(), [weak, generation, to] {
        const auto self = weak.lock();
        if (!self) return;
        DragPreview& preview = **self;
        if (preview.generation_ != generation || !preview.shown_) return;
        preview.settle(to);
    });
}

void DragPreview::shape() {
    if (!shaped_) {
        panel_->clearMask();
        return;
    }
    panel_->setMask(DragSlab::edgeShape(QRectF(slab_->geometry()).adjusted(margin, margin, -margin, -margin)));
}

int DragPreview::onDesktop(int toolkit) const { return int(std::lround(toolkit * ratio_)); }

void DragPreview::stopGlide() {
    if (glide_) wendrix::Animator::shared().stop(*glide_);
    glide_.reset();
}

} // namespace fenro
