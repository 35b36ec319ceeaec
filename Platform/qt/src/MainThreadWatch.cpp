#include "platform/qt/MainThreadWatch.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QEvent>
#include <QMetaEnum>
#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include <fcntl.h>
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

// Read from the file kept open (at its start each time, so no file is opened per look).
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
    // The watch's first look, taken here before the first stretch begins: its thread may run only
    // well into that stretch.
    firstLook_ = nowNs();
    firstRun_ = readRun(schedstat_);
    tell(StallWatch::Looks::Seen{0, firstRun_, firstRun_, firstLook_});
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, context_.get(), [this] { blocking(); });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, context_.get(), [this] { awake(); });
    }
    if (!natives_) natives_ = std::make_unique<NativeEvents>(*this);
    if (auto* app = QCoreApplication::instance()) app->installNativeEventFilter(natives_.get());
    stopping_ = false;
    // What runs from here until the loop first sleeps is the loop's own work.
    turn(nullptr, nullptr, false);
    thread_ = std::thread([this] { watch(); });
    shared().on.store(true, std::memory_order_relaxed);
}

void MainThreadWatch::stop() {
    if (!running()) return;
    shared().on.store(false, std::memory_order_relaxed);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    unpark_.fetch_add(1, std::memory_order_release);
    unpark_.notify_all();
    thread_.join();
    if (auto* app = QCoreApplication::instance(); app && natives_) app->removeNativeEventFilter(natives_.get());
    running_ = false;
    beat_.store(0, std::memory_order_relaxed);
    stalledBeat_.store(0, std::memory_order_relaxed);
    context_.reset();
    shared().stalled.store(false, std::memory_order_relaxed);
    shared().begun = 0;
    shared().ended.clear();
    if (schedstat_ >= 0) ::close(schedstat_);
    schedstat_ = -1;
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
                   {stalledWorkSince_.load(std::memory_order_relaxed), stalledQueuedSince_.load(std::memory_order_relaxed)}, now);
        } else if (StallWatch::stalled(std::chrono::nanoseconds(begun), std::chrono::nanoseconds(now))) {
            // No look saw it stall. Where none came for longer than the limit, the watch's thread
            // did not run in time: its parts are counted from the look before it began.
            if (const auto seen = told(); seen && StallWatch::Looks::missed(begun, now, *seen))
                report(begun, StallWatch::Looks::runBefore(beat, *seen), now);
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
    running_ = !sleeping;
    const std::int64_t begins = nowNs();
    begun_.store(begins, std::memory_order_relaxed);
    shared().begun = running_ ? begins : 0;
    beat_.store(stretch_ * 2 + (running_ ? 1 : 0), std::memory_order_release);
    if (waking) {
        // A watch's thread that saw the loop asleep waits for this: it looks from here on. (Its
        // side stores `parked_` before it reads the heartbeat again, this side the heartbeat
        // before it reads `parked_`: one of the two sees the other's. It parks only on a sleeping
        // heartbeat, so only the loop's waking can find it parked.)
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (parked_.exchange(false, std::memory_order_relaxed)) {
            unpark_.fetch_add(1, std::memory_order_release);
            unpark_.notify_one();
        }
    }
    eventType_ = event ? static_cast<int>(event->type()) : -1;
    nativeCount_ = 0;
    receiverClass_ = receiver ? receiver->metaObject() : nullptr;
    const QObject* owner = receiver && ownedWork(eventType_) ? receiver->parent() : nullptr;
    ownerClass_ = owner ? owner->metaObject() : nullptr;
}

