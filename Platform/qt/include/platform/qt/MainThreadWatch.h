#pragma once

// The stall watch over Qt's event loop (see platform/StallWatch.h): the main thread's work is cut
// into stretches at each event's delivery (the outermost one; events sent from inside a handler
// belong to it), at its end and where the loop goes to sleep. At each cut the main thread stores
// one number (a heartbeat: which stretch runs, and whether the loop sleeps) and the time, and
// notes, in its own memory, the event's type and the classes of its receiver and owner. A thread
// of the watch's own looks at the heartbeat: it waits on a timer that the main thread sets as the
// loop wakes, to go off once the loop has been awake for the limit and every 10 ms after, and
// stops as the loop goes to sleep. The loop's wakes that end sooner (nearly all) cost the main
// thread the two settings of the timer and the watch's thread nothing: it is not woken, and an
// idle program wakes no processor. A stretch a look sees running more than the limit after it
// began (by the time the main thread noted, from the watch's start on) is a stall, which it marks,
// so the program's markers give their names as they end and the main thread, where the stretch
// ends, logs the line (StallWatch::Looks). The time in the line counts from the stretch's
// beginning, or from the look before it was first seen where it began before that look, so a
// stretch shorter than the limit is never one. On a busy machine the watch's thread may not run
// at all while a stretch lasts: where no look came for longer than the limit, the main thread
// finds the stall itself where it ends, by its own clock (its markers too, as they end). The
// thread's time on a processor and waiting for one, from the kernel's counts (a file kept open,
// read by the look that finds a stall and where it ends, never otherwise; see
// StallWatch::parts), tell how much of a stall it worked and how much the machine's load made
// it wait.

#include "platform/StallWatch.h"

#include <QApplication>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

class QAbstractNativeEventFilter;
class QEvent;
class QMetaObject;

namespace platform::qt {

class MainThreadWatch {
public:
    using Log = std::function<void(const std::string&)>;

    MainThreadWatch();
    ~MainThreadWatch();
    MainThreadWatch(const MainThreadWatch&) = delete;
    MainThreadWatch& operator=(const MainThreadWatch&) = delete;

    // Watches the thread that calls this (the main thread, with the application made), handing
    // each stall's line to `log` from the event loop. Call it once the loop's other handlers of
    // aboutToBlock are connected, just before the loop runs: their work is then counted up to the
    // moment the loop sleeps.
    void start(Log log);
    // Stops watching; the destructor does too.
    void stop();
    bool running() const { return watching_; }
    // For tests: the watch's thread takes no look while the lock returned is held (as when it gets
    // no processor on a busy machine).
    std::unique_lock<std::mutex> holdLooks() { return std::unique_lock(mutex_); }
    // For tests: how many looks the watch's thread has taken.
    std::uint64_t looksTaken() const { return looks_.load(std::memory_order_relaxed); }

    // Around the delivery of each event (WatchedApplication::notify calls these); on other
    // threads, and while the watch is stopped, they do nothing.
    void enter(QObject* receiver, QEvent* event) noexcept;
    void leave() noexcept;
    // An X event Qt takes in (the watch's filter of native events calls this with the event's
    // type): the loop's own work between events is then named by the X events it handled.
    void native(std::uint8_t responseType) noexcept;

    // The watch's looks at the heartbeat: the first once the loop has been awake for the limit
    // (a stretch that ends sooner cannot be a stall), then every 10 ms until it sleeps.
    static constexpr std::chrono::milliseconds lookEvery{10};

