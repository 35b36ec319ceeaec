#include "platform/qt/MainThreadWatch.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QMetaEnum>
#include <QMetaObject>
#include <QObject>

#include <utility>

namespace platform::qt {

namespace {

StallWatch::Shared& shared() { return StallWatch::shared(); }

// Events whose receiver stands for something else's work: a timer, a socket's watch, the
// context of a posted call. Their owner is named beside them.
bool ownedWork(int type) {
    return type == QEvent::Timer || type == QEvent::SockAct || type == QEvent::MetaCall;
}

} // namespace

MainThreadWatch::MainThreadWatch() = default;

MainThreadWatch::~MainThreadWatch() { stop(); }

std::int64_t MainThreadWatch::nowNs() noexcept {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool MainThreadWatch::onMainThread() const noexcept {
    return shared().on.load(std::memory_order_relaxed) &&
           shared().mainThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void MainThreadWatch::start(Log log) {
    if (running()) return;
    log_ = std::move(log);
    context_ = std::make_unique<QObject>();
    depth_ = base_ = 0;
    shared().mainThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    shared().stalled.store(false, std::memory_order_relaxed);
    shared().ended.clear();
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, context_.get(), [this] { blocking(); });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, context_.get(), [this] { awake(); });
    }
    stopping_ = false;
    thread_ = std::thread([this] { watch(); });
    shared().on.store(true, std::memory_order_relaxed);
    // What runs from here until the loop first sleeps is the loop's own work.
    turn(nowNs(), nullptr, nullptr, false);
}

void MainThreadWatch::stop() {
    if (!running()) return;
    shared().on.store(false, std::memory_order_relaxed);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    began_.store(0, std::memory_order_relaxed);
    stretchBegan_ = 0;
    receiver_ = nullptr;
    context_.reset();
    shared().stalled.store(false, std::memory_order_relaxed);
    shared().ended.clear();
}

void MainThreadWatch::enter(QObject* receiver, QEvent* event) noexcept {
    if (!onMainThread()) return;
    if (depth_++ != base_) return;
    turn(nowNs(), receiver, event, false);
}

void MainThreadWatch::leave() noexcept {
    if (!onMainThread()) return;
    --depth_;
    if (depth_ < base_) base_ = depth_;
    if (depth_ != base_) return;
    turn(nowNs(), nullptr, nullptr, false);
}

void MainThreadWatch::awake() noexcept {
    // Work the loop does on waking before it delivers anything.
    if (stretchBegan_ == 0 && depth_ <= base_) turn(nowNs(), nullptr, nullptr, false);
}

void MainThreadWatch::blocking() noexcept {
    // A loop run inside a handler delivers its events one deeper than the handler's own.
    base_ = depth_;
    turn(nowNs(), nullptr, nullptr, true);
}

void MainThreadWatch::turn(std::int64_t now, QObject* receiver, const QEvent* event, bool sleeping) noexcept {
    if (stretchBegan_ != 0) {
        const auto took = std::chrono::nanoseconds(now - stretchBegan_);
        if (StallWatch::stalled(std::chrono::nanoseconds(stretchBegan_), std::chrono::nanoseconds(now))) report(took);
        else if (shared().stalled.load(std::memory_order_relaxed)) {
            // Flagged for a stretch that ended as the watch looked: nothing to name.
            shared().stalled.store(false, std::memory_order_relaxed);
            shared().ended.clear();
        }
    }
    stretchBegan_ = sleeping ? 0 : now;
    began_.store(stretchBegan_, std::memory_order_relaxed);
    receiver_ = receiver;
    receiverClass_ = receiver ? receiver->metaObject() : nullptr;
    eventType_ = event ? static_cast<int>(event->type()) : -1;
}

void MainThreadWatch::report(std::chrono::nanoseconds took) {
    StallWatch::Stretch stretch{took, eventText(), StallWatch::takeNames()};
    shared().stalled.store(false, std::memory_order_relaxed);
    const auto line = StallWatch::line(stretch);
    if (!line || !log_ || !context_) return;
    // Written from the loop, after what stalled it: the log's own work is no part of the stretch.
    QMetaObject::invokeMethod(context_.get(), [log = log_, text = *line] { log(text); }, Qt::QueuedConnection);
}

std::string MainThreadWatch::eventText() const {
    if (eventType_ < 0 || !receiverClass_) return {};
    const char* key = QMetaEnum::fromType<QEvent::Type>().valueToKey(eventType_);
    const std::string type = key ? std::string(key) : "event " + std::to_string(eventType_);
    std::string name, ownerClass, ownerName;
    if (const QObject* receiver = receiver_.data()) {
        name = receiver->objectName().toStdString();
        if (const QObject* owner = receiver->parent(); owner && ownedWork(eventType_)) {
            ownerClass = owner->metaObject()->className();
            ownerName = owner->objectName().toStdString();
        }
    }
    return describe(type, receiverClass_->className(), name, ownerClass, ownerName);
}

std::string MainThreadWatch::describe(std::string_view type, std::string_view receiverClass, std::string_view receiverName,
                                      std::string_view ownerClass, std::string_view ownerName) {
    auto named = [](std::string_view cls, std::string_view name) {
        std::string out(cls);
        if (!name.empty()) out += " \"" + std::string(name) + "\"";
        return out;
    };
    std::string out = std::string(type) + " to " + named(receiverClass, receiverName);
    if (!ownerClass.empty()) out += " of " + named(ownerClass, ownerName);
    return out;
}

void MainThreadWatch::watch() {
    std::int64_t flagged = 0;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(10));
        const std::int64_t began = began_.load(std::memory_order_relaxed);
        if (began == 0 || began == flagged) continue;
        if (StallWatch::stalled(std::chrono::nanoseconds(began), std::chrono::nanoseconds(nowNs()))) {
            flagged = began;
            shared().stalled.store(true, std::memory_order_relaxed);
        }
    }
}

WatchedApplication::WatchedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

WatchedApplication::~WatchedApplication() { watch_.stop(); }

bool WatchedApplication::notify(QObject* receiver, QEvent* event) {
    watch_.enter(receiver, event);
    struct Leave {
        MainThreadWatch& watch;
        ~Leave() { watch.leave(); }
    } leave{watch_};
    return QApplication::notify(receiver, event);
}

} // namespace platform::qt
