// The notification area of a test's Plasma session, where Plasma's own shell is not run: the
// status notifier watcher on the session bus, with a host registered, so an application's tray
// icon registers with it as it does in Plasma's panel. Each item registered is printed as
// "tray-item <service> <path>" (flushed at once); the test clicks an icon as the panel does, by
// calling the item's Activate with the place clicked. Runs until it is ended.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

#include <cstdio>

namespace {

constexpr const char* watcherService = "org.kde.StatusNotifierWatcher";
constexpr const char* watcherPath = "/StatusNotifierWatcher";

class Watcher final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    QStringList items() const { return items_; }
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public Q_SLOTS:
    // `service` is a bus name (the item's object at /StatusNotifierItem) or an object path on the
    // caller's own connection.
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message) {
        QString name = service, path = QStringLiteral("/StatusNotifierItem");
        if (service.startsWith(QLatin1Char('/'))) {
            name = message.service();
            path = service;
        }
        const QString item = name + path;
        if (!items_.contains(item)) items_.append(item);
        std::printf("tray-item %s %s\n", qPrintable(name), qPrintable(path));
        std::fflush(stdout);
        Q_EMIT StatusNotifierItemRegistered(item);
    }
    void RegisterStatusNotifierHost(const QString&) {}

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& item);
    void StatusNotifierItemUnregistered(const QString& item);
    void StatusNotifierHostRegistered();

private:
    QStringList items_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Watcher watcher;
    if (!bus.registerObject(QString::fromLatin1(watcherPath), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals | QDBusConnection::ExportAllProperties) ||
        !bus.registerService(QString::fromLatin1(watcherService))) {
        std::fprintf(stderr, "the status notifier watcher cannot be registered: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("tray-host ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "TrayHostTool.moc"
