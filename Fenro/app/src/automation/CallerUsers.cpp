/*
 * Asks the message bus which Unix user is behind a sender's bus name and hands the uid, or nothing
 * on failure, to a callback. BusUsers makes the call without blocking; HeldUsers wraps another
 * source, logs its answer and passes it on after a delay. ofBus and held return either one as a
 * plain CallerUsers. The callback runs later from the event loop, so ask returns before the uid is
 * known.
 */
#include "fenro/app/automation/CallerUsers.h"

#include "platform/qt/QtText.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QTimer>

namespace fenro {

namespace {

class BusUsers final : public CallerUsers {
public:
    void ask(const QDBusConnection& connection, const QString& sender, Answer answer) override {
        QDBusMessage question = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                               QStringLiteral("org.freedesktop.DBus"),
                                                               QStringLiteral("GetConnectionUnixUser"));
        question << sender;
        // The watcher goes with this object, and its answer with it.
        auto* watcher = new QDBusPendingCallWatcher(connection.asyncCall(question), &owner_);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, answer = std::move(answer)] {
            const QDBusPendingReply<uint> reply = *watcher;
            // The watcher is still emitting its signal here, so its deletion waits for the event
            // loop. An error reply, or one that does not carry a uint, is not valid and becomes
            // nullopt.
            watcher->deleteLater();
            answer(reply.isValid() ? std::optional<unsigned>(reply.value()) : std::nullopt);
        });
    }

private:
    QObject owner_;
};

class HeldUsers final : public CallerUsers {
public:
    HeldUsers(std::unique_ptr<CallerUsers> users, int ms, std::function<void(const std::string&)> log)
        : users_(std::move(users)), ms_(ms), log_(std::move(log)) {}

    void ask(const QDBusConnection& connection, const QString& sender, Answer answer) override {
        users_->ask(connection, sender, [this, sender, answer = std::move(answer)](std::optional<unsigned> uid) {
            log_("test hook: the user of caller " + platform::qt::stdstr(sender) + " held " + std::to_string(ms_) + " ms");
            // The delay starts when the wrapped source has answered, so it adds to the time of the
            // lookup. With owner_ as context, destroying this object drops timers still running.
            QTimer::singleShot(ms_, &owner_, [answer, uid] { answer(uid); });
        });
    }

private:
    std::unique_ptr<CallerUsers> users_;
    int ms_;
    std::function<void(const std::string&)> log_;
    QObject owner_;
};

} // namespace

std::unique_ptr<CallerUsers> CallerUsers::ofBus() { return std::make_unique<BusUsers>(); }

std::unique_ptr<CallerUsers> CallerUsers::held(std::unique_ptr<CallerUsers> users, int ms, std::function<void(const std::string&)> log) {
    return std::make_unique<HeldUsers>(std::move(users), ms, std::move(log));
}

} // namespace fenro
