// The settings window's shortcuts tab after one shortcut change: every one of its 144 command
// rows and 69 shelf rows follows the controller's settings and clashes. Goal: within one 60 Hz
// frame (16 ms), offscreen.

#include "../Fenro/app/shots/SettingsWorld.h"
#include "fenro/app/settings/shortcuts/ShortcutsTab.h"
#include "wendrix/views/ViewHarness.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using wendrix::Shortcut;

// The tab over a fresh controller, laid out and shown offscreen; each `change` gives the left
// half the right half's keys (a clash) or takes them off again.
struct Stage {
    Stage() {
        wendrix::ViewHarness::shared().reset();
        tab = std::make_unique<fenro::ShortcutsTab>(*world.model, wendrix::Binding<std::optional<fenro::UndoNote>>::over(note), QString());
        tab->resize(912, 560);
        tab->show();
    }
    void change() {
        clash = !clash;
        const Shortcut right{124, Shortcut::Modifiers::control | Shortcut::Modifiers::option | Shortcut::Modifiers::command};
        world.model->edits().setCommandShortcut(fenro::Command::leftHalf, clash ? std::optional<Shortcut>(right) : std::nullopt);
    }

    fenro::shots::World world;
    std::optional<fenro::UndoNote> note;
    std::unique_ptr<fenro::ShortcutsTab> tab;
    bool clash = false;
};

// The tab's refresh alone, the controller's saving and registering left out.
void BM_ShortcutsTabRefreshAfterOneChange(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        state.PauseTiming();
        {
            QSignalBlocker quiet(stage.world.model.get());
            stage.change();
        }
        state.ResumeTiming();
        stage.tab->refresh();
    }
}
BENCHMARK(BM_ShortcutsTabRefreshAfterOneChange)->Unit(benchmark::kMillisecond);

// The whole road of one recorded shortcut: the controller saves, applies and registers the
// settings, and the tab follows each change it announces.
void BM_ShortcutChangeThroughTheTab(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) stage.change();
}
BENCHMARK(BM_ShortcutChangeThroughTheTab)->Unit(benchmark::kMillisecond);

} // namespace
