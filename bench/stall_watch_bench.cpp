// The stall watch's cost: an event's delivery with the watch around it and without, a marker that
// names the program's work, and a wake of the event loop after a sleep (the whole process's
// processor time and context switches, the watch's thread's included).

#include "platform/StallWatch.h"
#include "platform/qt/MainThreadWatch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <string>

#include <sys/resource.h>

namespace {

platform::qt::WatchedApplication& app() {
    static int argc = 1;
    static char name[] = "stall_watch_bench";
    static char* argv[] = {name, nullptr};
    static platform::qt::WatchedApplication* made = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new platform::qt::WatchedApplication(argc, argv);
    }();
    return *made;
}

class Receiver : public QObject {
public:
    bool event(QEvent*) override { return true; }
};

// Arg 0: no watch; 1: the watch running.
void BM_EventDelivery(benchmark::State& state) {
    auto& a = app();
    if (state.range(0) != 0) a.watch().start([](const std::string&) {});
    Receiver receiver;
    receiver.setObjectName("receiver");
    QEvent event(QEvent::User);
    for (auto _ : state) benchmark::DoNotOptimize(QCoreApplication::sendEvent(&receiver, &event));
    a.watch().stop();
}
BENCHMARK(BM_EventDelivery)->Arg(0)->Arg(1);

void BM_Marker(benchmark::State& state) {
    auto& a = app();
    a.watch().start([](const std::string&) {});
    for (auto _ : state) {
        platform::StallWatch::Doing doing("tile");
        benchmark::ClobberMemory();
    }
    a.watch().stop();
}
BENCHMARK(BM_Marker);

// The process's processor time (all its threads) in microseconds, and its context switches.
struct Usage {
    double cpuUs = 0;
    double switches = 0;
};
Usage usage() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    auto us = [](const timeval& t) { return double(t.tv_sec) * 1e6 + double(t.tv_usec); };
    return {us(r.ru_utime) + us(r.ru_stime), double(r.ru_nvcsw + r.ru_nivcsw)};
}

// A wake of the loop after it slept (on a timer), as the program's loop wakes at a key's press,
// each well apart from the last (longer than a look of the watch). Arg 0: no watch; 1: the watch
// running. The counters are each wake's processor time and context switches of the whole process:
// the loop's own, and whatever the watch adds on either thread.
void BM_LoopWake(benchmark::State& state) {
    auto& a = app();
    if (state.range(0) != 0) a.watch().start([](const std::string&) {});
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    const Usage before = usage();
    for (auto _ : state) {
        timer.start(15);
        loop.exec();
    }
    const Usage after = usage();
    const double wakes = double(state.iterations());
    state.counters["cpu_us_per_wake"] = (after.cpuUs - before.cpuUs) / wakes;
    state.counters["switches_per_wake"] = (after.switches - before.switches) / wakes;
    a.watch().stop();
}
BENCHMARK(BM_LoopWake)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
