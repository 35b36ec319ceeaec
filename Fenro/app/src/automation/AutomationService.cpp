#include "fenro/app/automation/AutomationService.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/controller/automation/LayoutQuery.h"
#include "fenro/controller/automation/ShelfActionQuery.h"
#include "fenro/controller/automation/WorkspaceQuery.h"
#include "wendrix/basics/Log.h"
#include "platform/StallWatch.h"
#include "platform/qt/QtText.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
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
        out.push_back({qstr(e.id), qstr(e.title),
                       qstr(e.subtitle.value_or(""))});
    }
    return out;
}

std::string echo(const QString& text) { return wendrix::Log::escaped(stdstr(text)); }

} // namespace

AutomationService::AutomationService(FenroModel& model, QDBusConnection connection, unsigned ownUid, QObject* parent)
    : QObject(parent), model_(model), connection_(std::move(connection)), ownUid_(ownUid) {
    AutomationRow::registerTypes();
}

AutomationService::~AutomationService() {
    if (!published_) return;
    connection_.unregisterObject(QString::fromLatin1(objectPath));
    connection_.unregisterService(QString::fromLatin1(serviceName));
}

bool AutomationService::publish(QString* why) {
    if (!connection_.isConnected()) {
        if (why) *why = connection_.lastError().message();
        return false;
    }
    if (!connection_.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportAllSlots)) {
        if (why) *why = QStringLiteral("the object path is taken");
        return false;
    }
    if (!connection_.registerService(QString::fromLatin1(serviceName))) {
        if (why) *why = connection_.lastError().message();
        connection_.unregisterObject(QString::fromLatin1(objectPath));
        return false;
    }
    published_ = true;
    callerUids_.clear(); // a new bus gives its names anew
    model_.log("automation on the session bus as " + std::string(serviceName));
    return true;
}

void AutomationService::keepOnBus(std::function<QDBusConnection()> connect, int everyMs) {
    connect_ = std::move(connect);
    if (!busCheck_) {
        busCheck_ = new QTimer(this);
        QObject::connect(busCheck_, &QTimer::timeout, this, [this] {
            if (published_ && connection_.isConnected()) return;
            if (published_) {
                published_ = false;
                model_.log("automation: the session bus went away; joining the next one");
            }
            if (!connection_.isConnected()) connection_ = connect_();
            QString why;
            if (!connection_.isConnected()) {
                why = QStringLiteral("no connection: ") + connection_.lastError().message();
            } else if (publish(&why)) {
                rejoinWhy_.clear();
                return;
            }
            if (why != rejoinWhy_) model_.log("automation not on the session bus yet: " + stdstr(why));
            rejoinWhy_ = why;
        });
    }
    busCheck_->start(everyMs);
}

QString AutomationService::errorName(const FenroIntentError& error) {
    switch (error.kind) {
    case FenroIntentError::Case::notReady: return QStringLiteral("app.fenro.Fenro.Error.NotReady");
    case FenroIntentError::Case::noLayout: return QStringLiteral("app.fenro.Fenro.Error.NoLayout");
    case FenroIntentError::Case::noWorkspace: return QStringLiteral("app.fenro.Fenro.Error.NoWorkspace");
    case FenroIntentError::Case::refused: break;
    }
    return QStringLiteral("app.fenro.Fenro.Error.Refused");
}

bool AutomationService::callerAllowed(const char* method) {
    if (!calledFromDBus()) return true;
    const QString sender = message().service();
    // Unique on its bus alone: named with the connection it came on.
    const QString caller = connection().name() + QLatin1Char('\n') + sender;
    std::optional<unsigned> uid;
    if (const auto known = callerUids_.find(caller); known != callerUids_.end()) {
        uid = known->second;
    } else {
        platform::StallWatch::Doing doing("the caller's user, asked of the bus");
        const auto* bus = connection().interface();
        const QDBusReply<uint> asked = bus ? bus->serviceUid(sender) : QDBusReply<uint>();
        if (asked.isValid()) {
            if (callerUids_.size() >= callersKept) callerUids_.clear();
            uid = callerUids_[caller] = asked.value();
        }
    }
    if (uid && *uid == ownUid_) {
        model_.log(std::string("automation ") + method);
        // A caller may read the settings file next: a change still settling is written first.
        model_.saveNow();
        return true;
    }
    model_.log(std::string("automation refused: ") + method + " from " + echo(sender) + ", not a caller of this user");
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only the user running Fenro may use its automation."));
    return false;
}

void AutomationService::finish(const char* method, const FenroActions::Result& result) {
    if (!result) return;
    model_.log(std::string("automation ") + method + " failed: " + result->text());
    if (calledFromDBus()) sendErrorReply(errorName(*result), qstr(result->text()));
}

