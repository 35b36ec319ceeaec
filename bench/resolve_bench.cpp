// Resolving every command for one window on a two-display desk, as a first press and as a press
// again. The goal is under 1 µs per command on average.
#include "fenro/commands/Command.h"
#include "fenro/layouts/Resolution.h"

#include <benchmark/benchmark.h>

namespace {

fenro::Desk twoDisplays() {
    fenro::Desk d;
    d.displays = {{{0, 0, 1512, 982}, {0, 33, 1512, 949}, true}, {{1512, -200, 2560, 1440}, {1512, -200, 2560, 1415}, false}};
    d.pointer = wendrix::Point{700, 400};
    return d;
}

void resolveAll(benchmark::State& state, fenro::PressAgain mode, bool again) {
    const fenro::Desk desk = twoDisplays();
    fenro::Options options;
    options.gap = 8;
    options.pressAgain = mode;
    // A window sitting at the left half of the main display, so a press again has work to do.
    const wendrix::Rect window{8, 41, 748, 933};
    const auto commands = fenro::Command::allCases();
    for (auto _ : state) {
        for (fenro::Command c : commands) benchmark::DoNotOptimize(fenro::resolve(c, desk, options, again, window));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * commands.size()));
    state.counters["ns_per_command"] = benchmark::Counter(
        static_cast<double>(state.iterations() * commands.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK_CAPTURE(resolveAll, firstPress, fenro::PressAgain::nothing, false);
BENCHMARK_CAPTURE(resolveAll, againNothing, fenro::PressAgain::nothing, true);
BENCHMARK_CAPTURE(resolveAll, againCycleSizes, fenro::PressAgain::cycleSizes, true);
BENCHMARK_CAPTURE(resolveAll, againNextDisplay, fenro::PressAgain::nextDisplay, true);
BENCHMARK_CAPTURE(resolveAll, againSizesThenDisplay, fenro::PressAgain::sizesThenDisplay, true);
BENCHMARK_CAPTURE(resolveAll, againSameLayoutNextDisplay, fenro::PressAgain::sameLayoutNextDisplay, true);
BENCHMARK_CAPTURE(resolveAll, againWalkGrid, fenro::PressAgain::walkGrid, true);
BENCHMARK_CAPTURE(resolveAll, againFlipSides, fenro::PressAgain::flipSides, true);
