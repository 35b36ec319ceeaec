/*
 * Offers actions and queries as D-Bus slots, for callers of one user only. Each slot passes its
 * work to serve(), which takes over the reply and looks up the caller's user: a known caller runs
 * at once, an unknown one waits in waiting_ until told() has the bus's answer or the limit passes.
 * run() then refuses or does the work, and answer() or fail() sends at most one reply. Results
 * that come later travel through later(). keepOnBus() publishes again when the bus was lost.
 */
#include "fenro/app/automation/AutomationService.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/controller/automation/LayoutQuery.h"
#include "fenro/controller/automation/ShelfActionQuery.h"
#include "fenro/controller/automation/WorkspaceQuery.h"
#include "wendrix/basics/Log.h"
#include "platform/StallWatch.h"
#include "platform/qt/QtText.h"

#include <QDBusMessage>
#include <QPointer>
#include <QTimer>

namespace fenro {

using platform::qt::qstr;
using platform::qt::stdstr;

namespace {

enum Which { allEntities, suggested, ids };

std::vector<std::string> strings(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    for (const QString& s : list) out.push_back(stdstr(s));
    return out;
}

AutomationRows rows(const std::vector<AutomationEntity>& entities) {
    AutomationRows out;
    for (const auto& e : entities) {
        // A D-Bus structure has no optional members, so a missing subtitle is sent as an empty
        // string.
        out.push_back({qstr(e.id), qstr(e.title),
                       qstr(e.subtitle.value_or(""))});
    }
    return out;
}

// For text that came from a caller and goes into the log.
std::string echo(const QString& text) { return wendrix::Log::escaped(stdstr(text)); }

} // namespace

AutomationService::AutomationService(FenroModel& model, QDBusConnection connection, unsigned ownUid, std::unique_ptr<CallerUsers> users,
                                     QObject* parent)
    : QObject(parent), model_(model), connection_(std::move(connection)), ownUid_(ownUid),
      users_(users ? std::move(users) : CallerUsers::ofBus()) {
    // Done before publish() can export the slots, whose row lists Qt could not send otherwise.
    AutomationRow::registerTypes();
}

AutomationService::~AutomationService() {
    // Also false after keepOnBus has noticed a lost bus, where there is nothing to give back.
    if (!published_) return;
    connection_.unregisterObject(QString::fromLatin1(AutomationBus::objectPath));
    connection_.unregisterService(QString::fromLatin1(AutomationBus::serviceName));
}

// On failure nothing stays registered, so the call can be repeated; why may be null.
bool AutomationService::publish(QString* why) {
    if (!connection_.isConnected()) {
        if (why) *why = connection_.lastError().message();
        return false;
    }
    // The object comes before the name: a caller that sees the name appear finds the object there.
    if (!connection_.registerObject(QString::fromLatin1(AutomationBus::objectPath), this, QDBusConnection::ExportAllSlots)) {
        if (why) *why = QStringLiteral("the object path is taken");
        return false;
    }
    if (!connection_.registerService(QString::fromLatin1(AutomationBus::serviceName))) {
        if (why) *why = connection_.lastError().message();
        // Without this the next attempt would find the path taken by this very object.
        connection_.unregisterObject(QString::fromLatin1(AutomationBus::objectPath));
        return false;
    }
    published_ = true;
    callerUids_.clear(); // a new bus gives its names anew
    // Those calls came over the old connection; an answer about them finds no entry in told().
    dropWaiting();
    model_.log("automation on the session bus as " + std::string(AutomationBus::serviceName));
    return true;
}

// The first check comes after everyMs, not at once. A second call replaces connect and the
// interval but keeps the timer.
void AutomationService::keepOnBus(std::function<QDBusConnection()> connect, int everyMs) {
    connect_ = std::move(connect);
    if (!busCheck_) {
        busCheck_ = new QTimer(this);
        QObject::connect(busCheck_, &QTimer::timeout, this, [this] {
            // Both are needed: a live connection without the service name still has to be
            // published.
            if (published_ && connection_.isConnected()) return;
            if (published_) {
                // Cleared at the first check after the loss, so the loss is logged once.
                published_ = false;
                model_.log("automation: the session bus went away; joining the next one");
            }
            // A live connection is kept, for example when only the name was taken.
            if (!connection_.isConnected()) connection_ = connect_();
            QString why;
            if (!connection_.isConnected()) {
                why = QStringLiteral("no connection: ") + connection_.lastError().message();
            } else if (publish(&why)) {
                // Forgotten on success, so the next outage logs its reason again even if it is the
                // same.
                rejoinWhy_.clear();
                return;
            }
            // A reason that repeats at each check is logged only the first time.
            if (why != rejoinWhy_) model_.log("automation not on the session bus yet: " + stdstr(why));
            rejoinWhy_ = why;
        });
    }
    busCheck_->start(everyMs);
}


// Returns rows only to a direct call. For a bus call the returned value is not sent, because the
// reply is marked as delayed and goes out from answer() or fail().
AutomationRows AutomationService::serve(const char* method, std::function<void(Call&)> work) {
    Call call{method, std::move(work), std::nullopt, std::nullopt, false, false, std::nullopt};
    // Called from within the process: there is no message to answer and no user to ask for.
    if (!calledFromDBus()) {
        run(call, true);
        return call.rows.value_or(AutomationRows());
    }
    // Message and connection can be read only while the slot runs, so the call takes them along.
    call.message = message();
    call.bus = connection();
    // Answered by `run`, now or once the bus has said who the caller is.
    setDelayedReply(true);
    const QString sender = call.message->service();
    const QDBusConnection bus = *call.bus;
    // Unique on its bus alone: named with the connection it came on.
    const QString caller = bus.name() + QLatin1Char('\n') + sender;
    // Other users are remembered too, so their further calls are refused without asking the bus
    // again.
    if (const auto known = callerUids_.find(caller); known != callerUids_.end()) {
        run(call, known->second == ownUid_);
        return {};
    }
    // Leaves an existing entry as it is. Three quick calls from a new caller make one entry, one
    // question and three queued calls.
    const auto [at, first] = waiting_.try_emplace(caller);
    at->second.calls.push_back(std::move(call));
    if (!first) return {};
    // The caller's first call: its user asked of the bus, the answer awaited no longer than the limit.
    const std::uint64_t ask = ++asks_;
    at->second.sender = sender;
    // Tells this question from a later one about the same caller, whose entry an old answer must
    // not settle.
    at->second.ask = ask;
    at->second.limit = new QTimer(this);
    at->second.limit->setSingleShot(true);
    QObject::connect(at->second.limit, &QTimer::timeout, this, [this, caller, ask] { told(caller, ask, std::nullopt, true); });
    // Started before the question. An answer given inside ask() would erase the entry, so the
    // iterator is not used after that call.
    at->second.limit->start(askLimit_);
    // The answer may come after the service is gone, hence the QPointer.
    users_->ask(bus, sender, [self = QPointer<AutomationService>(this), caller, ask](std::optional<unsigned> uid) {
        if (self) self->told(caller, ask, uid, false);
    });
    return {};
}

// Settles all calls queued for a caller. Answer and time limit both lead here; the first one takes
// the entry and the second finds none.
void AutomationService::told(const QString& caller, std::uint64_t ask, std::optional<unsigned> uid, bool timedOut) {
    const auto at = waiting_.find(caller);
    // Told after the limit, or about a caller of a bus left since: its calls were settled then.
    if (at == waiting_.end() || at->second.ask != ask) return;
    // Taken out before any call runs, since the work may lead back into serve() and change the
    // map.
    Waiting waiting = std::move(at->second);
    waiting_.erase(at);
    waiting.limit->stop();
    // Not deleted directly, as this may be running inside the timer's own signal.
    waiting.limit->deleteLater();
    if (timedOut) {
        model_.log("automation: the bus did not say which user " + echo(waiting.sender) + " is within " +
                   std::to_string(askLimit_.count()) + " ms");
    }
    // A timeout or a failed question is not remembered, so the caller's next call asks again.
    if (uid) {
        // Keeps the map bounded. Emptying it costs each caller one more question, not its access.
        if (callerUids_.size() >= callersKept) callerUids_.clear();
        callerUids_[caller] = *uid;
    }
    // Runs in the order of arrival; an unknown user counts as not allowed.
    for (Call& call : waiting.calls) run(call, uid && *uid == ownUid_);
}

// Sends no reply. A timer that still fires before its deletion finds no entry in told().
void AutomationService::dropWaiting() {
    for (auto& [caller, waiting] : waiting_) waiting.limit->deleteLater();
    waiting_.clear();
}

// Work is reached only by direct calls and by bus calls from the own user. A refusal is logged and
// answered with AccessDenied.
void AutomationService::run(Call& call, bool allowed) {
    const std::string doing = std::string("bus ") + call.method;
    platform::StallWatch::Doing marker(doing);
    if (call.message) {
        if (!allowed) {
            model_.log(std::string("automation refused: ") + call.method + " from " + echo(call.message->service()) +
                       ", not a caller of this user");
            fail(call, QDBusError::errorString(QDBusError::AccessDenied), QStringLiteral("Only the user running Fenro may use its automation."));
            return;
        }
        model_.log(std::string("automation ") + call.method);
        // A caller may read the settings file next: a change still settling is written first.
        model_.saveNow();
    }
    // The work sets rows, sends an error through fail() or invalid(), or takes a callback from
    // later().
    call.work(call);
    // Answering now would report success before the result is known.
    if (call.deferred) return;
    answer(call);
}

// Without rows this sends an empty reply, which means success. After an error it does nothing, as
// fail() has set answered.
void AutomationService::answer(Call& call) {
    if (call.answered || !call.message || !call.message->isReplyRequired()) return;
    call.answered = true;
    call.bus->send(call.rows ? call.message->createReply(QVariant::fromValue(*call.rows)) : call.message->createReply());
}

// Gives the work a callback that sends the reply when the result arrives. The copy leaves out the
// work itself, which is not needed again.
FenroActions::Reply AutomationService::later(Call& call) {
    // Set on the original, so run() stays silent even if the callback fires before the work
    // returns.
    call.deferred = true;
    // The call as it stands, kept until the result comes (the caller's queue entry goes before).
    auto kept = std::make_shared<Call>(Call{call.method, {}, call.message, call.bus, false, false, std::nullopt});
    return [self = QPointer<AutomationService>(this), kept](const FenroActions::Result& result) {
        if (!self) return;
        // A failure is sent here and marks the call answered, which turns the next step into a
        // no-op; a success is sent by that step.
        self->finish(*kept, result);
        self->answer(*kept);
    };
}

void AutomationService::fail(Call& call, const QString& name, const QString& text) {
    // A direct call has no message, so its failure shows only in the log.
    if (call.answered || !call.message) return;
    call.answered = true;
    if (call.message->isReplyRequired()) call.bus->send(call.message->createErrorReply(name, text));
}

// An empty result means success and leaves the call for answer().
void AutomationService::finish(Call& call, const FenroActions::Result& result) {
    if (!result) return;
    model_.log(std::string("automation ") + call.method + " failed: " + wendrix::Log::escaped(result->text()));
    fail(call, AutomationBus::errorName(*result), qstr(result->text()));
}

void AutomationService::invalid(Call& call, const QString& what, const QString& text) {
    model_.log("automation: no " + stdstr(what) + " named " + echo(text));
    // One arg() call for both values: a %1 within the caller's text is not taken for a
    // placeholder.
    fail(call, QDBusError::errorString(QDBusError::InvalidArgs), QStringLiteral("No %1 named \"%2\".").arg(what, text));
}

// On nullopt the error has already been sent, so the slot only has to return.
std::optional<int> AutomationService::which(Call& call, const QString& text) {
    if (text == QLatin1String("all")) return allEntities;
    if (text == QLatin1String("suggested")) return suggested;
    if (text == QLatin1String("ids")) return ids;
    invalid(call, QStringLiteral("choice"), text);
    return std::nullopt;
}

void AutomationService::MoveWindow(const QString& layout, const QString& window) {
    // Arguments are captured by value, because the work may run long after the slot has returned.
    serve("MoveWindow", [this, layout, window](Call& call) {
        const auto choice = WindowChoice::fromRaw(stdstr(window));
        // Checked before later() is called, so a bad word is answered at once and starts no
        // action.
        if (!choice) return invalid(call, QStringLiteral("window"), window);
        FenroActions(&model_).moveWindow(stdstr(layout), *choice, later(call));
    });
}

void AutomationService::RestoreWindow() {
    serve("RestoreWindow", [this](Call& call) { FenroActions(&model_).restoreWindow(later(call)); });
}

void AutomationService::TileWindows(const QString& layout) {
    serve("TileWindows", [this, layout](Call& call) {
        const auto choice = TileLayout::fromRaw(stdstr(layout));
        if (!choice) return invalid(call, QStringLiteral("tile layout"), layout);
        FenroActions(&model_).tileWindows(*choice, later(call));
    });
}

void AutomationService::SetSideApp(const QString& side) {
    serve("SetSideApp", [this, side](Call& call) {
        const auto choice = SideChoice::fromRaw(stdstr(side));
        if (!choice) return invalid(call, QStringLiteral("side"), side);
        FenroActions(&model_).setSideApp(*choice, later(call));
    });
}

void AutomationService::IgnoreApp(bool ignore) {
    serve("IgnoreApp", [this, ignore](Call& call) { FenroActions(&model_).ignoreApp(ignore, later(call)); });
}

void AutomationService::ShowShortcuts() {
    serve("ShowShortcuts", [this](Call& call) { FenroActions(&model_).showShortcuts(later(call)); });
}

void AutomationService::RunWorkspace(const QString& workspace) {
    // The text is passed on as given; an error comes back through the result.
    serve("RunWorkspace", [this, workspace](Call& call) { FenroActions(&model_).runWorkspace(stdstr(workspace), later(call)); });
}

void AutomationService::ShelfAction(const QString& action) {
    serve("ShelfAction", [this, action](Call& call) { FenroActions(&model_).shelfAction(stdstr(action), later(call)); });
}

void AutomationService::FocusColumn(int column) {
    serve("FocusColumn", [this, column](Call& call) { FenroActions(&model_).focusColumn(column, later(call)); });
}

// Queries fill rows directly and never defer, so run() answers them in the same pass. The id list
// counts only for the choice "ids".
AutomationRows AutomationService::Layouts(const QString& whichText, const QStringList& idList) {
    return serve("Layouts", [this, whichText, idList](Call& call) {
        const auto w = which(call, whichText);
        if (!w) return;
        if (*w == allEntities) call.rows = rows(LayoutQuery::all(&model_));
        else if (*w == suggested) call.rows = rows(LayoutQuery::suggested(&model_));
        else call.rows = rows(LayoutQuery::forIds(&model_, strings(idList)));
    });
}

AutomationRows AutomationService::Workspaces(const QString& whichText, const QStringList& idList) {
    return serve("Workspaces", [this, whichText, idList](Call& call) {
        const auto w = which(call, whichText);
        // Rows stay unset here, and the answer() that follows sends nothing after the error.
        if (!w) return;
        if (*w == ids) call.rows = rows(WorkspaceQuery::forIds(&model_, strings(idList)));
        else call.rows = rows(*w == allEntities ? WorkspaceQuery::all(&model_) : WorkspaceQuery::suggested(&model_));
    });
}

AutomationRows AutomationService::ShelfActions(const QString& whichText, const QStringList& idList) {
    return serve("ShelfActions", [this, whichText, idList](Call& call) {
        const auto w = which(call, whichText);
        if (!w) return;
        // Asked without the model, unlike layouts and workspaces.
        if (*w == allEntities) call.rows = rows(ShelfActionQuery::all());
        else if (*w == suggested) call.rows = rows(ShelfActionQuery::suggested());
        else call.rows = rows(ShelfActionQuery::forIds(strings(idList)));
    });
}

} // namespace fenro
