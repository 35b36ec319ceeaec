// Key-to-move latency on a private X server: a key combination injected with XTest, until the
// probe window's frame reports the move (its ConfigureNotify at the target). Two peers in one
// run, interleaved: our hot key running the front-window command through the window layer, and
// openbox's own MoveResizeTo key binding doing the same move. Reports medians, 95th percentiles
// and the ratio of the medians.

#include "XvfbSession.h"
#include "fenro/ax/Screens.h"
#include "fenro/ax/WindowMover.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11Keyboard.h"

#include <benchmark/benchmark.h>
#include <poll.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;
using platform::testing::XvfbSession;
using wendrix::Rect;

class SteadyClock : public platform::Clock {
public:
    Seconds monotonic() override { return Steady::now().time_since_epoch(); }
    std::chrono::system_clock::time_point wall() override { return std::chrono::system_clock::now(); }
    void sleep(std::chrono::microseconds d) override { std::this_thread::sleep_for(d); }
};

// Openbox moves the frame itself on these keys: left half and right half, frame included.
const char* kOpenboxKeys = R"(
<keybind key="C-A-W-Left"><action name="MoveResizeTo"><x>0</x><y>0</y><width>960</width><height>1080</height></action></keybind>
<keybind key="C-A-W-Right"><action name="MoveResizeTo"><x>960</x><y>0</y><width>960</width><height>1080</height></action></keybind>
)";

// Watches the probe's frame window on a connection and thread of its own; notes when the frame
// reports its top-left at the expected x.
class FrameWatch {
public:
    FrameWatch(xcb_connection_t* c, xcb_window_t frame) : c_(c), frame_(frame) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, frame_, XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        thread_ = std::thread([this] { run(); });
    }
    ~FrameWatch() {
        stop_ = true;
        thread_.join();
    }
    void expect(int x) {
        arrived_ = false;
        expectedX_ = x;
    }
    bool arrived() const { return arrived_; }
    Steady::time_point at() const { return at_; }

private:
    void run() {
        while (!stop_) {
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&p, 1, 20);
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                if ((e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY) {
                    auto* n = reinterpret_cast<xcb_configure_notify_event_t*>(e);
                    if (n->window == frame_ && n->x == expectedX_ && n->y == 0 && !arrived_) {
                        at_ = Steady::now();
                        arrived_ = true;
                    }
                }
                std::free(e);
            }
        }
    }
    xcb_connection_t* c_;
    xcb_window_t frame_;
    std::thread thread_;
    std::atomic<bool> stop_{false}, arrived_{false};
    std::atomic<int> expectedX_{-1};
    Steady::time_point at_;
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::min<double>(double(v.size() - 1), std::ceil(p * double(v.size())) - 1));
    return v[i];
}

