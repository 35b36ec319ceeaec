// A slider moved in the settings window: 60 steps, one a frame at 60 Hz, each applied at once.
// Goal: the settings file written at most 3 times for the whole drag (each write is a whole new
// file synced to the disk). The counter `writes` is the most writes any one drag made.

#include "../Fenro/app/shots/SettingsWorld.h"
#include "platform/qt/QtText.h"
#include "wendrix/views/ViewHarness.h"
#include "wendrix/views/controls/GlassSlider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <sys/stat.h>

namespace {

// The layouts tab's first slider (the gap between windows), shown offscreen.
struct Stage {
    Stage() {
        wendrix::ViewHarness::shared().reset();
        holder = fenro::shots::settingsWindow(fenro::SettingsRoot::Tab::layouts);
        holder->resize(912, 700);
        holder->show();
        slider = holder->findChild<wendrix::GlassSlider*>(QStringLiteral("valueRow.slider"));
    }
    // The settings file's inode: each save moves a new file over the old one.
    ino_t inode() const {
        const auto folder = std::filesystem::path(platform::qt::stdstr(holder->world().folder.path()));
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            struct stat info {};
            if (entry.path().filename() == "settings.json" && ::stat(entry.path().c_str(), &info) == 0) return info.st_ino;
        }
        return 0;
    }
    // One drag of 60 steps (up, then down the next time), one a frame; the writes it made once
    // the controller's timers have run.
    int drag() {
        int writes = 0;
        ino_t last = inode();
        const auto look = [&] {
            if (const ino_t now = inode(); now != last) {
                last = now;
                ++writes;
            }
        };
        for (int step = 0; step < steps; ++step) {
            if (up) slider->accessibleIncrement();
            else slider->accessibleDecrement();
            holder->world().queue.advance(1.0 / 60);
            look();
        }
        up = !up;
        holder->world().queue.advance(5);
        look();
        return writes;
    }

    static constexpr int steps = 60;
    std::unique_ptr<fenro::shots::Holder> holder;
    wendrix::GlassSlider* slider = nullptr;
    bool up = true;
};

void BM_SliderDragSavesTheSettings(benchmark::State& state) {
    Stage stage;
    if (!stage.slider) {
        state.SkipWithError("no slider on the layouts tab");
        return;
    }
    int most = 0;
    for (auto _ : state) most = std::max(most, stage.drag());
    state.counters["writes"] = most;
    if (most > 3) state.SkipWithError("a drag wrote the settings file more than 3 times");
}
BENCHMARK(BM_SliderDragSavesTheSettings)->Unit(benchmark::kMillisecond);

} // namespace