void MainThreadWatch::report(std::int64_t since, Run runSince, std::int64_t now) {
    StallWatch::Stretch stretch{std::chrono::nanoseconds(now - since), eventText(), StallWatch::takeNames(), std::nullopt, std::nullopt};
    const Run run = readRun(schedstat_);
    if (run.working >= 0 && runSince.working >= 0)
        stretch.working = std::chrono::nanoseconds(std::max<std::int64_t>(run.working - runSince.working, 0));
    if (run.queued >= 0 && runSince.queued >= 0)
        stretch.queued = std::chrono::nanoseconds(std::max<std::int64_t>(run.queued - runSince.queued, 0));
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
    toldSinceWorking_.store(seen.runSince.working, std::memory_order_relaxed);
    toldSinceQueued_.store(seen.runSince.queued, std::memory_order_relaxed);
    toldLastWorking_.store(seen.lastRun.working, std::memory_order_relaxed);
    toldLastQueued_.store(seen.lastRun.queued, std::memory_order_relaxed);
    toldLastLook_.store(seen.lastLook, std::memory_order_relaxed);
    toldSequence_.store(sequence + 2, std::memory_order_release);
}

std::optional<StallWatch::Looks::Seen> MainThreadWatch::told() const noexcept {
    const std::uint64_t before = toldSequence_.load(std::memory_order_acquire);
    StallWatch::Looks::Seen seen{toldBeat_.load(std::memory_order_relaxed),
                                 {toldSinceWorking_.load(std::memory_order_relaxed), toldSinceQueued_.load(std::memory_order_relaxed)},
                                 {toldLastWorking_.load(std::memory_order_relaxed), toldLastQueued_.load(std::memory_order_relaxed)},
                                 toldLastLook_.load(std::memory_order_relaxed)};
    std::atomic_thread_fence(std::memory_order_acquire);
    if ((before & 1) != 0 || toldSequence_.load(std::memory_order_relaxed) != before) return std::nullopt;
    return seen;
}

void MainThreadWatch::watch() {
    StallWatch::Looks looks(firstLook_, firstRun_);
    // The main thread's run as last read. A look reads it anew only where it sees the loop asleep
    // (the thread's counts stand still until the loop wakes, so that reading is its run as the next
    // stretch begins) or where the last reading is more than `readEvery` old (a loop that never
    // sleeps); the others pass the last reading on, which came before any stretch they see begin.
    // A look that finds a stall needs none of its own: the stall's parts are counted from the look
    // before it was seen.
    StallWatch::Run run = firstRun_;
    std::int64_t readAt = firstLook_;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, lookEvery);
        const std::uint64_t beat = beat_.load(std::memory_order_acquire);
        const std::int64_t begun = begun_.load(std::memory_order_relaxed);
        const std::int64_t now = nowNs();
        if ((beat & 1) == 0 || now - readAt > std::chrono::duration_cast<std::chrono::nanoseconds>(readEvery).count()) {
            run = readRun(schedstat_);
            readAt = now;
        }
        // The looks may be far apart on a busy machine (this thread waits for a processor too):
        // the main thread's work and its wait for a processor are counted from the look before
        // its stretch was seen.
        if (const auto stall = looks.look(beat, begun, now, run)) {
            stalledSince_.store(stall->since, std::memory_order_relaxed);
            stalledWorkSince_.store(stall->runSince.working, std::memory_order_relaxed);
            stalledQueuedSince_.store(stall->runSince.queued, std::memory_order_relaxed);
            stalledBeat_.store(stall->beat, std::memory_order_release);
            shared().stalled.store(true, std::memory_order_release);
        }
        tell(looks.seen());
        looks_.fetch_add(1, std::memory_order_relaxed);
        if ((beat & 1) == 0) park(lock, beat);
    }
}

void MainThreadWatch::park(std::unique_lock<std::mutex>& lock, std::uint64_t beat) {
    const std::uint32_t gate = unpark_.load(std::memory_order_acquire);
    parked_.store(true, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (!stopping_ && beat_.load(std::memory_order_relaxed) == beat) {
        // Unlocked while it waits, so a test holding the looks or `stop` never waits for it.
        lock.unlock();
        unpark_.wait(gate, std::memory_order_acquire);
        lock.lock();
    }
    parked_.store(false, std::memory_order_relaxed);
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
