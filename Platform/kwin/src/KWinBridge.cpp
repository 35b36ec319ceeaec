#include "platform/kwin/KWinBridge.h"
#include "platform/qt/QtText.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <utility>

namespace platform::kwin {

using platform::qt::qstr;
using platform::qt::stdstr;

namespace {

const QString kwinService = QStringLiteral("org.kde.KWin");

} // namespace

// The service the script calls: an object on Fenro's connection.
class KWinService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.fenro.Fenro.KWin")

public:
    explicit KWinService(KWinBridge::Impl& bridge) : bridge_(bridge) {}

public Q_SLOTS:
    Q_SCRIPTABLE void tell(const QString& kind, const QString& json);
    Q_SCRIPTABLE QString next(const QString& done);

private:
    bool fromKWin();
    KWinBridge::Impl& bridge_;
};

struct KWinBridge::Impl {
    QDBusConnection bus;
    std::filesystem::path folder;
    Events events;
    KWinService service{*this};
    QObject context; // the calls' watchers go with the bridge
    QString kwinOwner;
    std::optional<KWinScript::Api> api;
    std::string version;
    bool registered = false;
    bool loaded = false;
    std::uint64_t lastNumber = 0;
    std::deque<QJsonObject> waiting;
    std::optional<QDBusMessage> held;
    QTimer heldTimer;
    // The end of the turn of the main loop that made a request: the answer then carries every
    // request of the turn (a command's frame, the outline's placement, the window brought
    // forward), so the script carries them out in one turn of KWin's loop.
    QTimer turnEnd;
    // Whether the script has called since it was run; a while without a call starts it again.
    bool heard = false;
    QTimer runTimer;
    bool refusedSaid = false;
    // A test's hold of the answers carrying a request of `holdOp` (see holdAnswers); whether the
    // hold under way has passed.
    QString holdOp;
    QTimer holdTimer;
    bool holdPassed = false;

    Impl(QDBusConnection b, std::filesystem::path f, Events e) : bus(std::move(b)), folder(std::move(f)), events(std::move(e)) {
        heldTimer.setSingleShot(true);
        QObject::connect(&heldTimer, &QTimer::timeout, &context, [this] { answer(); });
        turnEnd.setSingleShot(true);
        turnEnd.setInterval(0);
        QObject::connect(&turnEnd, &QTimer::timeout, &context, [this] { answer(); });
        runTimer.setSingleShot(true);
        QObject::connect(&runTimer, &QTimer::timeout, &context, [this] { startAll(); });
        holdTimer.setSingleShot(true);
        QObject::connect(&holdTimer, &QTimer::timeout, &context, [this] {
            holdPassed = true;
            answer();
        });
    }

    void log(const std::string& line) {
        if (events.log) events.log(line);
    }
    void fail(const std::string& why) {
        if (events.started) events.started(false, why);
    }

