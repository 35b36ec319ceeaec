// Key-to-move latency on a private X server, the whole road as `fenro` runs it: a key combination
// injected with XTest, the hot key, the controller (`FenroModel` over the X11 desktop) and the
// window layer, until the xterm's frame reports its last change. Two peers in one run,
// interleaved: our left-half and right-half shortcuts, and openbox's own MoveResizeTo key binding
// doing the same half-screen moves. Reports medians, 95th percentiles, their ratios and the frame
// changes per press on each side, with the round trips our connection waited for. A second
// benchmark presses 2,000 times and reports the slowest press and the resident memory before and
// after. (The controller's own cost on the simulated desktop: controller_bench's ShortcutPress.)

#include "FrameWatch.h"
#include "KeyRace.h"
#include "Measures.h"
#include "ModelScene.h"
#include "OpenboxKeys.h"
#include "XtermInFront.h"
#include "XvfbSession.h"
#include "fenro/controller/model/FenroModel.h"
#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11Keyboard.h"
#include "wendrix/basics/Log.h"

#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;
using platform::testing::XvfbSession;
using fenro::bench::FrameWatch;
using fenro::bench::mean;
using fenro::bench::percentile;
using fenro::bench::residentMiB;

class SteadyClock : public platform::Clock {
public:
    Seconds monotonic() override { return Steady::now().time_since_epoch(); }
    std::chrono::system_clock::time_point wall() override { return std::chrono::system_clock::now(); }
    void sleep(std::chrono::microseconds d) override { std::this_thread::sleep_for(d); }
};

// The whole program's road on a private desktop with an xterm in front.
struct Road {
    std::unique_ptr<XvfbSession> session;
    platform::SimClock simClock;
    platform::SimMainQueue queue{simClock};
    std::unique_ptr<platform::x11::X11Desktop> desktop;
    std::unique_ptr<platform::x11::X11HotKeys> keys;
    platform::SimDesktop noOwnWindows;
    SteadyClock clock;
    wendrix::HotKeys hotKeys;
    std::shared_ptr<platform::SimDefaults> defaults = std::make_shared<platform::SimDefaults>();
    std::filesystem::path folder;
    std::unique_ptr<fenro::FenroModel> model;
    xcb_connection_t* inject = nullptr;
    xcb_connection_t* watch = nullptr;
    std::unique_ptr<platform::x11::X11Keyboard> keyboard;
    xcb_window_t root = 0, xterm = 0, frame = 0;
    std::optional<FrameWatch> watcher;

    ~Road() {
        watcher.reset();
        model.reset();
        if (inject) xcb_disconnect(inject);
        if (watch) xcb_disconnect(watch);
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
        wendrix::Log::setSink(nullptr);
    }

    // Nothing but the reason when the road cannot be set up here.
    std::optional<std::string> start() {
        std::string why;
        XvfbSession::Options options;
        options.openboxKeyboard = fenro::bench::openboxHalfKeys;
        session = XvfbSession::start(options, &why);
        if (!session) return "no private X server: " + why;
        inject = session->connect();
        watch = session->connect();
        root = xcb_setup_roots_iterator(xcb_get_setup(inject)).data->root;
        const auto front = fenro::bench::XtermInFront::open(*session, inject);
        if (!front) return std::string("no xterm in front (is xterm installed?)");
        xterm = front->window;
        frame = front->frame;

        wendrix::Log::setSink([](std::string_view, std::string_view, std::string_view) {});
        desktop = platform::x11::X11Desktop::open(queue, session->display(), &why);
        keys = platform::x11::X11HotKeys::open(session->display(), &why);
        if (!desktop || !keys) return why;
        hotKeys.setService(keys.get());
        folder = std::filesystem::temp_directory_path() / ("fenro-key-bench-" + std::to_string(::getpid()));
        model = fenro::sceneModel(fenro::sceneContext(folder, defaults),
                                  fenro::FenroModel::Services(fenro::WindowLayer{*desktop, *desktop, *desktop, noOwnWindows, clock},
                                                              *desktop, *desktop, queue, hotKeys));
        model->start();
        queue.runPending();
        keyboard = platform::x11::X11Keyboard::read(inject);
        if (!keyboard) return std::string("no keyboard");
        watcher.emplace(watch, frame);
        return std::nullopt;
    }

    void key(std::uint32_t keysym, bool down) {
        xcb_test_fake_input(inject, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, *keyboard->keycodeForKeysym(keysym),
                            XCB_CURRENT_TIME, root, 0, 0, 0);
    }
    // One turn of the program's main loop: key presses, the desktop's own events (which keep
    // the windows' states current between commands), then queued work.
    void serve() {
        pollfd p[] = {{keys->fileDescriptor(), POLLIN, 0}, {desktop->fileDescriptor(), POLLIN, 0}};
        ::poll(p, 2, 1);
        {
            platform::x11::X11Desktop::OneCommand command(*desktop);
            keys->dispatch();
        }
        desktop->takeEvents();
        queue.runPending();
    }
    void sync() { std::free(xcb_get_input_focus_reply(inject, xcb_get_input_focus(inject), nullptr)); }

