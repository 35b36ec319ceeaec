// One shelf scroll frame through the desktop shelf port: 40 position writes to windows of
// 8 applications handed to the writer's per-application threads. Goal: under 50 µs of main-thread
// time per frame (the drains run on their own threads and are waited for outside the timing).
#include "fenro/windows/DesktopShelfPort.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/sim/SimSessionNotices.h"

#include <benchmark/benchmark.h>

namespace {

void ScrollFrameOfFortyWindows(benchmark::State& state) {
    platform::SimClock clock;
    platform::SimDesktop desk(&clock);
    platform::SimMainQueue queue(clock);
    platform::SimSessionNotices session;
    fenro::WindowLayer p{desk, desk, desk, desk, clock};
    fenro::DesktopShelfPort port(p, {desk, session, queue}, [](fenro::ShelfPort::Pid) { return true; });
    for (int app = 0; app < 8; ++app) {
        const auto pid = desk.addApp("org.example.app" + std::to_string(app));
        for (int w = 0; w < 5; ++w) desk.addWindow(pid, {100.0 * w, 50.0 * app, 400, 300});
    }
    std::vector<int> keys;
    for (const auto& w : port.windowsInArea({-10000, -10000, 20000, 20000})) keys.push_back(w.key);
    if (keys.size() != 40) {
        state.SkipWithError("expected 40 windows");
        return;
    }
    double offset = 0;
    for (auto _ : state) {
        offset += 7;
        for (std::size_t i = 0; i < keys.size(); ++i) port.setPosition(keys[i], {offset + 100.0 * i, 25});
        state.PauseTiming();
        port.waitForWrites();
        queue.runPending();
        desk.clearRequests();
        state.ResumeTiming();
    }
}
BENCHMARK(ScrollFrameOfFortyWindows)->Unit(benchmark::kMicrosecond);

} // namespace
