/*
 * Times the intersection of two rectangles that partly overlap, sharing 500 by 400 at (500, 400).
 */
#include "wendrix/geometry/Rect.h"

#include <benchmark/benchmark.h>

static void BM_RectIntersection(benchmark::State& state) {
    wendrix::Rect a{0, 0, 1000, 800};
    wendrix::Rect b{500, 400, 1000, 800};
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.intersection(b));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RectIntersection);
