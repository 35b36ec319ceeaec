#include "wendrix/views/windows/WindowReader.h"

#include <QEvent>

namespace wendrix {

WindowReader::WindowReader(std::shared_ptr<WindowHome> home, QWidget* parent) : QWidget(parent), home_(std::move(home)) {
    setObjectName(QStringLiteral("windowReader"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    read();
}

bool WindowReader::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
    case QEvent::Hide:
        read();
        break;
    default:
        break;
    }
    return handled;
}

void WindowReader::read() {
    if (!home_) return;
    // A window counts while it is shown; a reader without a parent is no window to read.
    QWidget* top = window();
    home_->setWindow(top != this && top->isVisible() ? top : nullptr);
}

} // namespace wendrix
