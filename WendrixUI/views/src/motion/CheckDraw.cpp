/*
 * Shows a checkmark on a gradient disc, either as an animated child view or as a still picture.
 * refresh() decides which one from the environment: offscreen there is no child and paintEvent()
 * draws the still, otherwise a CheckDrawView is made once, played once and afterwards only
 * updated. Parent changes and polishing run refresh() again.
 */
#include "wendrix/views/motion/CheckDraw.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/system/KitServices.h"
#include "wendrix/views/motion/CheckDrawView.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace wendrix {

CheckDraw::CheckDraw(double size, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A fractional size is rounded up, so 17.2 gives an 18 pixel square, and a negative size
    // becomes 0.
    const int side = int(std::ceil(std::max(size, 0.0)));
    setFixedSize(side, side);
    refresh();
}

void CheckDraw::refresh() {
    const Accent accent = ViewEnvironment::accent(this);
    const std::array<DynamicColor, 3> colors{accent.top, accent.bottom, Ink::onAccent()};
    const bool reduce = ViewEnvironment::reduceMotion(this);
    if (ViewEnvironment::offscreen(this)) {
        // paintEvent() draws only while view_ is null, so the pointer must be cleared along with
        // the deletion for the still picture to appear.
        delete view_;
        view_ = nullptr;
    } else if (!view_) {
        view_ = new CheckDrawView(colors, reduce, this);
        view_->setGeometry(rect());
        view_->show();
        // The posted play may run after the view has been deleted, for example by a refresh that
        // turns offscreen, so the closure holds a guarded pointer and checks it.
        QPointer<CheckDrawView> drawn(view_);
        auto play = [drawn] {
            if (drawn) drawn->play();
        };
        if (platform::MainQueue* queue = KitServices::current().queue) queue->post(play);
        else play();
    } else {
        view_->setReduceMotion(reduce);
        view_->setColors(colors);
    }
    update();
}

void CheckDraw::paintStill(QPainter& painter, const QRectF& box, const QWidget* in, double symbolRatio) {
    const double side = std::min(box.width(), box.height());
    const QRectF disc(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    QPainterPath circle;
    circle.addEllipse(disc);
    Painting::fillGradient(painter, circle, ViewEnvironment::accent(in).gradient(), ViewEnvironment::appearance(in));
    const double s = symbolRatio * side;
    SymbolPainter::paint(painter, "checkmark", QRectF(disc.center().x() - s / 2, disc.center().y() - s / 2, s, s),
                         qColor(Ink::onAccent(), in), FontWeight::bold);
}

bool CheckDraw::event(QEvent* event) {
    // The base class handles the event first, so refresh() reads the environment after QWidget has
    // dealt with it.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish) refresh();
    return handled;
}

void CheckDraw::paintEvent(QPaintEvent*) {
    if (view_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintStill(p, QRectF(rect()), this, 0.5);
}

} // namespace wendrix
