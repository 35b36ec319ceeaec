/*
 * Ties the shared ThrowTargetsState to the disc that draws it. The view registers itself as the
 * state's observer, and each notice runs follow, which passes new targets and the lit slot on to
 * the disc. The view keeps the disc centred and, when cut, paints a solid ground beneath it.
 */
#include "fenro/app/overlays/ThrowRingView.h"

#include "fenro/app/overlays/ThrowRingDisc.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/windows/WindowShape.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fenro {

ThrowRingView::ThrowRingView(ThrowTargetsState& state, QWidget* parent)
    : QWidget(parent), state_(state), ring_(new ThrowRingDisc(nearRadius, farRadius, this)) {
    setObjectName(QStringLiteral("throwRingView"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ring_->setFixedSize(int(side), int(side));
    state_.observe([this] { follow(); });
    follow();
}

// The observer holds this, so it is taken back here; the state must outlive the view.
ThrowRingView::~ThrowRingView() { state_.observe({}); }

QSize ThrowRingView::sizeHint() const { return QSize(int(side), int(side)); }

void ThrowRingView::follow() {
    // Targets change only when the ring is shown; the lit slot on every step of the pointer.
    if (!drawn_ || drawn_->first != state_.slots() || drawn_->second != state_.customs()) {
        // The copy is what the next notice is compared with. Without it, each step of the pointer
        // would rebuild the chips and end their lit animation.
        drawn_.emplace(state_.slots(), state_.customs());
        ring_->setTargets(state_.slots(), state_.customs());
    }
    ring_->setLit(state_.lit());
}

QRegion ThrowRingView::discShape(QSize size) {
    const int s = int(side);
    QPainterPath disc;
    // Halved in whole numbers as in resizeEvent, so the region and the disc widget share the same
    // corner even when the spare width is odd.
    disc.addEllipse(QRectF((size.width() - s) / 2, (size.height() - s) / 2, s, s));
    return wendrix::WindowShape::region(disc) & QRegion(0, 0, size.width(), size.height());
}

void ThrowRingView::setCut(bool cut) {
    if (cut == cut_) return;
    cut_ = cut;
    update();
}

void ThrowRingView::paintEvent(QPaintEvent*) {
    if (!cut_) return;
    QPainter p(this);
    const QColor top = wendrix::qColor(wendrix::Surface::windowTop(), this);
    // Whole pixels in the window colour lie under the disc's antialiased edge, so the cut window
    // shows no gaps there.
    for (const QRect& r : discShape(size())) p.fillRect(r, top);
}

void ThrowRingView::resizeEvent(QResizeEvent*) {
    ring_->move((width() - ring_->width()) / 2, (height() - ring_->height()) / 2);
}

} // namespace fenro
