#pragma once

// The stall watch over Qt's event loop (see platform/StallWatch.h): the main thread's work is cut
// into stretches at each event's delivery (the outermost one; events sent from inside a handler
// belong to it), at its end and where the loop goes to sleep, and a stretch that ran longer than
// the limit is logged as it ends. A thread of the watch's own looks every 10 ms and, once the
// stretch under way has run past the limit, tells the program's markers to give their names as
// they end. On the main thread the watch costs, per event, two readings of the clock, two stores
// and a guarded pointer to the receiver (so a stall in a handler that deleted it still names its
// class); nothing is written or worded unless a stall happened.

#include "platform/StallWatch.h"

#include <QApplication>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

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
    bool running() const { return thread_.joinable(); }

    // Around the delivery of each event (WatchedApplication::notify calls these); on other
    // threads, and while the watch is stopped, they do nothing.
    void enter(QObject* receiver, QEvent* event) noexcept;
    void leave() noexcept;

    // The words for an event in a stall's line: "<type> to <class> "<name>"", with " of <owner's
    // class> "<owner's name>"" for a timer's, a socket's or a posted call's owner; a name only
    // where there is one.
    static std::string describe(std::string_view type, std::string_view receiverClass, std::string_view receiverName,
                                std::string_view ownerClass = {}, std::string_view ownerName = {});

private:
    static std::int64_t nowNs() noexcept;
    bool onMainThread() const noexcept;
    void awake() noexcept;
    void blocking() noexcept;
    // Ends the stretch under way at `now` (logging it if it stalled) and begins the next: an
    // event's handling, the loop's own work, or none while the loop sleeps.
    void turn(std::int64_t now, QObject* receiver, const QEvent* event, bool sleeping) noexcept;
    void report(std::chrono::nanoseconds took);
    std::string eventText() const;
    void watch();

    Log log_;
    std::unique_ptr<QObject> context_; // the loop's connections and the posted lines
    // The start of the stretch under way in nanoseconds of the steady clock, 0 while the loop
    // sleeps; written on the main thread, read by the watch's thread.
    std::atomic<std::int64_t> began_{0};
    // ---- the main thread's own ----
    std::int64_t stretchBegan_ = 0;
    int depth_ = 0; // events being delivered, one inside another
    int base_ = 0;  // the depth at which the loop (or a loop run inside a handler) delivers
    QPointer<QObject> receiver_;
    const QMetaObject* receiverClass_ = nullptr;
    int eventType_ = -1; // -1: the loop's own work
    // ---- the watch's thread ----
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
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
