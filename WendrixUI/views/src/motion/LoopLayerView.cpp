/*
 * Paints a layer whose values follow a looping animation while the view can be seen. Window
 * changes, show and hide, reduced motion, a new loop and the optional deadline lead to sync(),
 * which compares what may run with what does run. While a run lives, the animator's ticks ask for
 * repaints, and the paint works out the loop's values from the clock. The drawing callback changes
 * the resting layer; the loop's values are laid over it at paint time.
 */
#include "wendrix/views/motion/LoopLayerView.h"

#include "wendrix/system/KitServices.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/windows/WindowVisibility.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

namespace wendrix {

namespace {

double now() {
    // Without a clock the time stands at 0, so a loop holds its first values.
    platform::Clock* clock = KitServices::current().clock;
    return clock ? clock->monotonic().count() : 0;
}

// The animator's run that gives a loop its frames: linear and, for all purposes, endless. The
// loop's values come from the clock, not from this run.
const Animation& frameSource() {
    static const Animation source = *Animation::of(MotionSpec::Timing{1e12, MotionSpec::Curve::bezier(0, 0, 1, 1)});
    return source;
}

} // namespace

LoopLayerView::LoopLayerView(LoopLayer layer, std::optional<LoopAnimation> loop, bool reduceMotion, QWidget* parent)
    : QWidget(parent), layer_(std::move(layer)), loop_(std::move(loop)), reduceMotion_(reduceMotion) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    watchWindow();
}

LoopLayerView::~LoopLayerView() {
    // The run is practically endless, so it has to be stopped here or it would keep ticking for a
    // view that is gone.
    if (run_) Animator::shared().stop(*run_);
    if (deadline_ && deadlineQueue_) deadlineQueue_->cancel(*deadline_);
    QObject::disconnect(observer_);
}

void LoopLayerView::setLoop(std::optional<LoopAnimation> loop) {
    loop_ = std::move(loop);
    expired_ = false;
    sync(true);
}

void LoopLayerView::setReduceMotion(bool reduce) {
    if (reduce == reduceMotion_) return;
    reduceMotion_ = reduce;
    sync(false);
}

void LoopLayerView::setDraw(Draw draw) {
    draw_ = std::move(draw);
    redraw();
}

bool LoopLayerView::isLooping() const { return run_ && Animator::shared().isRunning(*run_); }

std::optional<double> LoopLayerView::loopTime() const {
    if (!isLooping()) return std::nullopt;
    return now() - runStart_;
}

bool LoopLayerView::mayRun() const {
    // An expired loop stays at rest until setLoop() clears the flag.
    if (!loop_ || reduceMotion_ || expired_) return false;
    const QWidget* w = window();
    return w && isVisible() && WindowVisibility::current().canBeSeen(w);
}

void LoopLayerView::sync(bool restart) {
    // A restart also drops the deadline, so the full time limit counts again from the new start.
    if (restart) {
        if (run_) Animator::shared().stop(*run_);
        run_.reset();
        if (deadline_ && deadlineQueue_) deadlineQueue_->cancel(*deadline_);
        deadline_.reset();
        update();
    }
    // The deadline is left counting while the view is hidden. If it fires then, the loop stays at
    // rest when the view shows again.
    if (!mayRun()) {
        if (run_) {
            Animator::shared().stop(*run_);
            run_.reset();
            update();
        }
        return;
    }
    if (isLooping()) return;
    // Each start takes the loop from its beginning; -1 marks that this run has painted nothing
    // yet.
    runStart_ = now();
    lastPaint_ = -1;
    QPointer<LoopLayerView> self(this);
    run_ = Animator::shared().start(frameSource(), 0, 1, [self](double) {
        if (self) self->onFrame();
    });
    update();
    // A run resumed after hiding finds the old deadline still set and takes no second one.
    if (stopsAfter_ && !deadline_) {
        platform::MainQueue* queue = KitServices::current().queue;
        if (!queue) return;
        deadlineQueue_ = queue;
        deadline_ = queue->after(*stopsAfter_, [self] {
            if (!self) return;
            self->expired_ = true;
            self->deadline_.reset();
            self->sync(false);
        });
    }
}

void LoopLayerView::onFrame() {
    const std::optional<double> cap = loop_ ? loop_->maxFramesPerSecond : std::nullopt;
    const double at = now();
    // With a cap of 30, a tick 1/60 s after the last paint is skipped and one 1/30 s after it is
    // painted. The 1e-9 keeps rounding from skipping a tick that lands just on the limit.
    if (cap && *cap > 0 && lastPaint_ >= 0 && at - lastPaint_ < 1.0 / *cap - 1e-9) return;
    lastPaint_ = at;
    update();
}

void LoopLayerView::redraw() {
    layer_.frame = QRectF(rect());
    layer_.contentsScale = window() && window()->windowHandle() ? window()->devicePixelRatioF() : 2;
    drawnAppearance_ = static_cast<int>(ViewEnvironment::appearance(this));
    if (draw_) draw_(*this);
    update();
}

LoopLayer LoopLayerView::presentation() const {
    const std::optional<double> t = loopTime();
    if (!t || !loop_) return layer_;
    return layer_.presented(loop_->valuesAt(*t));
}

void LoopLayerView::watchWindow() {
    // Dropping the earlier connection keeps one visibility change from syncing twice after a move
    // to another window.
    QObject::disconnect(observer_);
    watched_ = window();
    WindowVisibility& source = WindowVisibility::current();
    source.watch(watched_);
    observer_ = connect(&source, &WindowVisibility::changed, this, [this](QWidget* changed) {
        if (changed == watched_) syncSoon();
    });
    sync(false);
}

void LoopLayerView::syncSoon() {
    platform::MainQueue* queue = KitServices::current().queue;
    if (!queue) {
        sync(false);
        return;
    }
    // The view may be gone by the time the queue gets to this, hence the guarded pointer.
    QPointer<LoopLayerView> self(this);
    queue->post([self] {
        if (self) self->sync(false);
    });
}

bool LoopLayerView::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
        watchWindow();
        break;
    case QEvent::Show:
        // Shown inside another window after an ancestor moved there.
        if (window() != watched_) watchWindow();
        syncSoon();
        break;
    case QEvent::Hide:
        syncSoon();
        break;
    default:
        break;
    }
    return handled;
}

void LoopLayerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    redraw();
}

// redraw() notes the look it drew for, so the repaint it asks for does not run the drawing once
// more.
void LoopLayerView::paintEvent(QPaintEvent*) {
    // A change of look reaches the view as a repaint: the drawing runs again in the new look.
    if (drawnAppearance_ != static_cast<int>(ViewEnvironment::appearance(this))) redraw();
    QPainter painter(this);
    presentation().paint(painter);
}

} // namespace wendrix