    // Calls KWin (or the bus) and hands the reply to `then` on the main thread.
    void call(const QString& service, const QString& path, const QString& interface, const QString& method,
              const QList<QVariant>& arguments, std::function<void(const QDBusMessage&)> then) {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, 10000), &context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context, [watcher, then = std::move(then)] {
            watcher->deleteLater();
            then(watcher->reply());
        });
    }

    static std::string errorOf(const QDBusMessage& reply) {
        return stdstr(reply.errorName() + QStringLiteral(": ") + reply.errorMessage());
    }

    void start() {
        if (!bus.isConnected()) return fail("no session bus");
        call(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
             QStringLiteral("GetNameOwner"), {kwinService}, [this](const QDBusMessage& reply) {
                 if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                     return fail("KWin is not on the session bus (" + errorOf(reply) + ")");
                 kwinOwner = reply.arguments().constFirst().toString();
                 askVersion();
             });
    }

    void askVersion() {
        call(kwinService, QStringLiteral("/KWin"), QStringLiteral("org.kde.KWin"), QStringLiteral("supportInformation"), {},
             [this](const QDBusMessage& reply) {
                 if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                     return fail("KWin did not tell its version (" + errorOf(reply) + ")");
                 const std::string info = stdstr(reply.arguments().constFirst().toString());
                 version = KWinScript::versionIn(info);
                 api = KWinScript::apiFor(info);
                 if (!api)
                     return fail("KWin " + (version.empty() ? std::string("of an unnamed version") : version) +
                                 " has no script interface Fenro knows (it knows KWin 5.27 and 6)");
                 writeAndLoad();
             });
    }

    void writeAndLoad() {
        if (!registered) {
            registered = bus.registerObject(QString::fromLatin1(KWinBridge::objectPath), &service, QDBusConnection::ExportScriptableSlots);
            if (!registered) return fail("the bridge's object cannot be registered on the session bus");
        }
        const KWinScript::Endpoint endpoint{stdstr(bus.baseService()), KWinBridge::objectPath, KWinBridge::interfaceName};
        const std::filesystem::path file = folder / (std::string(KWinScript::name) + ".js");
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        QFile out(qstr(file.string()));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail("cannot write " + file.string() + ": " + stdstr(out.errorString()));
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const std::string text = KWinScript::text(*api, endpoint);
        if (out.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !out.flush())
            return fail("cannot write " + file.string() + ": " + stdstr(out.errorString()));
        out.close();
        // A script of an earlier run (one that crashed) goes first: one is loaded under the name.
        call(kwinService, QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"), QStringLiteral("unloadScript"),
             {QString::fromLatin1(KWinScript::name)}, [this, file](const QDBusMessage& unloaded) {
                 if (unloaded.type() == QDBusMessage::ReplyMessage && !unloaded.arguments().isEmpty() && unloaded.arguments().constFirst().toBool())
                     log("kwin: unloaded the script an earlier run left loaded");
                 load(file);
             });
    }

    void load(const std::filesystem::path& file) {
        call(kwinService, QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"), QStringLiteral("loadScript"),
             {qstr(file.string()), QString::fromLatin1(KWinScript::name)}, [this](const QDBusMessage& reply) {
                 if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                     return fail("KWin did not load the script (" + errorOf(reply) + ")");
                 const int number = reply.arguments().constFirst().toInt();
                 if (number < 0) return fail("KWin refused the script (is one of that name loaded?)");
                 loaded = true;
                 call(kwinService, qstr(KWinScript::scriptPath(*api, number)), QStringLiteral("org.kde.kwin.Script"),
                      QStringLiteral("run"), {}, [this](const QDBusMessage& ran) {
                          if (ran.type() != QDBusMessage::ReplyMessage) return fail("KWin did not run the script (" + errorOf(ran) + ")");
                          if (!heard) runTimer.start(KWinBridge::runBoundMs);
                          if (events.started) events.started(true, {});
                      });
             });
    }

    // KWin 5.27 numbers a script by how many it holds, so a script loaded by another program
    // after one of it was unloaded can hold the number given to ours, and the run above went to
    // that one: KWin's `start` runs every loaded script that is not running, ours among them.
    void startAll() {
        if (heard) return;
        log("kwin: the script did not call after it was run (another script holds its number); starting KWin's loaded scripts");
        call(kwinService, QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"), QStringLiteral("start"), {},
             [this](const QDBusMessage& started) {
                 if (started.type() != QDBusMessage::ReplyMessage) log("kwin: KWin did not start its scripts (" + errorOf(started) + ")");
             });
    }

    // Answers the script's open question with the requests waiting (none when there are none);
    // `now` past a test's hold.
    void answer(bool now = false) {
        if (!held) return;
        if (!now && holding()) return;
        holdPassed = false;
        heldTimer.stop();
        turnEnd.stop();
        QJsonArray list;
        while (!waiting.empty()) {
            list.append(waiting.front());
            waiting.pop_front();
        }
        bus.send(held->createReply(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))));
        held.reset();
    }

    // Whether the answer waits for a test's hold, which starts now if it is due.
    bool holding() {
        if (holdOp.isEmpty() || holdPassed) return false;
        if (holdTimer.isActive()) return true;
        const bool due = std::any_of(waiting.begin(), waiting.end(),
                                     [this](const QJsonObject& r) { return r.value(QStringLiteral("op")).toString() == holdOp; });
        if (due) holdTimer.start();
        return due;
    }

    void refuse(const QDBusMessage& message) {
        if (!refusedSaid) log("kwin: refused a call of " + stdstr(message.service()) + ": only KWin's script may call the bridge");
        refusedSaid = true;
    }
};

