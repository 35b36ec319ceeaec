#pragma once

#include <QDBusConnection>
#include <QIcon>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::qt {

// An icon in the desktop's notification area through the StatusNotifierItem protocol: an
// org.kde.StatusNotifierItem object at /StatusNotifierItem under a bus name of its own
// (org.kde.StatusNotifierItem-<pid>-<n>), registered with the watcher
// (org.kde.StatusNotifierWatcher) whenever one owns that name: the one there now, one that starts
// later and one that starts again after it ended. Hidden, it gives its name up, which takes it out
// of every host. Nothing here waits on the bus or the watcher: each call is answered later on the
// main thread, and an answer that comes after the watcher or the wish changed is dropped.
//
// `shown` is whether a host shows it now: the watcher took its registration and says a host is
// registered with it (its IsStatusNotifierHostRegistered, asked again on its
// StatusNotifierHostRegistered and ...Unregistered signals). Main thread.
class StatusNotifierItem {
public:
    // `id` is the item's Id (the application's name in lower case, say); `log` gets one line each
    // time what the item can reach changes.
    StatusNotifierItem(QString id, std::function<void(const std::string&)> log, QDBusConnection bus = QDBusConnection::sessionBus());
    ~StatusNotifierItem();
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    // The icon's pictures; the same icon (by its cache key) again changes nothing.
    void setIcon(const QIcon& icon);
    void setTitle(const QString& title);
    // Shown: asks for its bus name and registers with the watcher; hidden: gives the name up.
    void setVisible(bool visible);
    bool visible() const;
    bool shown() const;
    // The bus name it registers under.
    QString service() const;

    // The host's activation (a click, any button) at the place it names in the global space
    // (none when the host gave 0, 0, which says it does not know).
    std::function<void(std::optional<QPoint>)> onActivated;
    // `shown` changed.
    std::function<void()> onShownChanged;

    class Object;
    class Link;

private:
    std::unique_ptr<Link> link_;
};

} // namespace platform::qt
