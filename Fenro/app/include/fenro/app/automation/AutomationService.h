#pragma once

#include "fenro/app/automation/AutomationBus.h"
#include "fenro/app/automation/AutomationRow.h"
#include "fenro/app/automation/CallerUsers.h"
#include "fenro/controller/automation/FenroActions.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QTimer;

namespace fenro {

class FenroModel;

// The automation actions and their queries on the session bus: name "app.fenro.Fenro", object
// "/app/fenro/Fenro", interface "app.fenro.Fenro.Actions". It answers only callers whose user id,
// as the bus reports it, is this process's; others get AccessDenied. Arguments are names to look
// up, never paths or commands; an unknown choice gives InvalidArgs. Each action ends with an
// "app.fenro.Fenro.Error." error when what it names is missing, the controller refused it (Refused,
// with the words of the note the user sees) or the window manager did not answer its writes in
// their bound (NoAnswer). An action that places windows answers once they are placed, refused or
// unanswered, never when the work is merely handed on. Every method answers on its own: a
// caller's user is asked of the bus without waiting, the first call of a caller (and any it makes
// meanwhile, in their order) runs once the bus has told it, and a caller the bus says nothing
// about within `askLimit` is denied. Main thread only.
class AutomationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.fenro.Fenro.Actions")

public:
    // How long a caller's first calls wait for the bus to say who it is before they are denied.
    static constexpr std::chrono::milliseconds askLimit{25'000};

    // `model` must outlive this. `ownUid`: the user whose calls are answered. `users` tells who a
    // caller is (the bus's own answer when none is given).
    AutomationService(FenroModel& model, QDBusConnection connection, unsigned ownUid, std::unique_ptr<CallerUsers> users = nullptr,
                      QObject* parent = nullptr);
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

    // How long a caller waits for the bus to say who it is (`askLimit` unless told).
    void setAskLimit(std::chrono::milliseconds limit) { askLimit_ = limit; }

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
    // One call of a method: its work, and where its answer goes.
    struct Call {
        const char* method;
        // The method's own work: it fails the call, sets `rows`, leaves the plain answer, or takes
        // where its result goes once it comes (`later`).
        std::function<void(Call&)> work;
        // The call as the bus brought it, and its connection; none for a call made in the program.
        std::optional<QDBusMessage> message;
        std::optional<QDBusConnection> bus;
        bool answered = false;
        // The work answers later itself (`later`).
        bool deferred = false;
        // A query's answer.
        std::optional<AutomationRows> rows;
    };
    // A caller whose user the bus has not told yet, and its calls in the order they came.
    struct Waiting {
        QString sender;
        std::uint64_t ask = 0;
        QTimer* limit = nullptr;
        std::deque<Call> calls;
    };

    // Takes a call of `method`: runs it at once when called in the program or by a caller whose
    // user is known, else keeps it until the bus tells. A query's rows when it ran at once in
    // the program.
    AutomationRows serve(const char* method, std::function<void(Call&)> work);
    // Runs a call of a caller that may, or may not, be answered; a refusal is logged and sent.
    void run(Call& call, bool allowed);
    // The bus's answer to ask number `ask` about `caller`, or its absence at the time limit.
    void told(const QString& caller, std::uint64_t ask, std::optional<unsigned> uid, bool timedOut);
    void fail(Call& call, const QString& name, const QString& text);
    // The plain answer, unless the call was answered already.
    void answer(Call& call);
    void finish(Call& call, const FenroActions::Result& result);
    // Where an action's work sends its result when it comes later: the call is answered then.
    FenroActions::Reply later(Call& call);
    void invalid(Call& call, const QString& what, const QString& text);
    // "all", "suggested" or "ids"; none (and InvalidArgs sent) for any other.
    std::optional<int> which(Call& call, const QString& text);
    // Drops the callers still waiting (their bus is gone): their answers, when they come, are
    // taken for no one.
    void dropWaiting();

    FenroModel& model_;
    QDBusConnection connection_;
    unsigned ownUid_;
    // The user of each caller asked of the bus, by the connection the call came on and the
    // caller's unique name (a bus never gives one to another connection): a caller's later calls
    // are answered at once. Dropped whole when it grows past `callersKept`, and on joining a bus.
    std::map<QString, unsigned> callerUids_;
    // The callers being asked about, by the same key.
    std::map<QString, Waiting> waiting_;
    std::uint64_t asks_ = 0;
    std::unique_ptr<CallerUsers> users_;
    std::chrono::milliseconds askLimit_ = askLimit;
    static constexpr std::size_t callersKept = 64;
    bool published_ = false;
    std::function<QDBusConnection()> connect_;
    QTimer* busCheck_ = nullptr;
    // The reason the last try to join a new bus failed, logged once.
    QString rejoinWhy_;
};

} // namespace fenro
