// The settings window's shortcuts tab after one shortcut change: every one of its 144 command
// rows and 69 shelf rows follows the controller's settings and clashes. Goal: within one 60 Hz
// frame (16 ms), offscreen.

#include "fenro/app/FenroModel.h"
#include "fenro/app/ShortcutsTab.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimHotKeyService.h"
#include "platform/sim/SimMainQueue.h"
#include "wendrix/HotKeys.h"
#include "wendrix/views/ViewHarness.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using wendrix::Shortcut;

// A controller over a simulated desktop, its settings file in a folder of its own.
struct World {
    World() : queue(clock), desktop(&clock), hotKeys(&service) {
        desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"}});
        const std::vector<std::string> arguments{"fenro", "--state-dir", folder.path().toStdString()};
        context = wendrix::AppContext::make("app.fenro.Fenro", wendrix::AccentPair::fenro(), wendrix::OwnerConfig(wendrix::OwnerConfig::Info{}),
                                            arguments, true, [this](const std::optional<std::string>&) { return defaults; });
        fenro::FenroModel::Services services{fenro::AXPlatform{desktop, desktop, desktop, desktop, clock}, desktop, desktop, desktop, queue,
                                             hotKeys};
        model = std::make_unique<fenro::FenroModel>(context, std::move(services), false, wendrix::PermissionMonitor::Check{}, arguments);
    }

    QTemporaryDir folder;
    platform::SimClock clock;
    platform::SimMainQueue queue;
    platform::SimDesktop desktop;
    platform::SimHotKeyService service;
    wendrix::HotKeys hotKeys;
    std::shared_ptr<platform::SimDefaults> defaults = std::make_shared<platform::SimDefaults>();
    std::shared_ptr<wendrix::AppContext> context;
    std::unique_ptr<fenro::FenroModel> model;
};

// The tab refreshing every row after a change of the left half's keys (a clash on every other
// pass), without the controller's own saving and registering.
void BM_ShortcutsTabRefreshAfterOneChange(benchmark::State& state) {
    wendrix::ViewHarness::shared().reset();
    World world;
    std::optional<fenro::UndoNote> note;
    fenro::ShortcutsTab tab(*world.model, wendrix::Binding<std::optional<fenro::UndoNote>>::over(note), QString());
    tab.resize(912, 560);
    tab.show();
    const Shortcut right{124, Shortcut::Modifiers::control | Shortcut::Modifiers::option | Shortcut::Modifiers::command};
    bool clash = false;
    for (auto _ : state) {
        state.PauseTiming();
        clash = !clash;
        QSignalBlocker quiet(world.model.get());
        world.model->setCommandShortcut(fenro::Command::leftHalf, clash ? std::optional<Shortcut>(right) : std::nullopt);
        state.ResumeTiming();
        tab.refresh();
    }
}
BENCHMARK(BM_ShortcutsTabRefreshAfterOneChange)->Unit(benchmark::kMillisecond);

// The whole road of one recorded shortcut: the controller saves, applies and registers the
// settings, and the tab follows each change it announces.
void BM_ShortcutChangeThroughTheTab(benchmark::State& state) {
    wendrix::ViewHarness::shared().reset();
    World world;
    std::optional<fenro::UndoNote> note;
    fenro::ShortcutsTab tab(*world.model, wendrix::Binding<std::optional<fenro::UndoNote>>::over(note), QString());
    tab.resize(912, 560);
    tab.show();
    const Shortcut right{124, Shortcut::Modifiers::control | Shortcut::Modifiers::option | Shortcut::Modifiers::command};
    bool clash = false;
    for (auto _ : state) {
        clash = !clash;
        world.model->setCommandShortcut(fenro::Command::leftHalf, clash ? std::optional<Shortcut>(right) : std::nullopt);
    }
}
BENCHMARK(BM_ShortcutChangeThroughTheTab)->Unit(benchmark::kMillisecond);

} // namespace