void BM_KeyToMove(benchmark::State& state) {
    std::string why;
    XvfbSession::Options options;
    options.openboxKeyboard = kOpenboxKeys;
    auto session = XvfbSession::start(options, &why);
    if (!session) {
        state.SkipWithError(("no private X server: " + why).c_str());
        return;
    }
    const auto probe = session->openClient({"--geometry", "400x300+300+200"});
    if (!probe) {
        state.SkipWithError("the probe window did not open");
        return;
    }

    // Ours: the desktop, the window layer over it and the hot-key service, all on this thread.
    platform::SimClock simClock;
    platform::SimMainQueue queue(simClock);
    auto desktop = platform::x11::X11Desktop::open(queue, session->display(), &why);
    auto hotKeys = platform::x11::X11HotKeys::open(session->display(), &why);
    if (!desktop || !hotKeys) {
        state.SkipWithError(why.c_str());
        return;
    }
    platform::SimDesktop noOwnWindows;
    SteadyClock clock;
    const fenro::AXPlatform ax{*desktop, *desktop, *desktop, noOwnWindows, clock};
    using M = wendrix::Shortcut::Modifiers;
    hotKeys->registerHotKey(1, {0x7B, M::control | M::option | M::shift}); // left half
    hotKeys->registerHotKey(2, {0x7C, M::control | M::option | M::shift}); // right half
    // What a window command does: the frontmost application, its front window, the displays,
    // then the frame writes with the read-back.
    hotKeys->setPressHandler([&](platform::HotKeyService::Id id) {
        const auto app = desktop->frontmost();
        if (!app) return;
        const auto front = fenro::WindowMover::front(ax, app->pid);
        if (!std::holds_alternative<fenro::AXWindow>(front)) return;
        const auto displays = fenro::Screens::displays(*desktop);
        if (displays.empty()) return;
        const Rect area = displays[0].visible;
        const Rect target = id == 1 ? Rect(area.x, area.y, area.width / 2, area.height)
                                    : Rect(area.x + area.width / 2, area.y, area.width / 2, area.height);
        benchmark::DoNotOptimize(fenro::WindowMover::place(ax, std::get<fenro::AXWindow>(front), target, area));
    });

    // The test's own connections: one injects keys, one watches the frame.
    xcb_connection_t* inject = session->connect();
    xcb_connection_t* watch = session->connect();
    auto keyboard = platform::x11::X11Keyboard::read(inject);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(inject)).data->root;
    xcb_window_t frame = probe->window;
    for (;;) {
        auto* tree = xcb_query_tree_reply(inject, xcb_query_tree(inject, frame), nullptr);
        if (!tree) break;
        const bool top = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (top) break;
        frame = parent;
    }
    std::optional<FrameWatch> watcherHolder(std::in_place, watch, frame);
    FrameWatch& watcher = *watcherHolder;
    auto key = [&](std::uint32_t keysym, bool down) {
        xcb_test_fake_input(inject, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, *keyboard->keycodeForKeysym(keysym),
                            XCB_CURRENT_TIME, root, 0, 0, 0);
    };

    // One sample: hold the modifiers, then time from the arrow's press to the frame's report.
    auto sample = [&](bool ours, bool left) -> std::optional<double> {
        const std::vector<std::uint32_t> mods{XKB_KEY_Control_L, XKB_KEY_Alt_L, std::uint32_t(ours ? XKB_KEY_Shift_L : XKB_KEY_Super_L)};
        const std::uint32_t arrow = left ? XKB_KEY_Left : XKB_KEY_Right;
        for (auto m : mods) key(m, true);
        std::free(xcb_get_input_focus_reply(inject, xcb_get_input_focus(inject), nullptr));
        hotKeys->dispatch();
        watcher.expect(left ? 0 : 960);
        const auto start = Steady::now();
        key(arrow, true);
        xcb_flush(inject);
        const auto deadline = start + std::chrono::seconds(5);
        while (!watcher.arrived() && Steady::now() < deadline) {
            pollfd p{hotKeys->fileDescriptor(), POLLIN, 0};
            ::poll(&p, 1, 1);
            hotKeys->dispatch();
        }
        key(arrow, false);
        for (auto it = mods.rbegin(); it != mods.rend(); ++it) key(*it, false);
        std::free(xcb_get_input_focus_reply(inject, xcb_get_input_focus(inject), nullptr));
        hotKeys->dispatch();
        if (!watcher.arrived()) return std::nullopt;
        return std::chrono::duration<double, std::milli>(watcher.at() - start).count();
    };

    const int samples = static_cast<int>(state.range(0));
    std::vector<double> oursMs, openboxMs;
    bool left = true;
    // Warm-up: the first moves pay for the window manager's and our first reads.
    for (int i = 0; i < 4; ++i, left = !left) {
        sample(true, left);
        left = !left;
        sample(false, left);
    }
    for (auto _ : state) {
        for (int i = 0; i < samples; ++i) {
            if (auto ms = sample(true, left)) oursMs.push_back(*ms);
            left = !left;
            if (auto ms = sample(false, left)) openboxMs.push_back(*ms);
            left = !left;
        }
    }
    watcherHolder.reset();
    xcb_disconnect(inject);
    xcb_disconnect(watch);
    if (oursMs.empty() || openboxMs.empty()) {
        state.SkipWithError("no move was seen");
        return;
    }
    const double oursMedian = percentile(oursMs, 0.5), openboxMedian = percentile(openboxMs, 0.5);
    state.counters["fenro_median_ms"] = oursMedian;
    state.counters["fenro_p95_ms"] = percentile(oursMs, 0.95);
    state.counters["openbox_median_ms"] = openboxMedian;
    state.counters["openbox_p95_ms"] = percentile(openboxMs, 0.95);
    state.counters["ratio"] = oursMedian / openboxMedian;
    state.counters["samples"] = double(std::min(oursMs.size(), openboxMs.size()));
    std::printf("key to move: ours median %.3f ms p95 %.3f ms; openbox median %.3f ms p95 %.3f ms; ratio %.2f (goal 1.3)\n",
                oursMedian, percentile(oursMs, 0.95), openboxMedian, percentile(openboxMs, 0.95), oursMedian / openboxMedian);
}

BENCHMARK(BM_KeyToMove)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
