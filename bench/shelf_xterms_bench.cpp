// A frame pass of a shelf of 30 xterms on a private X server with openbox, until every
// write has landed (the port's waitForWrites). Goal: within 8.3 ms, the frame budget at 120 Hz.
// Between passes the usable area's top edge moves by 8 points, so every pass really moves the
// windows in view. The figure is of passes over a shelf at rest: what the previous pass set off
// (events of the windows it moved, the engine's answers to them) lands before the next is timed,
// and the first passes after the start, which still answer its aftermath (windows taking focus
// scroll the shelf, windows coming into view are sized), are not timed. The start itself, which
// parks 28 windows for the first time, is reported as `startMs`.

#include "XvfbSession.h"
#include "fenro/controller/shelf/ShelfEngine.h"
#include "fenro/windows/DesktopShelfPort.h"
#include "fenro/windows/Screens.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimDisplayLink.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/sim/SimSessionNotices.h"
#include "platform/x11/X11Desktop.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

using namespace fenro;
using platform::testing::XvfbSession;

class SteadyClock : public platform::Clock {
public:
    Seconds monotonic() override { return std::chrono::steady_clock::now().time_since_epoch(); }
    std::chrono::system_clock::time_point wall() override { return std::chrono::system_clock::now(); }
    void sleep(std::chrono::microseconds d) override { std::this_thread::sleep_for(d); }
};

// state.range(0): 1 for a forced pass (every window, parked ones again), 0 for an unforced one
// (the windows in view only).
void PassOfThirtyXterms(benchmark::State& state) {
    const bool force = state.range(0) == 1;
    std::string why;
    auto session = XvfbSession::start(&why);
    if (!session) {
        state.SkipWithError(why.c_str());
        return;
    }
    SteadyClock clock;
    platform::SimClock queueClock;
    platform::SimMainQueue queue(queueClock);
    platform::SimDisplayLink link(queue);
    platform::SimSessionNotices notices;
    platform::SimDesktop noOwnWindows;
    auto desktop = platform::x11::X11Desktop::open(queue, session->display(), &why);
    if (!desktop) {
        state.SkipWithError(why.c_str());
        return;
    }
    WindowLayer p{*desktop, *desktop, *desktop, noOwnWindows, clock};
    auto port = std::make_shared<DesktopShelfPort>(p, DesktopShelfPort::Notices{*desktop, notices, queue},
                                              [](ShelfPort::Pid) { return true; });
    for (int i = 0; i < 30; ++i)
        session->spawn({"xterm", "-geometry", "50x15+" + std::to_string(20 * i) + "+" + std::to_string(10 * i)});
    std::vector<ShelfWindow> windows;
    XvfbSession::waitFor([&] {
        windows = port->windowsInArea({0, 0, 1920, 1080});
        return windows.size() == 30;
    }, 120);
    if (windows.size() != 30) {
        state.SkipWithError("the xterms did not all come up");
        return;
    }
    FenroSettings settings;
    ShelfEngine engine(port, [&] { return settings; },
                       [&] {
                           DisplaySnapshot snapshot;
                           snapshot.desk.displays = Screens::displays(*desktop);
                           snapshot.identifiers = {"main"};
                           return snapshot;
                       },
                       std::nullopt, ShelfEngine::Services{clock, queue, link, *desktop, *desktop},
            std::make_unique<ShelfWatchdog>(queue, ShelfWatchdog::Options{.checkEvery = 1e6, .stuckAfter = 1e9, .marker = {}, .end = [] {}}));
    for (const auto& w : windows) engine.setHome(w.key, w.frame);
    const auto started = std::chrono::steady_clock::now();
    engine.send(ShelfEvent::Start{"main", windows});
    port->waitForWrites();
    state.counters["startMs"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    bool moved = false;
    // Everything the last pass set off landed (a glide it started, as focus moving among the
    // xterms scrolls the shelf, runs to its end on the queue's clock), then the next pass's area.
    auto prepare = [&] {
        queue.advance(1.0);
        port->waitForWrites();
        queue.runPending();
        moved = !moved;
        settings.layout.edgeTop = moved ? 8 : 0;
    };
    for (int pass = 0; pass < 20; ++pass) {
        prepare();
        engine.writeFrames(force);
        port->waitForWrites();
    }
    // Windows the timed passes wrote: in view and parked.
    int inView = 0, parked = 0;
    bool timed = false;
    engine.wrote = [&](int, bool isParked, wendrix::Rect) {
        if (timed) ++(isParked ? parked : inView);
    };
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        timed = true;
        engine.writeFrames(force);
        timed = false;
        if (!port->waitForWrites()) state.SkipWithError("writes did not finish within 2 seconds");
    }
    state.counters["inView"] = benchmark::Counter(inView, benchmark::Counter::kAvgIterations);
    state.counters["parked"] = benchmark::Counter(parked, benchmark::Counter::kAvgIterations);
}
BENCHMARK(PassOfThirtyXterms)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

} // namespace
