/*
 * Passes messages to assistive technologies by renaming a one-pixel child of the active window, or
 * of a window kept off screen when none is active. The child is made on first need and found again
 * by its object name, so one window reuses one announcer. An observer, if set, receives the text
 * before the widget does.
 */
#include "wendrix/views/paint/Announce.h"

#include "wendrix/views/paint/KitAccessible.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace wendrix {

namespace {

const QString announcerName = QStringLiteral("wendrix.announcer");
// A guarded pointer, because the announcer dies with its window; it then reads as null.
QPointer<QWidget> last;

QWidget* announcerIn(QWidget* window) {
    if (auto* existing = window->findChild<QWidget*>(announcerName, Qt::FindDirectChildrenOnly)) return existing;
    auto* announcer = new QWidget(window);
    announcer->setObjectName(announcerName);
    announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    announcer->setFocusPolicy(Qt::NoFocus);
    announcer->setGeometry(0, 0, 1, 1);
    KitAccessible::describe(announcer, QAccessible::Notification);
    // A child added to a window already on screen stays hidden until it is shown itself.
    announcer->show();
    return announcer;
}

// The application's own window for announcements when no window of it is active.
QWidget* applicationAnnouncer() {
    static QPointer<QWidget> window;
    if (!window) {
        window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window->setObjectName(QStringLiteral("wendrix.announcements"));
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->setAttribute(Qt::WA_QuitOnClose, false);
        // No parent owns this window, so its deletion is tied to the application's quitting.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    return announcerIn(window);
}

} // namespace

std::function<void(const QString&)>& Announce::observer() {
    static std::function<void(const QString&)> observer;
    return observer;
}

void Announce::post(const QString& text) {
    if (observer()) observer()(text);
    QWidget* window = QApplication::activeWindow();
    QWidget* announcer = window ? announcerIn(window) : applicationAnnouncer();
    // Setting the name raises the accessible name change.
    announcer->setAccessibleName(text);
    last = announcer;
}

QWidget* Announce::lastAnnouncer() { return last; }

} // namespace wendrix
