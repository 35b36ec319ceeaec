/*
 * Counts a window as seen only if it is shown, not minimised, and its native handle exists and is
 * exposed.
 */
#include "wendrix/views/QtWindowVisibility.h"

#include <QWidget>
#include <QWindow>

namespace wendrix {

bool QtWindowVisibility::canBeSeen(const QWidget* window) const {
    if (!window || !window->isVisible() || window->isMinimized()) return false;
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed();
}

} // namespace wendrix
