// One animation step of the shelf engine: the placements of 40 windows on two displays and the
// unforced frame pass that writes them, on the fake port, while both displays glide. Goal: under
// 1 ms of main-thread time.
#include "ShelfEngineRig.h"

#include <benchmark/benchmark.h>

namespace {

using namespace fenro;

void AnimationStepOfFortyWindows(benchmark::State& state) {
    ShelfEngineRig rig;
    rig.snapshot.desk.displays = {Display{{0, 0, 1920, 1080}, {0, 25, 1920, 1055}},
                                  Display{{1920, 0, 1920, 1080}, {1920, 0, 1920, 1080}}};
    rig.snapshot.identifiers = {"A", "B"};
    ShelfEngine& engine = rig.makeEngine();
    FakeShelfPort& port = *rig.port;
    for (const auto& [display, x0] : {std::pair{std::string("A"), 0.0}, std::pair{std::string("B"), 1920.0}}) {
        std::vector<ShelfWindow> windows;
        for (int i = 0; i < 20; ++i) {
            ShelfWindow w;
            w.frame = {x0 + i, 100, 800, 600};
            w.key = port.add(w, 100 + i);
            engine.setHome(w.key, w.frame);
            windows.push_back(w);
        }
        engine.send(ShelfEvent::Start{display, windows});
        engine.send(ShelfEvent::Command{ShelfCommand::lastColumn, display, std::nullopt});
    }
    int frame = 0;
    bool toFirst = true;
    double writes = 0;
    for (auto _ : state) {
        rig.clock.advance(platform::Clock::Seconds(1.0 / 60));
        engine.writeFrames(false);
        state.PauseTiming();
        // Every 24 frames the shelves glide back the other way.
        if (++frame % 24 == 0) {
            for (const char* display : {"A", "B"})
                engine.send(ShelfEvent::Command{toFirst ? ShelfCommand::firstColumn : ShelfCommand::lastColumn, display,
                                                std::nullopt});
            toFirst = !toFirst;
        }
        writes += static_cast<double>(port.pendingWrites());
        port.landWrites();
        port.clearCalls();
        state.ResumeTiming();
    }
    state.counters["writes"] = benchmark::Counter(writes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(AnimationStepOfFortyWindows)->Unit(benchmark::kMicrosecond);

} // namespace
