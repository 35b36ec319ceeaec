/*
 * Wraps a content widget without margins and passes the pointer's entering, leaving and moving on
 * to callbacks, each of which may be unset. Mouse tracking is on for both widgets, as Qt otherwise
 * reports moves only while a button is held.
 */
#include "wendrix/views/panels/NotchContainer.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace wendrix {

NotchContainer::NotchContainer(QWidget* content) : content_(content) {
    setObjectName(QStringLiteral("notchContainer"));
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content) {
        layout->addWidget(content);
        // Moves over the content reach the container too.
        content->setMouseTracking(true);
    }
}

void NotchContainer::enterEvent(QEnterEvent* event) {
    inside_ = true;
    if (onHover) onHover(true);
    QWidget::enterEvent(event);
}

void NotchContainer::leaveEvent(QEvent* event) {
    inside_ = false;
    if (onHover) onHover(false);
    QWidget::leaveEvent(event);
}

void NotchContainer::mouseMoveEvent(QMouseEvent* event) {
    if (onMove) onMove(event->position());
    QWidget::mouseMoveEvent(event);
}

} // namespace wendrix
