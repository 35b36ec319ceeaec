// The decision on a left press that the whole desktop's pointer waits for: the click count, then
// the topmost window under the press in the copy of the desktop, its top 60 points and its title
// strip. The goal is under 20 µs a press.

#include "fenro/triggers/TitleClick.h"
#include "platform/ClickCounter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using wendrix::Point;
using wendrix::Rect;

// Sixty windows cascading over three displays side by side, our own two overlays in front, and a
// few ignored applications.
fenro::TitleClick::Snapshot desktop() {
    fenro::TitleClick::Snapshot s;
    s.triggers.titleBarOn = true;
    for (int i = 0; i < 20; ++i)
        s.triggers.titleBarIgnored.push_back({"org.ignored" + std::to_string(i), "Ignored", fenro::IgnoreScope::everything});
    s.ownPid = 1;
    s.windows.push_back({Rect{0, 0, 5760, 1080}, 1, 1, "app.fenro.Fenro", std::nullopt, std::nullopt});
    s.windows.push_back({Rect{100, 100, 400, 300}, 2, 1, "app.fenro.Fenro", std::nullopt, std::nullopt});
    for (int i = 0; i < 60; ++i) {
        const double x = (i % 3) * 1920 + (i / 3) * 37, y = 30 + (i / 3) * 23;
        s.windows.push_back({Rect{x, y, 900, 700}, 100 + i, 1000 + i % 7, "org.app" + std::to_string(i % 7),
                             std::nullopt, 22.0});
    }
    return s;
}

void BM_LeftPressDecision(benchmark::State& state) {
    const auto s = desktop();
    platform::ClickCounter counter;
    // Presses over title bars, window bodies and the bare desktop, two at a time on one spot.
    std::vector<Point> points;
    for (int i = 0; i < 64; ++i) points.push_back({static_cast<double>((i * 577) % 5760), static_cast<double>((i * 211) % 1080)});
    std::size_t i = 0;
    double t = 0;
    for (auto _ : state) {
        const Point p = points[(i++ / 2) % points.size()];
        t += 0.15;
        const int clicks = counter.press(p, t);
        benchmark::DoNotOptimize(fenro::TitleClick::decide(s, p, clicks));
    }
}
BENCHMARK(BM_LeftPressDecision);

} // namespace
