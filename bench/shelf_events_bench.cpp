// The reducer handles every shelf event on the main thread; with two displays of nine shelves and
// 40 windows a focus change, a column move or a scroll step must take well under 20 µs.

#include "fenro/shelf/ShelfReducer.h"

#include <benchmark/benchmark.h>

using namespace fenro;

namespace {

ShelfContext context() {
    ShelfContext c;
    c.areas["A"] = wendrix::Rect{0, 0, 2560, 1440};
    c.areas["B"] = wendrix::Rect{2560, 0, 1920, 1080};
    c.gap = 10;
    c.step = 48;
    return c;
}

// 40 windows over both displays: 12 columns on each active shelf (a few split), the rest spread
// over the other shelves.
ShelfState fullState() {
    ShelfState s;
    int key = 1;
    for (const char* d : {"A", "B"}) {
        ShelfSet& set = s.sets[d];
        for (int c = 0; c < 12; ++c) {
            std::vector<int> keys = {key++};
            if (c % 4 == 0) keys.push_back(key++);
            set.shelves[0].columns.push_back(ShelfColumn(keys, ShelfWidth::share(c % 2 ? 0.5 : 1.0 / 3)));
        }
        for (int shelf = 1; shelf < ShelfSet::count && key <= 40; ++shelf)
            set.shelves[static_cast<size_t>(shelf)].columns.push_back(ShelfColumn({key++}, ShelfWidth::share(0.5)));
    }
    for (int k = 1; k < key; ++k) s.info[k] = {k, {0, 0, 800, 600}, "org.example.app", "App", std::nullopt, true, true};
    return s;
}

void BM_ShelfFocusMoveAndScrollEvents(benchmark::State& st) {
    const ShelfContext ctx = context();
    ShelfState state = fullState();
    const std::vector<ShelfEvent> events = {
        ShelfEvent::Focused{5},
        ShelfEvent::Command{ShelfCommand::moveRight, "A", std::nullopt},
        ShelfEvent::Scrolled{"A", 640},
        ShelfEvent::Command{ShelfCommand::focusRight, "A", std::nullopt},
        ShelfEvent::Command{ShelfCommand::moveLeft, "A", std::nullopt},
        ShelfEvent::Scrolled{"A", 300},
        ShelfEvent::Focused{20},
        ShelfEvent::Command{ShelfCommand::focusLeft, "B", std::nullopt},
        ShelfEvent::Scrolled{"B", 120},
    };
    for (auto _ : st) {
        for (const ShelfEvent& e : events) {
            auto r = ShelfReducer::reduce(std::move(state), e, ctx);
            state = std::move(r.state);
            benchmark::DoNotOptimize(r.effects);
        }
    }
    st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(events.size()));
}
BENCHMARK(BM_ShelfFocusMoveAndScrollEvents);

} // namespace
