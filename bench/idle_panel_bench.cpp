// The tray icon's panel left open with nothing changing: the processor time the program spends
// on it over 10 seconds of its event loop, offscreen. Goal: under 0.05 s.

#include "../Fenro/app/shots/ModelWorld.h"
#include "fenro/app/panel/Panel.h"
#include "wendrix/views/ViewHarness.h"
#include "wendrix/views/panels/MenuBarPanel.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <ctime>
#include <memory>

namespace {

struct Item : wendrix::StatusItem {
    std::optional<wendrix::Rect> geometry() const override {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        return wendrix::Rect(area.right() - 40, area.top(), 20, 20);
    }
};

struct NoSwitches : platform::DesktopSwitches {
    platform::Subscription onDesktopSwitched(std::function<void()>) override { return {}; }
};

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the event loop for `seconds` of wall time; the processor time it took.
double idleFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    const double before = processSeconds();
    loop.exec();
    return processSeconds() - before;
}

// The panel over a controller on a simulated desktop, shown under its item and grown in.
void BM_OpenPanelAtRest(benchmark::State& state) {
    auto& harness = wendrix::ViewHarness::shared();
    harness.reset();
    fenro::shots::World world;
    Item item;
    NoSwitches switches;
    auto* content = new fenro::Panel(*world.model, {}, world.keys);
    wendrix::ViewEnvironment::setAccent(content, wendrix::Accent(world.context->accent()));
    wendrix::MenuBarPanel panel(item, content, switches);
    panel.show();
    harness.advance(2);
    // What showing it left to do (its first layouts and paints) is done before the count.
    idleFor(0.5);
    double seconds = 0;
    for (auto _ : state) seconds = idleFor(10.0);
    state.counters["cpu_seconds_per_10s"] = seconds;
    panel.close();
    harness.advance(2);
}
BENCHMARK(BM_OpenPanelAtRest)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
