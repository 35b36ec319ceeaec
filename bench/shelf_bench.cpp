// The shelf runtime calls the reducer for every event and lays out every window of a display on
// every frame of a glide; both must stay far below a frame's time.

#include "fenro/shelf/ShelfLayout.h"
#include "fenro/shelf/ShelfReducer.h"

#include <benchmark/benchmark.h>

using namespace fenro;

namespace {

ShelfContext context() {
    ShelfContext c;
    c.areas["A"] = wendrix::Rect{0, 0, 2560, 1440};
    c.gap = 10;
    return c;
}

// 30 windows: 20 on the active shelf (some split in threes), 10 on another.
ShelfState busyState() {
    std::vector<ShelfWindow> windows;
    for (int k = 1; k <= 20; ++k)
        windows.push_back({k, {k * 50.0, 0, 800, 600}, "org.example.app", "App", std::nullopt, true, true});
    ShelfState s = ShelfReducer::reduce(ShelfState(), ShelfEvent::Start{"A", windows}, context()).state;
    s.sets["A"].shelves[1].columns.push_back(ShelfColumn({21, 22, 23}, ShelfWidth::share(0.5)));
    for (int k = 21; k <= 30; ++k) {
        if (k > 23) s.sets["A"].shelves[1].columns.push_back(ShelfColumn({k}, ShelfWidth::share(1.0 / 3)));
        s.info[k] = {k, {0, 0, 800, 600}, "org.example.app", "App", std::nullopt, true, true};
    }
    return s;
}

void BM_ShelfReduceOpenAndClose(benchmark::State& st) {
    const ShelfState s = busyState();
    const ShelfContext ctx = context();
    const ShelfWindow w{99, {0, 0, 800, 600}, "org.example.app", "App", std::nullopt, true, true};
    for (auto _ : st) {
        auto opened = ShelfReducer::reduce(s, ShelfEvent::Opened{w, "A", false, std::nullopt}, ctx);
        auto closed = ShelfReducer::reduce(std::move(opened.state), ShelfEvent::Closed{99}, ctx);
        benchmark::DoNotOptimize(closed);
    }
    st.SetItemsProcessed(st.iterations() * 2);
}
BENCHMARK(BM_ShelfReduceOpenAndClose);

void BM_ShelfPlacesOfADisplay(benchmark::State& st) {
    ShelfState s = busyState();
    s.sets["A"].current().offset = 1234;
    const auto& set = s.sets["A"];
    for (auto _ : st) {
        auto places = ShelfLayout::places(set.shelves, set.active, false, {}, ShelfLayout::Peek::both(),
                                          {0, 0, 2560, 1440}, 10);
        benchmark::DoNotOptimize(places);
    }
}
BENCHMARK(BM_ShelfPlacesOfADisplay);

} // namespace
