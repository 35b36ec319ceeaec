/*
 * Times three separate calculations on fixed inputs: tiling a display's windows in a grid, the
 * frames of one glide between two rectangles, and parsing layout references.
 */
#include "fenro/geometry/Glide.h"
#include "fenro/layouts/LayoutRef.h"
#include "fenro/layouts/LayoutShape.h"
#include "fenro/tiling/ManyFrames.h"

#include <benchmark/benchmark.h>

// Tiling a display's windows: the frames for 1 to 64 windows on one display.
static void BM_TileAll(benchmark::State& state) {
    fenro::Desk desk;
    // The second rectangle is the first without its top 25 pixels (1440 - 25 = 1415).
    desk.displays.push_back({{0, 0, 2560, 1440}, {0, 25, 2560, 1415}, false});
    fenro::Options options;
    options.gap = 8;
    // Every window starts from the same rectangle, so only the count differs between runs.
    const std::vector<wendrix::Rect> windows(static_cast<std::size_t>(state.range(0)), wendrix::Rect{10, 10, 800, 600});
    const auto many = fenro::Many::tile(fenro::Tiling::Shape::grid, false);
    for (auto _ : state) benchmark::DoNotOptimize(fenro::ManyFrames::compute(many, windows, 0, desk, options));
}
BENCHMARK(BM_TileAll)->Arg(1)->Arg(9)->Arg(64);

static void BM_GlideFrames(benchmark::State& state) {
    for (auto _ : state) {
        // Both position and size change here, the width from 800 to 1280.
        benchmark::DoNotOptimize(fenro::Glide::frames({0, 0, 800, 600}, {1280, 0, 1280, 1415}));
    }
}
BENCHMARK(BM_GlideFrames);

// Reading the references throw slots and workspace entries store.
static void BM_ParseLayoutRefs(benchmark::State& state) {
    const char* texts[] = {"leftHalf", "custom.0a1b2c3d", "shape.grid(6,4,1,1,4,2)", "shape.percent(12.5,0,75,100)"};
    for (auto _ : state) {
        // One iteration parses all four texts, so the reported time covers four parses.
        for (const char* t : texts) benchmark::DoNotOptimize(fenro::LayoutRef::parse(t));
    }
}
BENCHMARK(BM_ParseLayoutRefs);
