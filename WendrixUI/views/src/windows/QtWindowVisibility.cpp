/*
 * Decides whether a window can be seen from Qt's shown, minimized and exposed states together with
 * the shared X11 covering check, whose reports it hands to tell.
 */
#include "wendrix/views/windows/QtWindowVisibility.h"

#include "platform/qt/X11Covering.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace wendrix {

QtWindowVisibility::QtWindowVisibility() {
    QPointer<QtWindowVisibility> self(this);
    // The guarded pointer turns a report that arrives after this object is destroyed into a no-op.
    platform::qt::X11Covering::shared().listen([self](QWindow* handle) {
        if (!self) return;
        if (QWidget* window = owner(handle)) self->tell(window);
    });
}

bool QtWindowVisibility::canBeSeen(const QWidget* window) const {
    if (!window || !window->isVisible() || window->isMinimized()) return false;
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed() && !platform::qt::X11Covering::shared().covered(*handle);
}

void QtWindowVisibility::watchingHandle(QWidget*, QWindow* handle) { platform::qt::X11Covering::shared().watch(*handle); }

} // namespace wendrix
