/*
 * Shows a state as a small round symbol and crossfades when the state changes. refresh keeps live
 * child widgets for working and for a newly reached done, while paintFace paints the other faces
 * and the still forms of those two. setFace remembers the old face, starts the fade and refreshes;
 * paintEvent then lets the old face fade out as the new one comes in. Offscreen there are no live
 * children, so the painted faces stand in for them.
 */
#include "wendrix/views/notices/StateSymbol.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/motion/CheckDraw.h"
#include "wendrix/views/motion/LoopLayer.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/motion/TurningRing.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace wendrix {

namespace {

// The ellipse is drawn in by half the line's width, so the line does not cross the box's edge: a
// box of 24 with a line of 2 gives an ellipse 22 across.
void strokeRing(QPainter& p, const QRectF& box, const QColor& color, double w) {
    p.setBrush(Qt::NoBrush);
    p.setPen(Painting::insideEdgePen(color, w));
    p.drawEllipse(box.adjusted(w / 2, w / 2, -w / 2, -w / 2));
}

QRectF centred(const QRectF& box, double side) {
    return QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
}

} // namespace

StateSymbol::StateSymbol(StateFace face, double size, double turnsFor, QWidget* parent)
    : QWidget(parent), face_(face), size_(std::max(size, 0.0)), turnsFor_(turnsFor) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = int(std::ceil(size_));
    setFixedSize(side, side);
    refresh();
}

StateSymbol::~StateSymbol() {
    if (fade_) Animator::shared().stop(*fade_);
}

// A twelfth of the size, but at least 1.5: 24 gives 2, while 12 gives 1.5 instead of 1.
double StateSymbol::lineWidth(double size) { return std::max(size / 12, 1.5); }

// Counts of two digits or more get smaller type to fit the disc: at size 20, a 9 is set at 10 and
// a 10 at 8.
double StateSymbol::countSize(std::int64_t count, double size) { return (count <= 9 ? 0.5 : 0.4) * size; }

// fade_ may still hold the id of a fade that has ended, so the animator is asked as well. When
// this returns a face, fade_ is set, and paintEvent relies on that.
std::optional<StateFace> StateSymbol::fadingFrom() const {
    if (!fade_ || !Animator::shared().isRunning(*fade_)) return std::nullopt;
    return previous_;
}

void StateSymbol::setFace(StateFace face) {
    if (face == face_) return;
    const StateFace old = face_;
    face_ = face;
    // The check is drawn stroke by stroke just on the way into done; a change between two done
    // faces shows it still.
    drawDone_ = face.kind == StateFace::Kind::done && old.kind != StateFace::Kind::done;
    if (fade_) Animator::shared().stop(*fade_);
    fade_.reset();
    previous_ = old;
    const bool reduce = ViewEnvironment::reduceMotion(this);
    if (const std::optional<Animation> fade = Motion::timingAnimation(MotionSpec::appear, reduce)) {
        QPointer<StateSymbol> self(this);
        const Animator::Id id = Animator::shared().start(*fade, 0, 1, [self](double) {
            if (self) self->update();
        });
        // The id is kept only while the fade runs, so one that has ended by now leaves fade_
        // empty.
        if (Animator::shared().isRunning(id)) fade_ = id;
    }
    // The live pieces of the old face go; the new face makes its own.
    delete ring_;
    ring_ = nullptr;
    delete check_;
    check_ = nullptr;
    refresh();
}

// Brings the live children in line with face_ and may be called repeatedly. A ring or check that
// still fits is kept rather than made anew, so a check halfway through is not replaced.
void StateSymbol::refresh() {
    const bool offscreen = ViewEnvironment::offscreen(this);
    const bool working = face_.kind == StateFace::Kind::working && !offscreen;
    const bool drawing = face_.kind == StateFace::Kind::done && drawDone_ && !offscreen;
    if (!working) {
        delete ring_;
        ring_ = nullptr;
    } else if (!ring_) {
        ring_ = new TurningRing(ViewEnvironment::accent(this).ink, lineWidth(size_), turnsFor_, this);
        ring_->setGeometry(rect());
        // A child added to a parent that is already visible stays hidden until it is shown.
        ring_->show();
    } else {
        ring_->setColor(ViewEnvironment::accent(this).ink);
        ring_->setLine(lineWidth(size_));
    }
    if (!drawing) {
        delete check_;
        check_ = nullptr;
    } else if (!check_) {
        check_ = new CheckDraw(size_, this);
        check_->move(0, 0);
        check_->show();
    }
    update();
}

