/*
 * Keeps a child that lets clicks through stretched over its parent and above its siblings, by
 * watching the parent's resizes and added children without consuming those events.
 */
#include "wendrix/views/paint/CoverLayer.h"

#include <QEvent>

namespace wendrix {

CoverLayer::CoverLayer(QWidget* over) : QWidget(over) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(over->rect());
    over->installEventFilter(this);
    raise();
    show();
}

bool CoverLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent()) {
        if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        if (event->type() == QEvent::ChildAdded) raise();
    }
    return false;
}

} // namespace wendrix
