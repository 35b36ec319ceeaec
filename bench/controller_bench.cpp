// One shortcut press on the simulated desktop, from the hot-key handler to the frame the window
// ends up with, with 40 layouts of yours and 300 bindings in the settings (goal: under 50 µs,
// the desktop's own cost excluded: `DesktopCostOfOnePress` measures the same window-layer
// requests without the controller). And one registration pass of the 300 bindings on the
// simulated hot-key service (goal: under 1 ms). And how often a settings change registers the
// keys again: 60 steps of a slider not once, one shortcut change once.
#include "ModelScene.h"
#include "fenro/windows/Screens.h"
#include "fenro/controller/model/FenroModel.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <functional>

namespace {

using namespace fenro;
using wendrix::Shortcut;

// 144 commands, 40 layouts of yours and 116 second shortcuts: 300 bindings, each its own keys.
FenroSettings busySettings() {
    FenroSettings s;
    const Shortcut::Modifiers keys = Shortcut::Modifiers::control | Shortcut::Modifiers::option;
    std::uint16_t code = 0;
    for (const Command c : Command::allCases()) s.custom[c] = Shortcut{code++, keys};
    for (int i = 0; i < 40; ++i) {
        CustomLayout layout;
        char id[9];
        std::snprintf(id, sizeof id, "%08x", 0x1000 + i);
        layout.id = id;
        layout.name = "Layout " + std::to_string(i);
        layout.shape = LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 50);
        layout.shortcut = Shortcut{code++, keys};
        s.addCustomLayout(layout);
    }
    for (std::size_t i = 0; i < 116; ++i) {
        s.second[std::string(Command::allCases()[i].rawValue())] = Shortcut{code++, keys | Shortcut::Modifiers::command};
    }
    return s;
}

// The controller over the simulated desktop, with an editor's window in front.
struct Scene : ModelScene {
    Scene() {
        dropLog();
        pid = desktop.addApp("com.example.editor", "Editor");
        window = desktop.addWindow(pid, {100, 100, 400, 300});
        desktop.activate(pid);
        make();
        model->edits().adoptSettings(busySettings());
        model->start();
    }

    platform::Pid pid = 0;
    platform::WindowRef window;
};

void ShortcutPress(benchmark::State& state) {
    Scene scene;
    const auto left = *scene.service.idOf(scene.model->settings().custom.at(Command::leftHalf));
    const auto right = *scene.service.idOf(scene.model->settings().custom.at(Command::rightHalf));
    if (scene.model->settings().bindings(false).size() != 300) state.SkipWithError("not 300 bindings");
    bool flip = false;
    for (auto _ : state) {
        scene.service.pressId((flip = !flip) ? left : right);
        scene.desktop.clearRequests();
    }
    if (scene.desktop.window(scene.window).frame.width != 720) state.SkipWithError("the window did not move");
}
BENCHMARK(ShortcutPress)->Unit(benchmark::kMicrosecond);

// The desktop's share of one press: the same window-layer requests the road makes.
void DesktopCostOfOnePress(benchmark::State& state) {
    Scene scene;
    const WindowLayer p{scene.desktop, scene.desktop, scene.desktop, scene.desktop, scene.clock};
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.desktop.frontmost());
        benchmark::DoNotOptimize(scene.desktop.windowManagerPresent());
        const auto front = WindowMover::front(p, scene.pid);
        const AppWindow w = std::get<AppWindow>(front);
        benchmark::DoNotOptimize(WindowMover::frame(p, w));
        benchmark::DoNotOptimize(Screens::displays(scene.desktop));
        benchmark::DoNotOptimize(Screens::pointer(scene.desktop));
        benchmark::DoNotOptimize(scene.desktop.runningApplication(scene.pid));
        const wendrix::Rect target = (flip = !flip) ? wendrix::Rect{0, 25, 720, 875} : wendrix::Rect{720, 25, 720, 875};
        std::optional<wendrix::Rect> placed;
        WindowMover::place(p, w, target, {0, 25, 1440, 875}, [&](std::optional<wendrix::Rect> f) { placed = f; });
        benchmark::DoNotOptimize(placed);
        scene.desktop.clearRequests();
    }
}
BENCHMARK(DesktopCostOfOnePress)->Unit(benchmark::kMicrosecond);

void RegisterShortcuts(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.model->registerShortcuts();
    if (scene.service.registered().size() != 300) state.SkipWithError("not 300 registered");
}
BENCHMARK(RegisterShortcuts)->Unit(benchmark::kMicrosecond);

// Whether a settings change asked the hot-key service anything: one registration pass.
bool registers(Scene& scene, const std::function<void()>& change) {
    scene.service.clearCalls();
    change();
    return !scene.service.calls().empty();
}

// A slider in the settings window (the gap between windows) dragged through 60 steps, each step
// one settings change: the passes it costs (goal: 0 per drag).
void SliderDragRegistrations(benchmark::State& state) {
    Scene scene;
    auto gap = scene.model->edits().optionBinding(&Options::gap);
    std::int64_t passes = 0;
    for (auto _ : state) {
        for (std::int64_t step = 1; step <= 60; ++step) passes += registers(scene, [&] { gap.set(step); });
    }
    state.counters["registrations per drag"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SliderDragRegistrations)->Unit(benchmark::kMicrosecond);

// One shortcut changed in the settings window: the passes it costs (goal: 1).
void ShortcutChangeRegistrations(benchmark::State& state) {
    Scene scene;
    const Shortcut::Modifiers keys = Shortcut::Modifiers::control | Shortcut::Modifiers::shift;
    std::int64_t passes = 0;
    std::uint16_t code = 0;
    for (auto _ : state) {
        const Shortcut next{static_cast<std::uint16_t>(code++ % 2), keys};
        passes += registers(scene, [&] { scene.model->edits().setCommandShortcut(Command::leftHalf, next); });
    }
    if (!scene.service.idOf(scene.model->settings().custom.at(Command::leftHalf))) state.SkipWithError("the new keys are not registered");
    state.counters["registrations per change"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ShortcutChangeRegistrations)->Unit(benchmark::kMicrosecond);

} // namespace
