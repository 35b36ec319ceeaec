#include "platform/qt/MainThreadWatch.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QEvent>
#include <QMetaEnum>
#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace platform::qt {

namespace {

StallWatch::Shared& shared() { return StallWatch::shared(); }

// Events whose receiver stands for something else's work: a timer, a socket's watch, the
// context of a posted call. Their owner is named beside them.
bool ownedWork(int type) {
    return type == QEvent::Timer || type == QEvent::SockAct || type == QEvent::MetaCall;
}

// A thread's time on a processor and waiting for one, as the kernel counts them in its schedstat
// file ("<on a processor> <waiting> <slices>"); unknown each when it cannot be read.
using Run = StallWatch::Run;

// Read from the file kept open (at its start each time, so no file is opened per reading).
Run readRun(int fd) noexcept {
    Run run;
    if (fd < 0) return run;
    char text[128];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return run;
    text[n] = '\0';
    char* end = nullptr;
    const long long working = std::strtoll(text, &end, 10);
    if (end == text) return run;
    char* rest = end;
    const long long queued = std::strtoll(rest, &end, 10);
    if (end == rest) return run;
    return Run{working, queued};
}

// Tells the watch of each X event Qt takes in (it handles them between the events it delivers:
// a window's new geometry, a property's change, and may ask the server for more as it does).
class NativeEvents final : public QAbstractNativeEventFilter {
public:
    explicit NativeEvents(MainThreadWatch& watch) : watch_(watch) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (message && type == "xcb_generic_event_t") watch_.native(*static_cast<const std::uint8_t*>(message));
        return false;
    }

private:
    MainThreadWatch& watch_;
};

// The core X protocol's event names, by type.
constexpr const char* xEventNames[] = {
    nullptr, nullptr, "KeyPress", "KeyRelease", "ButtonPress", "ButtonRelease", "MotionNotify", "EnterNotify",
    "LeaveNotify", "FocusIn", "FocusOut", "KeymapNotify", "Expose", "GraphicsExposure", "NoExposure",
    "VisibilityNotify", "CreateNotify", "DestroyNotify", "UnmapNotify", "MapNotify", "MapRequest", "ReparentNotify",
    "ConfigureNotify", "ConfigureRequest", "GravityNotify", "ResizeRequest", "CirculateNotify", "CirculateRequest",
    "PropertyNotify", "SelectionClear", "SelectionRequest", "SelectionNotify", "ColormapNotify", "ClientMessage",
    "MappingNotify", "GenericEvent",
};

} // namespace

MainThreadWatch::MainThreadWatch() = default;

MainThreadWatch::~MainThreadWatch() { stop(); }

std::int64_t MainThreadWatch::nowNs() noexcept { return StallWatch::clock(); }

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
    stalledBeat_.store(0, std::memory_order_relaxed);
    const std::string schedstat = "/proc/self/task/" + std::to_string(::gettid()) + "/schedstat";
    schedstat_ = ::open(schedstat.c_str(), O_RDONLY | O_CLOEXEC);
    timer_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    // The watch's first look, taken here before the first stretch begins: its thread may run only
    // well into that stretch.
    firstLook_ = nowNs();
    lastReading_ = {firstLook_, readRun(schedstat_)};
    tell(StallWatch::Looks::Seen{0, firstLook_});
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, context_.get(), [this] { blocking(); });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, context_.get(), [this] { awake(); });
    }
    if (!natives_) natives_ = std::make_unique<NativeEvents>(*this);
    if (auto* app = QCoreApplication::instance()) app->installNativeEventFilter(natives_.get());
    stopping_ = false;
    watching_ = true;
    // What runs from here until the loop first sleeps is the loop's own work.
    turn(nullptr, nullptr, false);
    if (timer_ >= 0) thread_ = std::thread([this] { watch(); });
    shared().on.store(true, std::memory_order_relaxed);
}

