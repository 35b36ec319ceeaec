/*
 * Draws a disc that pops in while a checkmark is stroked across it, or fades the whole in when
 * motion is reduced. play() sets the model values to their end state at once and starts animator
 * runs kept by key in running_. Painting asks the presented...() methods, which prefer a run's
 * current value and fall back to the model. The runs therefore only need to ask for repaints, and
 * the picture rests at its end state when they are gone.
 */
#include "wendrix/views/motion/CheckDrawView.h"

#include "wendrix/motion/Motion.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace wendrix {

CheckDrawView::CheckDrawView(std::array<DynamicColor, 3> colors, bool reduceMotion, QWidget* parent)
    : QWidget(parent), colors_(colors), reduceMotion_(reduceMotion) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

CheckDrawView::~CheckDrawView() {
    for (const auto& [key, id] : running_) Animator::shared().stop(id);
}

void CheckDrawView::setColors(std::array<DynamicColor, 3> colors) {
    colors_ = colors;
    update();
}

// The width is a tenth of the side but at least 1.5, a floor that takes effect below a side of 15.
double CheckDrawView::checkLineWidth(double side) { return std::max(0.1 * side, 1.5); }

QPainterPath CheckDrawView::checkPath(double side) {
    QPainterPath path;
    path.moveTo(0.29 * side, 0.48 * side);
    path.lineTo(0.44 * side, 0.63 * side);
    path.lineTo(0.72 * side, 0.35 * side);
    return path;
}

bool CheckDrawView::isSettled() const { return strokeEnd_ == 1 && discScale_ == 1 && discOpacity_ == 1; }

void CheckDrawView::animate(const std::string& key, const std::optional<Animation>& animation, double from, double to) {
    // A key has at most one run, so an earlier one is stopped and forgotten before the next
    // starts. Replaying then cannot leave two runs driving the same value.
    if (const auto it = running_.find(key); it != running_.end()) Animator::shared().stop(it->second);
    running_.erase(key);
    if (!animation) return;
    QPointer<CheckDrawView> self(this);
    const Animator::Id id = Animator::shared().start(
        *animation, from, to,
        [self](double) {
            if (self) self->update();
        },
        [self, key] {
            if (self) self->running_.erase(key);
        });
    // A run that is already over when start() returns is not recorded, because its end callback
    // had no entry to erase and the stale id would stay in the map.
    if (Animator::shared().isRunning(id)) running_[key] = id;
}

void CheckDrawView::play() {
    // The end state is set before the runs start, so isSettled() is already true while the
    // animation plays. Use isAnimating() to learn whether something still moves.
    discOpacity_ = 1;
    discScale_ = 1;
    strokeEnd_ = 1;
    if (!reduceMotion_) {
        animate("grow", Animation::of(MotionSpec::pop), 0.6, 1);
        animate("stroke", Animation::of(MotionSpec::Timing{0.35, MotionSpec::Curve::easeOut()}), 0, 1);
    } else {
        // The reduced form of the pop is used if it has one, otherwise the appear timing. Only
        // opacity is animated here; scale and stroke stay at 1.
        const MotionSpec::Timing fade = MotionSpec::pop.reduced().value_or(MotionSpec::appear);
        animate("fade", Animation::of(fade), 0, 1);
    }
    update();
}

bool CheckDrawView::isAnimating(const std::string& key) const {
    const auto it = running_.find(key);
    return it != running_.end() && Animator::shared().isRunning(it->second);
}

double CheckDrawView::presented(const std::string& key, double model) const {
    const auto it = running_.find(key);
    if (it == running_.end()) return model;
    return Animator::shared().value(it->second).value_or(model);
}

double CheckDrawView::presentedDiscOpacity() const { return presented("fade", discOpacity_); }
double CheckDrawView::presentedDiscScale() const { return presented("grow", discScale_); }
// Clamped so that the value is a valid share of the path length for leading().
double CheckDrawView::presentedStrokeEnd() const { return std::clamp(presented("stroke", strokeEnd_), 0.0, 1.0); }

namespace {

// The first `fraction` of the path's length.
QPainterPath leading(const QPainterPath& path, double fraction) {
    if (fraction >= 1) return path;
    QPainterPath part;
    if (fraction <= 0 || path.elementCount() == 0) return part;
    // Walks the straight segments until the wanted length is reached and cuts the last one there.
    // For the check at side 100 the segments are about 21.2 and 39.6 long, so a fraction of 0.5
    // wants 30.4. That takes the first whole and 0.23 of the second, ending near (50.5, 56.5).
    const double wanted = path.length() * fraction;
    double walked = 0;
    part.moveTo(path.elementAt(0));
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPointF a = path.elementAt(i - 1), b = path.elementAt(i);
        const double len = QLineF(a, b).length();
        if (walked + len >= wanted) {
            part.lineTo(a + (b - a) * ((wanted - walked) / len));
            break;
        }
        part.lineTo(b);
        walked += len;
    }
    return part;
}

} // namespace

void CheckDrawView::paintEvent(QPaintEvent*) {
    const double opacity = presentedDiscOpacity();
    if (opacity <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(std::min(opacity, 1.0));
    const double side = std::min(width(), height());
    const QRectF disc((width() - side) / 2, (height() - side) / 2, side, side);
    const double scale = presentedDiscScale();
    // Moving the centre to the origin around the scaling makes the disc and check grow from the
    // middle instead of from the widget's corner.
    p.translate(disc.center());
    p.scale(scale, scale);
    p.translate(-disc.center());
    const Appearance look = ViewEnvironment::appearance(this);
    QPainterPath circle;
    circle.addEllipse(disc);
    p.fillPath(circle, qGradient({colors_[0], colors_[1]}, disc, look));
    QPen pen(qColor(colors_[2], look), checkLineWidth(side), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.strokePath(leading(checkPath(side), presentedStrokeEnd()).translated(disc.topLeft()), pen);
}

} // namespace wendrix
