#pragma once

// What the benchmarks that time a key press to the frame's last change report when our presses
// ran beside openbox's own key bindings doing the same moves.

#include "Measures.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace fenro::bench {

// Each side's median and 95th percentile (ms) and its frame changes a press.
struct KeyRace {
    double oursMedian = 0, oursP95 = 0, openboxMedian = 0, openboxP95 = 0;
    double oursChanges = 0, openboxChanges = 0;

    double medianRatio() const { return oursMedian / openboxMedian; }
    double p95Ratio() const { return oursP95 / openboxP95; }
};

// The race of the samples, each press's time (ms) and count of frame changes on each side, set
// as the counters: both sides' medians and 95th percentiles, ours over openbox's, and the frame
// changes a press.
inline KeyRace countKeyRace(benchmark::State& state, const std::vector<double>& oursMs, const std::vector<double>& openboxMs,
                            const std::vector<double>& oursChanges, const std::vector<double>& openboxChanges) {
    const KeyRace race{percentile(oursMs, 0.5), percentile(oursMs, 0.95), percentile(openboxMs, 0.5), percentile(openboxMs, 0.95),
                       mean(oursChanges), mean(openboxChanges)};
    state.counters["fenro_median_ms"] = race.oursMedian;
    state.counters["fenro_p95_ms"] = race.oursP95;
    state.counters["openbox_median_ms"] = race.openboxMedian;
    state.counters["openbox_p95_ms"] = race.openboxP95;
    state.counters["median_ratio"] = race.medianRatio();
    state.counters["p95_ratio"] = race.p95Ratio();
    state.counters["fenro_frame_changes"] = race.oursChanges;
    state.counters["openbox_frame_changes"] = race.openboxChanges;
    return race;
}

} // namespace fenro::bench