bool KWinService::fromKWin() {
    if (!bridge_.kwinOwner.isEmpty() && message().service() == bridge_.kwinOwner) {
        bridge_.heard = true;
        bridge_.runTimer.stop();
        return true;
    }
    bridge_.refuse(message());
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("only KWin's script may call this"));
    return false;
}

void KWinService::tell(const QString& kind, const QString& json) {
    if (!fromKWin()) return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        bridge_.log("kwin: an unreadable report of the script (" + stdstr(kind) + "): " + stdstr(error.errorString()));
        return;
    }
    const QJsonValue value = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    if (bridge_.events.told) bridge_.events.told(stdstr(kind), value);
    // What the report asked for (a shortcut's frame) goes back at once, not a pass of the loop later.
    if (!bridge_.waiting.empty()) bridge_.answer();
}

QString KWinService::next(const QString& done) {
    if (!fromKWin()) return {};
    bool ok = false;
    const qulonglong number = done.toULongLong(&ok);
    if (ok && bridge_.events.done) bridge_.events.done(number);
    // One question is open at a time: an earlier one is answered now.
    bridge_.answer(true);
    setDelayedReply(true);
    bridge_.held = message();
    if (!bridge_.waiting.empty()) bridge_.answer();
    else bridge_.heldTimer.start(KWinBridge::heldAnswerMs);
    return {};
}

KWinBridge::KWinBridge(QDBusConnection bus, std::filesystem::path folder, Events events)
    : impl_(std::make_unique<Impl>(std::move(bus), std::move(folder), std::move(events))) {}

KWinBridge::~KWinBridge() {
    if (impl_->held) impl_->answer(true);
    if (impl_->registered) impl_->bus.unregisterObject(QString::fromLatin1(objectPath));
    if (impl_->loaded) {
        // At quit: the one call that waits, bounded, so the script is gone before the program.
        QDBusMessage unload = QDBusMessage::createMethodCall(kwinService, QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"),
                                                             QStringLiteral("unloadScript"));
        unload.setArguments({QString::fromLatin1(KWinScript::name)});
        impl_->bus.call(unload, QDBus::Block, 2000);
    }
}

void KWinBridge::start() { impl_->start(); }

std::uint64_t KWinBridge::request(QJsonObject request) {
    const std::uint64_t number = ++impl_->lastNumber;
    request.insert(QStringLiteral("seq"), static_cast<double>(number));
    // A frame replaces the window's frame still waiting: the script sets a whole frame at once,
    // so only the last one asked matters.
    const QString frame = QStringLiteral("frame");
    if (request.value(QStringLiteral("op")).toString() == frame) {
        const QJsonValue id = request.value(QStringLiteral("id"));
        auto& waiting = impl_->waiting;
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                     [&](const QJsonObject& r) {
                                         return r.value(QStringLiteral("op")).toString() == frame && r.value(QStringLiteral("id")) == id;
                                     }),
                      waiting.end());
    }
    impl_->waiting.push_back(std::move(request));
    if (impl_->held && !impl_->turnEnd.isActive()) impl_->turnEnd.start();
    return number;
}

void KWinBridge::answerNow() {
    if (!impl_->waiting.empty()) impl_->answer();
}

void KWinBridge::holdAnswers(const std::string& op, int ms) {
    impl_->holdOp = ms > 0 ? qstr(op) : QString();
    impl_->holdTimer.setInterval(std::max(ms, 0));
}

std::optional<KWinScript::Api> KWinBridge::api() const { return impl_->api; }
std::string KWinBridge::kwinVersion() const { return impl_->version; }

} // namespace platform::kwin

#include "KWinBridge.moc"
