/*
 * A frameless tool window that stays above others, asks to be shown on all desktops, and closes on
 * a plain Escape or when it loses activation. centre uses the current size, so size the panel
 * before calling it.
 */
#include "fenro/app/controls/FloatingPanel.h"

#include "platform/qt/X11WindowHints.h"
#include "wendrix/views/windows/GlassWindow.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace fenro {

FloatingPanel::FloatingPanel(const QString& objectName)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(objectName);
}

void FloatingPanel::centre() {
    const QScreen* s = QGuiApplication::screenAt(QCursor::pos());
    // The pointer may be on no known screen; the primary one serves then.
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return;
    move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void FloatingPanel::showEvent(QShowEvent* event) {
    // Before the window manager sees the window, and again for one it manages already.
    if (QWindow* w = windowHandle()) platform::qt::X11WindowHints::showOnAllDesktops(*w);
    QWidget::showEvent(event);
}

void FloatingPanel::keyPressEvent(QKeyEvent* event) {
    if (wendrix::GlassWindow::isPlainEscape(*event)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FloatingPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    // Losing activation closes only a panel that has been active before, so one shown without
    // focus stays open.
    if (isActiveWindow()) wasActive_ = true;
    else if (wasActive_ && isVisible()) close();
}

} // namespace fenro