    struct Sample {
        double ms = 0;
        int changes = 0;
        std::uint64_t roundTrips = 0;
    };
    // One press: hold the modifiers, then time from the arrow's press to the frame's last change
    // (no change for 60 ms after it).
    std::optional<Sample> press(bool ours, bool left) {
        const std::vector<std::uint32_t> mods{XKB_KEY_Control_L, XKB_KEY_Alt_L, std::uint32_t(ours ? XKB_KEY_Super_L : XKB_KEY_Shift_L)};
        for (auto m : mods) key(m, true);
        sync();
        keys->dispatch();
        desktop->takeEvents();
        watcher->reset();
        const auto trips = desktop->roundTrips();
        const auto start = Steady::now();
        key(left ? XKB_KEY_Left : XKB_KEY_Right, true);
        xcb_flush(inject);
        const bool moved = watcher->settled(std::chrono::milliseconds(60), start + std::chrono::seconds(3), [&] { serve(); });
        key(left ? XKB_KEY_Left : XKB_KEY_Right, false);
        for (auto it = mods.rbegin(); it != mods.rend(); ++it) key(*it, false);
        sync();
        keys->dispatch();
        if (!moved) return std::nullopt;
        return Sample{std::chrono::duration<double, std::milli>(watcher->lastAt() - start).count(), watcher->changes(),
                      desktop->roundTrips() - trips};
    }
};

void BM_KeyToMove(benchmark::State& state) {
    Road road;
    if (const auto why = road.start()) {
        state.SkipWithError(why->c_str());
        return;
    }
    const int samples = static_cast<int>(state.range(0));
    std::vector<double> oursMs, openboxMs, oursChanges, openboxChanges, trips;
    // Beside another window manager (FENRO_TEST_WM) there is no peer: our side alone, with each
    // press going to the other half.
    const bool peer = road.session->windowManager() == "openbox";
    bool left = true;
    // Warm-up: the first moves pay for the window manager's and our first reads.
    for (int i = 0; i < 4; ++i) {
        road.press(true, left);
        if (peer) road.press(false, !left);
        left = !left;
    }
    for (auto _ : state) {
        for (int i = 0; i < samples; ++i) {
            if (auto s = road.press(true, left)) {
                oursMs.push_back(s->ms);
                oursChanges.push_back(s->changes);
                trips.push_back(double(s->roundTrips));
            }
            if (auto s = peer ? road.press(false, !left) : std::nullopt) {
                openboxMs.push_back(s->ms);
                openboxChanges.push_back(s->changes);
            }
            left = !left;
        }
    }
    if (oursMs.empty() || (peer && openboxMs.empty())) {
        state.SkipWithError("no move was seen");
        return;
    }
    if (!peer) {
        const double om = percentile(oursMs, 0.5), op = percentile(oursMs, 0.95);
        state.counters["fenro_median_ms"] = om;
        state.counters["fenro_p95_ms"] = op;
        state.counters["fenro_frame_changes"] = mean(oursChanges);
        state.counters["fenro_round_trips"] = mean(trips);
        state.counters["samples"] = double(oursMs.size());
        std::printf("key to last frame change beside %s: fenro median %.3f ms p95 %.3f ms; frame changes per press %.2f; "
                    "round trips per press %.2f\n",
                    road.session->windowManager().c_str(), om, op, mean(oursChanges), mean(trips));
        return;
    }
    const auto race = fenro::bench::countKeyRace(state, oursMs, openboxMs, oursChanges, openboxChanges);
    state.counters["fenro_round_trips"] = mean(trips);
    state.counters["samples"] = double(std::min(oursMs.size(), openboxMs.size()));
    std::printf("key to last frame change: fenro median %.3f ms p95 %.3f ms; openbox median %.3f ms p95 %.3f ms; "
                "ratios %.2f (goal 1.2) and %.2f (goal 1.5); frame changes per press %.2f and %.2f; round trips per press %.2f\n",
                race.oursMedian, race.oursP95, race.openboxMedian, race.openboxP95, race.medianRatio(),
                race.p95Ratio(), race.oursChanges, race.openboxChanges, mean(trips));
}
BENCHMARK(BM_KeyToMove)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// 2,000 presses alternating left and right half: the slowest press and the memory held.
void BM_TwoThousandPresses(benchmark::State& state) {
    Road road;
    if (const auto why = road.start()) {
        state.SkipWithError(why->c_str());
        return;
    }
    bool left = true;
    for (int i = 0; i < 20; ++i, left = !left) road.press(true, left);
    const double before = residentMiB();
    double slowest = 0;
    int missed = 0;
    for (auto _ : state) {
        for (int i = 0; i < 2000; ++i, left = !left) {
            if (auto s = road.press(true, left)) slowest = std::max(slowest, s->ms);
            else ++missed;
        }
    }
    const double after = residentMiB();
    state.counters["slowest_ms"] = slowest;
    state.counters["missed"] = missed;
    state.counters["rss_before_mib"] = before;
    state.counters["rss_after_mib"] = after;
    std::printf("2000 presses: slowest %.3f ms (goal under 100), %d without a move; resident %.1f MiB before, %.1f MiB after\n",
                slowest, missed, before, after);
}
BENCHMARK(BM_TwoThousandPresses)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
