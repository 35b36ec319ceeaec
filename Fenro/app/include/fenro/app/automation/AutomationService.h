#pragma once

#include "fenro/app/automation/AutomationRow.h"
#include "fenro/controller/automation/FenroActions.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QTimer;

namespace fenro {

class FenroModel;

// The automation actions and their queries on the session bus: name "app.fenro.Fenro", object
// "/app/fenro/Fenro", interface "app.fenro.Fenro.Actions". It answers only callers whose user id,
// as the bus reports it, is this process's; others get AccessDenied. Arguments are names to look
// up, never paths or commands; an unknown choice gives InvalidArgs. Each action ends with an
// "app.fenro.Fenro.Error." error when what it names is missing or the controller refused it.
// Main thread only.
class AutomationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.fenro.Fenro.Actions")

public:
    static constexpr const char* serviceName = "app.fenro.Fenro";
    static constexpr const char* objectPath = "/app/fenro/Fenro";
    static constexpr const char* interfaceName = "app.fenro.Fenro.Actions";

    // `model` must outlive this. `ownUid`: the user whose calls are answered.
    AutomationService(FenroModel& model, QDBusConnection connection, unsigned ownUid, QObject* parent = nullptr);
    ~AutomationService() override;

    // Puts the object and the name on the bus; false with the bus's reason when either is taken
    // or the bus is not there.
    bool publish(QString* why = nullptr);
    // Keeps the service on the session bus: every `everyMs` it looks at its connection and, once
    // the bus went away (its daemon ended or restarted), logs it, takes a new connection from
    // `connect` and publishes there as soon as one is up. Checking costs no call on the bus.
    void keepOnBus(std::function<QDBusConnection()> connect, int everyMs);
    // Whether the object and the name are on the bus now.
    bool published() const { return published_; }

    // The bus error name of an action's error.
    static QString errorName(const FenroIntentError& error);

public Q_SLOTS:
    void MoveWindow(const QString& layout, const QString& window);
    void RestoreWindow();
    void TileWindows(const QString& layout);
    void SetSideApp(const QString& side);
    void IgnoreApp(bool ignore);
    void ShowShortcuts();
    void RunWorkspace(const QString& workspace);
    void ShelfAction(const QString& action);
    void FocusColumn(int column);
    fenro::AutomationRows Layouts(const QString& which, const QStringList& ids);
    fenro::AutomationRows Workspaces(const QString& which, const QStringList& ids);
    fenro::AutomationRows ShelfActions(const QString& which, const QStringList& ids);

private:
    // Whether the caller may be answered; a refusal is logged and sent.
    bool callerAllowed(const char* method);
    void finish(const char* method, const FenroActions::Result& result);
    void invalid(const QString& what, const QString& text);
    // "all", "suggested" or "ids"; none (and InvalidArgs sent) for any other.
    std::optional<int> which(const QString& text);

    FenroModel& model_;
    QDBusConnection connection_;
    unsigned ownUid_;
    // The user of each caller asked of the bus, by the connection the call came on and the
    // caller's unique name (a bus never gives one to another connection): a caller's later calls
    // wait on the bus for nothing. Dropped whole when it grows past `callersKept`, and on joining
    // a bus.
    std::map<QString, unsigned> callerUids_;
    static constexpr std::size_t callersKept = 64;
    bool published_ = false;
    std::function<QDBusConnection()> connect_;
    QTimer* busCheck_ = nullptr;
    // The reason the last try to join a new bus failed, logged once.
    QString rejoinWhy_;
};

} // namespace fenro
