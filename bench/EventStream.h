#pragma once

// The timed loop of the benchmarks that feed a recorded stream of events to a handler.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace fenro::bench {

// Hands the events to `handler.handle` one an iteration, from the first again after the last;
// reports the events handled a second and the stream's length ("events").
template <class Handler, class Event>
void handleRoundAndRound(benchmark::State& state, Handler& handler, const std::vector<Event>& events) {
    std::size_t i = 0;
    for (auto _ : state) {
        auto effects = handler.handle(events[i]);
        benchmark::DoNotOptimize(effects);
        if (++i == events.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["events"] = static_cast<double>(events.size());
}

} // namespace fenro::bench