    // The words for an event in a stall's line: "<type> to <receiver's class>", with " of <owner's
    // class>" for a timer's, a socket's or a posted call's owner where it has one.
    static std::string describe(std::string_view type, std::string_view receiverClass, std::string_view ownerClass = {});
    // The words for the loop's own work when Qt handled `count` X events in it, the last of type
    // `last` (the event's response type): "Qt's handling of 3 X events, the last ConfigureNotify".
    static std::string describeX(int count, std::uint8_t last);

private:
    static std::int64_t nowNs() noexcept;
    bool onMainThread() const noexcept;
    void awake() noexcept;
    void blocking() noexcept;
    // Ends the stretch under way (logging it if the watch saw it stall) and begins the next: an
    // event's handling, the loop's own work, or none while the loop sleeps.
    void turn(QObject* receiver, const QEvent* event, bool sleeping) noexcept;
    // Sets the looks' timer going (as the loop wakes) or stops it (as it sleeps).
    void setTimer(bool on) noexcept;
    // Logs the stretch ending at `now`, a stall from `since`, its parts counted from the main
    // thread's run read now, by the look that `found` it (where one did) and last before it
    // (see StallWatch::parts).
    void report(std::int64_t since, std::optional<StallWatch::Reading> found, std::int64_t now);
    // The looks' word to the main thread (see StallWatch::Looks::Seen), written by the watch's
    // thread after each look; the main thread reads it as a stretch ends without waiting.
    void tell(const StallWatch::Looks::Seen& seen) noexcept;
    std::optional<StallWatch::Looks::Seen> told() const noexcept;
    std::string eventText() const;
    void watch();

    Log log_;
    std::unique_ptr<QObject> context_; // the loop's connections and the posted lines
    bool watching_ = false;
    // The heartbeat: the stretch under way, times two, plus one while it runs (even: the loop
    // sleeps). Written on the main thread, read by the watch's thread.
    std::atomic<std::uint64_t> beat_{0};
    // When the stretch under way began, by the main thread's own clock (stored before the beat).
    std::atomic<std::int64_t> begun_{0};
    // Written by the watch's thread: the heartbeat of the stretch it saw stall (0: none), when
    // that stretch began, and when it was found with the main thread's run then (its time on a
    // processor and waiting for one, in nanoseconds; -1: unknown).
    std::atomic<std::uint64_t> stalledBeat_{0};
    std::atomic<std::int64_t> stalledSince_{0};
    std::atomic<std::int64_t> foundAt_{0};
    std::atomic<std::int64_t> foundWorking_{-1};
    std::atomic<std::int64_t> foundQueued_{-1};
    // The looks' word (see `tell`), behind a sequence number that is odd while it is written.
    std::atomic<std::uint64_t> toldSequence_{0};
    std::atomic<std::uint64_t> toldBeat_{0};
    std::atomic<std::int64_t> toldLastLook_{0};
    // Where the kernel keeps those times of the main thread, open while the watch runs (-1: not).
    int schedstat_ = -1;
    // The looks' timer (a timerfd; -1: none, and no looks: the main thread finds each stall
    // itself).
    int timer_ = -1;
    // The watch's first look, taken by `start` on the main thread.
    std::int64_t firstLook_ = 0;
    // ---- the main thread's own ----
    // Its last reading of its run (as the watch started, or where a stall ended), from before
    // any stall under way.
    StallWatch::Reading lastReading_;
    std::uint64_t stretch_ = 0;
    bool running_ = false; // a stretch runs (the loop is not asleep)
    int depth_ = 0;        // events being delivered, one inside another
    int base_ = 0;         // the depth at which the loop (or a loop run inside a handler) delivers
    const QMetaObject* receiverClass_ = nullptr;
    const QMetaObject* ownerClass_ = nullptr;
    int eventType_ = -1; // -1: the loop's own work
    // The X events Qt took in during the loop's own work under way, and the last one's type.
    int nativeCount_ = 0;
    std::uint8_t nativeLast_ = 0;
    std::unique_ptr<QAbstractNativeEventFilter> natives_;
    // ---- the watch's thread ----
    std::thread thread_;
    std::mutex mutex_; // held through each look
    bool stopping_ = false;
    std::atomic<std::uint64_t> looks_{0};
};

// The application with the watch around every event's delivery.
class WatchedApplication : public QApplication {
public:
    WatchedApplication(int& argc, char** argv);
    ~WatchedApplication() override;

    MainThreadWatch& watch() { return watch_; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    MainThreadWatch watch_;
};

} // namespace platform::qt
