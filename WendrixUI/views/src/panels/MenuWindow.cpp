#include "wendrix/views/panels/MenuWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace wendrix {

MenuWindow::MenuWindow() {
    setObjectName(QStringLiteral("menuBarPanel"));
    setFocusPolicy(Qt::StrongFocus);
}

bool MenuWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && onResignKey) onResignKey();
    return MotionPanel::event(event);
}

void MenuWindow::closeEvent(QCloseEvent* event) {
    // The owner hears of it as of Escape; the close itself goes ahead (the application's quit
    // closes every window, and one that refused would keep it running).
    if (onEscape && isVisible()) onEscape();
    event->accept();
    MotionPanel::closeEvent(event);
}

void MenuWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (onEscape) onEscape();
        event->accept();
        return;
    }
    MotionPanel::keyPressEvent(event);
}

void MenuWindow::resizeEvent(QResizeEvent* event) {
    MotionPanel::resizeEvent(event);
    if (onResize) onResize();
}

} // namespace wendrix
