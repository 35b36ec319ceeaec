// The stall watch's cost on the main thread: an event's delivery with the watch around it and
// without, and a marker that names the program's work.

#include "platform/StallWatch.h"
#include "platform/qt/MainThreadWatch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <string>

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

} // namespace
