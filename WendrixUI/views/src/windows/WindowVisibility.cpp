/*
 * Base for the sources that tell whether windows can be seen. One event filter sits on both the
 * widget and its platform window, and calls tell on events that may change the answer. Callers
 * reach a source through current(), which prefers an installed one and otherwise makes the Qt one
 * at first use.
 */
#include "wendrix/views/windows/WindowVisibility.h"

#include "wendrix/views/windows/QtWindowVisibility.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace wendrix {

namespace {

constexpr const char* watchedKey = "wendrix.visibilityWatched";
constexpr const char* ownerKey = "wendrix.visibilityWindow";

WindowVisibility*& installedVisibility() {
    static WindowVisibility* source = nullptr;
    return source;
}

} // namespace

void WindowVisibility::watchHandle(QWidget* window) {
    QWindow* handle = window->windowHandle();
    // A window that was never shown may have no handle yet; its Show event leads back here.
    if (!handle || handle->property(watchedKey).toBool()) return;
    handle->setProperty(watchedKey, true);
    // Stored as a QObject pointer because owner() and the Expose case read back exactly that type
    // before casting to a widget.
    handle->setProperty(ownerKey, QVariant::fromValue(static_cast<QObject*>(window)));
    handle->installEventFilter(this);
    watchingHandle(window, handle);
}

QWidget* WindowVisibility::owner(const QWindow* handle) {
    return handle ? qobject_cast<QWidget*>(handle->property(ownerKey).value<QObject*>()) : nullptr;
}

WindowVisibility::~WindowVisibility() {
    // A source that has since been replaced must not clear its successor.
    if (installedVisibility() == this) installedVisibility() = nullptr;
}

WindowVisibility& WindowVisibility::current() {
    if (installedVisibility()) return *installedVisibility();
    static QtWindowVisibility qt;
    return qt;
}

// Ownership stays with the caller, and null brings back the Qt source.
void WindowVisibility::install(WindowVisibility* source) { installedVisibility() = source; }

void WindowVisibility::watch(QWidget* window) {
    if (!window) return;
    // The key ends in this object's address, so each source filters a window once and several
    // sources can watch the same one.
    const QByteArray key = QByteArray(watchedKey) + QByteArray::number(reinterpret_cast<quintptr>(this));
    if (!window->property(key.constData()).toBool()) {
        window->setProperty(key.constData(), true);
        window->installEventFilter(this);
    }
    watchHandle(window);
}

bool WindowVisibility::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowStateChange:
        if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow()) {
            // The platform window exists from the first show on; its exposure is watched too.
            if (event->type() == QEvent::Show) watchHandle(window);
            tell(window);
        }
        break;
    case QEvent::Expose:
        // Expose arrives at the platform window, so the widget is found through the property set
        // in watchHandle.
        if (auto* window = qobject_cast<QWidget*>(watched->property(ownerKey).value<QObject*>())) tell(window);
        break;
    default:
        break;
    }
    return false;
}

} // namespace wendrix