// Paints a still face in a square at the origin; the widget passed in supplies the appearance and
// accent. The painter's state is saved and restored, so the old face's pen, brush and font do not
// carry over to the new one during a fade.
void StateSymbol::paintFace(QPainter& p, const StateFace& face, double size, const QWidget* in) {
    const Appearance look = ViewEnvironment::appearance(in);
    const double w = lineWidth(size);
    const QRectF box(0, 0, size, size);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (face.kind) {
    case StateFace::Kind::found: {
        p.setPen(Qt::NoPen);
        p.setBrush(qColor(Ink::primary(), look));
        p.drawEllipse(box);
        QFont font = p.font();
        // A font's pixel size must be above 0, and a tiny symbol could round down to 0.
        font.setPixelSize(std::max(1, int(std::lround(countSize(face.count, size)))));
        font.setBold(true);
        p.setFont(font);
        p.setPen(qColor(Surface::windowBottom(), look));
        const QString text = QString::number(face.count);
        const QFontMetricsF metrics(font);
        const double width = Painting::monospacedDigitsWidth(text, font);
        // The origin is on the baseline, so it lies below the middle by half of ascent less
        // descent: 10 and 4 put it 3 lower, with the text reaching 7 up and 7 down.
        const QPointF origin(box.center().x() - width / 2, box.center().y() + (metrics.ascent() - metrics.descent()) / 2);
        Painting::drawMonospacedDigits(p, origin, text);
        break;
    }
    case StateFace::Kind::waiting:
        strokeRing(p, box, qColor(Ink::tertiary(), look), w);
        break;
    case StateFace::Kind::working: {
        LoopLayer layer = LoopLayer::shape(Qt::RoundCap);
        layer.frame = box;
        TurningRing::drawRing(layer, qColor(ViewEnvironment::accent(in).ink, look), w);
        layer.paint(p);
        break;
    }
    case StateFace::Kind::done:
        CheckDraw::paintStill(p, box, in, 0.46);
        break;
    case StateFace::Kind::needsAction:
        strokeRing(p, box, qColor(Ink::danger(), look), w);
        SymbolPainter::paint(p, "key.fill", centred(box, 0.44 * size), qColor(Ink::danger(), look), FontWeight::bold);
        break;
    case StateFace::Kind::off: {
        const QColor tertiary = qColor(Ink::tertiary(), look);
        strokeRing(p, box, tertiary, w);
        const double bar = 0.42 * size;
        p.fillPath(Painting::capsule(QRectF(box.center().x() - bar / 2, box.center().y() - w / 2, bar, w)), tertiary);
        break;
    }
    }
    p.restore();
}

bool StateSymbol::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // A new parent or style can change what refresh looks up, and the constructor may have asked
    // too early, so the children are checked again.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish) refresh();
    return handled;
}

void StateSymbol::paintEvent(QPaintEvent*) {
    QPainter p(this);
    double shown = 1;
    if (const std::optional<StateFace> old = fadingFrom()) {
        // If the animator has no value any more, 1 stands for the end of the fade.
        shown = std::clamp(Animator::shared().value(*fade_).value_or(1), 0.0, 1.0);
        p.setOpacity(1 - shown);
        paintFace(p, *old, size_, this);
    }
    // The ring and the drawn check show themselves.
    if (ring_ || check_) return;
    // Without a fade this is 1. At 0.25 into a fade, the old face was painted at 0.75 and the new
    // one gets 0.25.
    p.setOpacity(shown);
    paintFace(p, face_, size_, this);
}

} // namespace wendrix