void MainThreadWatch::stop() {
    if (!running()) return;
    shared().on.store(false, std::memory_order_relaxed);
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // The timer goes off at once: the watch's thread wakes, sees the stop and ends.
        const itimerspec now{{0, 0}, {0, 1}};
        ::timerfd_settime(timer_, 0, &now, nullptr);
        thread_.join();
    }
    if (auto* app = QCoreApplication::instance(); app && natives_) app->removeNativeEventFilter(natives_.get());
    watching_ = false;
    running_ = false;
    beat_.store(0, std::memory_order_relaxed);
    stalledBeat_.store(0, std::memory_order_relaxed);
    context_.reset();
    shared().stalled.store(false, std::memory_order_relaxed);
    shared().begun = 0;
    shared().ended.clear();
    for (int* fd : {&schedstat_, &timer_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

void MainThreadWatch::enter(QObject* receiver, QEvent* event) noexcept {
    if (!onMainThread()) return;
    if (depth_++ != base_) return;
    turn(receiver, event, false);
}

void MainThreadWatch::leave() noexcept {
    if (!onMainThread()) return;
    --depth_;
    if (depth_ < base_) base_ = depth_;
    if (depth_ != base_) return;
    turn(nullptr, nullptr, false);
}

void MainThreadWatch::native(std::uint8_t responseType) noexcept {
    // Only the loop's own work is named by them: within an event's handling the event names it.
    if (!onMainThread() || eventType_ >= 0 || depth_ != base_) return;
    ++nativeCount_;
    nativeLast_ = responseType;
}

void MainThreadWatch::awake() noexcept {
    // Work the loop does on waking before it delivers anything.
    if (!running_ && depth_ <= base_) turn(nullptr, nullptr, false);
}

void MainThreadWatch::blocking() noexcept {
    // A loop run inside a handler delivers its events one deeper than the handler's own.
    base_ = depth_;
    turn(nullptr, nullptr, true);
}

void MainThreadWatch::turn(QObject* receiver, const QEvent* event, bool sleeping) noexcept {
    const std::uint64_t stalled = stalledBeat_.load(std::memory_order_acquire);
    if (running_) {
        const std::uint64_t beat = beat_.load(std::memory_order_relaxed);
        const std::int64_t now = nowNs();
        const std::int64_t begun = begun_.load(std::memory_order_relaxed);
        if (stalled != 0 && stalled == beat) {
            report(stalledSince_.load(std::memory_order_relaxed),
                   StallWatch::Reading{foundAt_.load(std::memory_order_relaxed),
                                       {foundWorking_.load(std::memory_order_relaxed), foundQueued_.load(std::memory_order_relaxed)}},
                   now);
        } else if (StallWatch::stalled(std::chrono::nanoseconds(begun), std::chrono::nanoseconds(now))) {
            // No look saw it stall. Where none came for longer than the limit, the watch's thread
            // did not run in time: its parts are counted from the main thread's last reading.
            if (const auto seen = told(); seen && StallWatch::Looks::missed(begun, now, *seen)) report(begun, std::nullopt, now);
        }
    }
    if (stalled != 0) {
        // (A mark of an earlier stretch came as that one ended: too late to time it.)
        stalledBeat_.store(0, std::memory_order_relaxed);
        shared().stalled.store(false, std::memory_order_relaxed);
    }
    if (!shared().ended.empty()) shared().ended.clear();
    ++stretch_;
    const bool waking = !running_ && !sleeping;
    const bool falling = running_ && sleeping;
    running_ = !sleeping;
    const std::int64_t begins = nowNs();
    begun_.store(begins, std::memory_order_relaxed);
    shared().begun = running_ ? begins : 0;
    beat_.store(stretch_ * 2 + (running_ ? 1 : 0), std::memory_order_release);
    // The looks run while the loop is awake, from the limit on (set after the beat, so the first
    // look sees the stretch that began here); a look that still sees the loop asleep looks no
    // further.
    if (waking || falling) setTimer(waking);
    eventType_ = event ? static_cast<int>(event->type()) : -1;
    nativeCount_ = 0;
    receiverClass_ = receiver ? receiver->metaObject() : nullptr;
    const QObject* owner = receiver && ownedWork(eventType_) ? receiver->parent() : nullptr;
    ownerClass_ = owner ? owner->metaObject() : nullptr;
}

void MainThreadWatch::setTimer(bool on) noexcept {
    if (timer_ < 0) return;
    using std::chrono::nanoseconds;
    auto spec = [](nanoseconds t) {
        return timespec{static_cast<time_t>(t.count() / 1000000000), static_cast<long>(t.count() % 1000000000)};
    };
    const itimerspec looks = on ? itimerspec{spec(lookEvery), spec(StallWatch::limit)} : itimerspec{};
    ::timerfd_settime(timer_, 0, &looks, nullptr);
}

void MainThreadWatch::report(std::int64_t since, std::optional<StallWatch::Reading> found, std::int64_t now) {
    const Run run = readRun(schedstat_);
    const StallWatch::Parts parts = StallWatch::parts(since, now, run, found, lastReading_);
    lastReading_ = {now, run};
    const StallWatch::Stretch stretch{std::chrono::nanoseconds(now - since), eventText(), StallWatch::takeNames(), parts.working,
                                      parts.queued};
    const auto line = StallWatch::line(stretch);
    if (!line || !log_ || !context_) return;
    // Written from the loop, after what stalled it: the log's own work is no part of the stretch.
    QMetaObject::invokeMethod(context_.get(), [log = log_, text = *line] { log(text); }, Qt::QueuedConnection);
}

std::string MainThreadWatch::eventText() const {
    if (eventType_ < 0 && nativeCount_ > 0) return describeX(nativeCount_, nativeLast_);
    if (eventType_ < 0 || !receiverClass_) return {};
    const char* key = QMetaEnum::fromType<QEvent::Type>().valueToKey(eventType_);
    const std::string type = key ? std::string(key) : "event " + std::to_string(eventType_);
    return describe(type, receiverClass_->className(), ownerClass_ ? ownerClass_->className() : "");
}

std::string MainThreadWatch::describe(std::string_view type, std::string_view receiverClass, std::string_view ownerClass) {
    std::string out = std::string(type) + " to " + std::string(receiverClass);
    if (!ownerClass.empty()) out += " of " + std::string(ownerClass);
    return out;
}

std::string MainThreadWatch::describeX(int count, std::uint8_t last) {
    const int type = last & 0x7f; // the top bit says another client sent it
    const char* name = type < static_cast<int>(std::size(xEventNames)) ? xEventNames[type] : nullptr;
    if (count == 1) return name ? std::string("Qt's handling of an X event, ") + name : "Qt's handling of an X event of type " + std::to_string(type);
    const std::string head = "Qt's handling of " + std::to_string(count) + " X events, the last ";
    return name ? head + name : head + "of type " + std::to_string(type);
}

void MainThreadWatch::tell(const StallWatch::Looks::Seen& seen) noexcept {
    const std::uint64_t sequence = toldSequence_.load(std::memory_order_relaxed);
    toldSequence_.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    toldBeat_.store(seen.beat, std::memory_order_relaxed);
    toldLastLook_.store(seen.lastLook, std::memory_order_relaxed);
    toldSequence_.store(sequence + 2, std::memory_order_release);
}

std::optional<StallWatch::Looks::Seen> MainThreadWatch::told() const noexcept {
    const std::uint64_t before = toldSequence_.load(std::memory_order_acquire);
    StallWatch::Looks::Seen seen{toldBeat_.load(std::memory_order_relaxed), toldLastLook_.load(std::memory_order_relaxed)};
    std::atomic_thread_fence(std::memory_order_acquire);
    if ((before & 1) != 0 || toldSequence_.load(std::memory_order_relaxed) != before) return std::nullopt;
    return seen;
}

void MainThreadWatch::watch() {
    StallWatch::Looks looks(firstLook_);
    for (;;) {
        // Blocks until the timer goes off: never while the loop sleeps, nor in a wake shorter
        // than the limit.
        std::uint64_t times = 0;
        if (::read(timer_, &times, sizeof times) < 0 && errno != EINTR && errno != EAGAIN) return;
        std::unique_lock lock(mutex_);
        if (stopping_) return;
        const std::uint64_t beat = beat_.load(std::memory_order_acquire);
        const std::int64_t begun = begun_.load(std::memory_order_relaxed);
        const std::int64_t now = nowNs();
        // The looks may be far apart on a busy machine (this thread waits for a processor too).
        if (const auto stall = looks.look(beat, begun, now)) {
            // The main thread's run, read once the stall is found: its parts are counted from here
            // (see StallWatch::parts).
            const Run run = readRun(schedstat_);
            stalledSince_.store(stall->since, std::memory_order_relaxed);
            foundAt_.store(now, std::memory_order_relaxed);
            foundWorking_.store(run.working, std::memory_order_relaxed);
            foundQueued_.store(run.queued, std::memory_order_relaxed);
            stalledBeat_.store(stall->beat, std::memory_order_release);
            shared().stalled.store(true, std::memory_order_release);
        }
        tell(looks.seen());
        looks_.fetch_add(1, std::memory_order_relaxed);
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