void AutomationService::invalid(const QString& what, const QString& text) {
    model_.log("automation: no " + stdstr(what) + " named " + echo(text));
    if (calledFromDBus()) sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No %1 named \"%2\".").arg(what, text));
}

std::optional<int> AutomationService::which(const QString& text) {
    if (text == QLatin1String("all")) return allEntities;
    if (text == QLatin1String("suggested")) return suggested;
    if (text == QLatin1String("ids")) return ids;
    invalid(QStringLiteral("choice"), text);
    return std::nullopt;
}

void AutomationService::MoveWindow(const QString& layout, const QString& window) {
    platform::StallWatch::Doing doing("bus MoveWindow");
    if (!callerAllowed("MoveWindow")) return;
    const auto choice = WindowChoice::fromRaw(stdstr(window));
    if (!choice) return invalid(QStringLiteral("window"), window);
    finish("MoveWindow", FenroActions(&model_).moveWindow(stdstr(layout), *choice));
}

void AutomationService::RestoreWindow() {
    platform::StallWatch::Doing doing("bus RestoreWindow");
    if (!callerAllowed("RestoreWindow")) return;
    finish("RestoreWindow", FenroActions(&model_).restoreWindow());
}

void AutomationService::TileWindows(const QString& layout) {
    platform::StallWatch::Doing doing("bus TileWindows");
    if (!callerAllowed("TileWindows")) return;
    const auto choice = TileLayout::fromRaw(stdstr(layout));
    if (!choice) return invalid(QStringLiteral("tile layout"), layout);
    finish("TileWindows", FenroActions(&model_).tileWindows(*choice));
}

void AutomationService::SetSideApp(const QString& side) {
    platform::StallWatch::Doing doing("bus SetSideApp");
    if (!callerAllowed("SetSideApp")) return;
    const auto choice = SideChoice::fromRaw(stdstr(side));
    if (!choice) return invalid(QStringLiteral("side"), side);
    finish("SetSideApp", FenroActions(&model_).setSideApp(*choice));
}

void AutomationService::IgnoreApp(bool ignore) {
    platform::StallWatch::Doing doing("bus IgnoreApp");
    if (!callerAllowed("IgnoreApp")) return;
    finish("IgnoreApp", FenroActions(&model_).ignoreApp(ignore));
}

void AutomationService::ShowShortcuts() {
    platform::StallWatch::Doing doing("bus ShowShortcuts");
    if (!callerAllowed("ShowShortcuts")) return;
    finish("ShowShortcuts", FenroActions(&model_).showShortcuts());
}

void AutomationService::RunWorkspace(const QString& workspace) {
    platform::StallWatch::Doing doing("bus RunWorkspace");
    if (!callerAllowed("RunWorkspace")) return;
    finish("RunWorkspace", FenroActions(&model_).runWorkspace(stdstr(workspace)));
}

void AutomationService::ShelfAction(const QString& action) {
    platform::StallWatch::Doing doing("bus ShelfAction");
    if (!callerAllowed("ShelfAction")) return;
    finish("ShelfAction", FenroActions(&model_).shelfAction(stdstr(action)));
}

void AutomationService::FocusColumn(int column) {
    platform::StallWatch::Doing doing("bus FocusColumn");
    if (!callerAllowed("FocusColumn")) return;
    finish("FocusColumn", FenroActions(&model_).focusColumn(column));
}

AutomationRows AutomationService::Layouts(const QString& whichText, const QStringList& idList) {
    platform::StallWatch::Doing doing("bus Layouts");
    if (!callerAllowed("Layouts")) return {};
    const auto w = which(whichText);
    if (!w) return {};
    if (*w == allEntities) return rows(LayoutQuery::all(&model_));
    if (*w == suggested) return rows(LayoutQuery::suggested(&model_));
    return rows(LayoutQuery::forIds(&model_, strings(idList)));
}

AutomationRows AutomationService::Workspaces(const QString& whichText, const QStringList& idList) {
    platform::StallWatch::Doing doing("bus Workspaces");
    if (!callerAllowed("Workspaces")) return {};
    const auto w = which(whichText);
    if (!w) return {};
    if (*w == ids) return rows(WorkspaceQuery::forIds(&model_, strings(idList)));
    return rows(*w == allEntities ? WorkspaceQuery::all(&model_) : WorkspaceQuery::suggested(&model_));
}

AutomationRows AutomationService::ShelfActions(const QString& whichText, const QStringList& idList) {
    platform::StallWatch::Doing doing("bus ShelfActions");
    if (!callerAllowed("ShelfActions")) return {};
    const auto w = which(whichText);
    if (!w) return {};
    if (*w == allEntities) return rows(ShelfActionQuery::all());
    if (*w == suggested) return rows(ShelfActionQuery::suggested());
    return rows(ShelfActionQuery::forIds(strings(idList)));
}

} // namespace fenro
