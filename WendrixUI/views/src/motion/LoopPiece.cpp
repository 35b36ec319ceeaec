/*
 * Shows a looping drawing through a child layer view, or as a still picture where the environment
 * is offscreen. refresh() chooses between the two and runs again on a new parent, polish or show;
 * derived classes supply the child, its settings and the still drawing.
 */
#include "wendrix/views/motion/LoopPiece.h"

#include "wendrix/views/motion/LoopLayerView.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QEvent>
#include <QPainter>

namespace wendrix {

// refresh() is left to the derived constructors, because their overrides cannot be reached while
// this one runs.
LoopPiece::LoopPiece(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LoopPiece::refresh() {
    // Keeps a refresh set off by the steps below from entering again.
    if (refreshing_) return;
    refreshing_ = true;
    const bool reduce = ViewEnvironment::reduceMotion(this);
    if (ViewEnvironment::offscreen(this)) {
        delete view_;
        view_ = nullptr;
    } else {
        if (!view_) {
            view_ = makeLayerView(reduce);
            // Taking the child as our own passes its ownership to this widget and leaves it
            // hidden, so show() has to follow.
            view_->setParent(this);
            view_->setGeometry(pieceRect().toAlignedRect());
            view_->show();
        }
        updateLayerView(*view_, reduce);
    }
    update();
    refreshing_ = false;
}

bool LoopPiece::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Polish:
    case QEvent::Show:
        refresh();
        break;
    default:
        break;
    }
    return handled;
}

void LoopPiece::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (view_) view_->setGeometry(pieceRect().toAlignedRect());
}

void LoopPiece::paintEvent(QPaintEvent*) {
    // The child draws the piece itself; painting here too would show it twice.
    if (view_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintStill(painter, pieceRect());
}

} // namespace wendrix
