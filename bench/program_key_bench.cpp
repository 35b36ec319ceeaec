// Key-to-move latency of the whole program, as a user meets it: the optimised `fenro` process with
// its default settings (the snap outline on) on a private desktop (Xvfb, openbox, trayer where it
// is installed, a session bus of its own), an xterm in front, and key combinations sent with
// XTest. Each press is timed from the arrow's press to the xterm frame's last change (no change
// for 60 ms after it). Two peers, pressed alternately: our left-half and right-half shortcuts,
// and openbox's own MoveResizeTo key bindings doing the same half-screen moves. Some of our
// presses come 150–200 ms after the one before, while its outline still shows. Reports each
// side's median and 95th percentile, their ratios, the frame changes per press, the program's
// resident memory and the machine's load. A second benchmark presses 2,000 times, 150 ms apart,
// and reports the slowest press, the presses over 50 ms and the resident memory after the first
// 200 and after all of them.
//
// FENRO_BENCH_PROGRAM runs another build of the program (an earlier one, to compare); the
// program's process id is printed as it starts, for a profiler to attach to.
// (The controller's road in this process: key_to_move_bench.)

#include "FrameWatch.h"
#include "KeyRace.h"
#include "Measures.h"
#include "OpenboxKeys.h"
#include "PrivateBus.h"
#include "XtermInFront.h"
#include "XvfbSession.h"
#include "platform/x11/X11Keyboard.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;
using fenro::bench::FrameWatch;
using fenro::bench::percentile;
using platform::testing::XvfbSession;

bool onPath(const std::string& program) {
    std::istringstream dirs(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

double msSince(Steady::time_point start, Steady::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The private desktop with the program running on it.
struct Desk {
    std::unique_ptr<platform::testing::PrivateBus> bus; // outlives the desktop's processes
    std::unique_ptr<XvfbSession> session;
    fs::path home;
    pid_t pid = 0; // the program's
    xcb_connection_t* inject = nullptr;
    xcb_connection_t* watch = nullptr;
    std::unique_ptr<platform::x11::X11Keyboard> keyboard;
    xcb_window_t root = 0;
    fenro::bench::XtermInFront xterm;
    std::optional<FrameWatch> watcher;

    ~Desk() {
        watcher.reset();
        stopProgram();
        if (inject) xcb_disconnect(inject);
        if (watch) xcb_disconnect(watch);
        session.reset();
        std::error_code ec;
        if (!home.empty()) fs::remove_all(home, ec);
    }

    // Nothing but the reason when the desk cannot be set up here.
    std::optional<std::string> start() {
        if (!platform::testing::PrivateBus::installed()) return std::string("dbus-daemon is not installed (scripts/setup installs it)");
        std::string why;
        bus = platform::testing::PrivateBus::start(&why);
        if (!bus) return why;
        XvfbSession::Options options;
        options.windowManagerName = "openbox";
        options.openboxKeyboard = fenro::bench::openboxHalfKeys;
        session = XvfbSession::start(options, &why);
        if (!session) return "no private X server: " + why;
        // A tray host, as on a user's desktop (the program's icon sits in it).
        if (onPath("trayer"))
            session->spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                            "--SetDockType", "true", "--SetPartialStrut", "true"});
        inject = session->connect();
        watch = session->connect();
        root = xcb_setup_roots_iterator(xcb_get_setup(inject)).data->root;
        const auto front = fenro::bench::XtermInFront::open(*session, inject);
        if (!front) return std::string("no xterm in front (is xterm installed?)");
        xterm = *front;
        keyboard = platform::x11::X11Keyboard::read(inject);
        if (!keyboard) return std::string("no keyboard");

        char tmpl[] = "/tmp/fenro-program-bench-XXXXXX";
        if (!::mkdtemp(tmpl)) return std::string("no temporary folder");
        home = tmpl;
        // Onboarded already, so no first-run window opens over the xterm; every setting its default.
        fs::create_directories(home / "config" / "app.fenro.Fenro");
        std::ofstream(home / "config" / "app.fenro.Fenro" / "defaults.json") << R"({"onboarded": true})";
        if (const auto failed = startProgram()) return failed;
        watcher.emplace(watch, xterm.frame);
        // Ready once a shortcut moves the xterm (the program grabs its keys a moment after it starts).
        bool left = true;
        const auto deadline = Steady::now() + std::chrono::seconds(30);
        while (!press(true, left)) {
            if (Steady::now() > deadline || !running())
                return "the program moved nothing within 30 s; it said:\n" + log();
            left = !left;
        }
        return std::nullopt;
    }

    std::optional<std::string> startProgram() {
        const char* other = std::getenv("FENRO_BENCH_PROGRAM");
        const std::string program = other && *other ? other : FENRO_PROGRAM;
        std::vector<std::string> env;
        for (char** e = environ; e && *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("DISPLAY=", 0) && entry.rfind("XDG_", 0) && entry.rfind("QT_QPA_PLATFORM=", 0) &&
                entry.rfind("DBUS_SESSION_BUS_ADDRESS=", 0))
                env.push_back(entry);
        }
        env.push_back("DISPLAY=" + session->display());
        env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
        env.push_back("XDG_DATA_HOME=" + (home / "data").string());
        env.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
        env.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus->address);
        fs::create_directories(home / "runtime");
        fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        std::vector<std::string> argv{program};
        std::vector<char*> a, e;
        for (auto& s : argv) a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : env) e.push_back(s.data());
        e.push_back(nullptr);
        const std::string logFile = (home / "fenro.log").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int failed = posix_spawn(&pid, a[0], &actions, nullptr, a.data(), e.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed) {
            pid = 0;
            return "cannot start " + program;
        }
        std::fprintf(stderr, "fenro pid %d (%s)\n", int(pid), program.c_str());
        return std::nullopt;
    }

    void stopProgram() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 1000; ++i) {
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = 0;
    }

    bool running() { return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; }
    std::string log() const {
        std::ifstream in(home / "fenro.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    double residentMiB() const { return fenro::bench::residentMiB(std::to_string(pid)); }

    void key(std::uint32_t keysym, bool down) {
        xcb_test_fake_input(inject, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, *keyboard->keycodeForKeysym(keysym),
                            XCB_CURRENT_TIME, root, 0, 0, 0);
    }
    void sync() { std::free(xcb_get_input_focus_reply(inject, xcb_get_input_focus(inject), nullptr)); }

    struct Sample {
        double ms = 0;
        int changes = 0;
    };
    // One press: hold the modifiers, then time from the arrow's press to the frame's last change.
    std::optional<Sample> press(bool ours, bool left) {
        const std::vector<std::uint32_t> mods{XKB_KEY_Control_L, XKB_KEY_Alt_L,
                                              std::uint32_t(ours ? XKB_KEY_Super_L : XKB_KEY_Shift_L)};
        for (auto m : mods) key(m, true);
        sync();
        watcher->reset();
        const auto start = Steady::now();
        key(left ? XKB_KEY_Left : XKB_KEY_Right, true);
        xcb_flush(inject);
        const bool moved = watcher->settled(std::chrono::milliseconds(60), start + std::chrono::seconds(3));
        key(left ? XKB_KEY_Left : XKB_KEY_Right, false);
        for (auto it = mods.rbegin(); it != mods.rend(); ++it) key(*it, false);
        sync();
        if (!moved) return std::nullopt;
        return Sample{msSince(start, watcher->lastAt()), watcher->changes()};
    }
};

void BM_ProgramKeyToMove(benchmark::State& state) {
    const std::string loadBefore = fenro::bench::loadAverage();
    Desk desk;
    if (const auto why = desk.start()) {
        state.SkipWithError(why->c_str());
        return;
    }
    const int pairs = static_cast<int>(state.range(0));
    std::vector<double> oursMs, spacedMs, openboxMs, oursChanges, openboxChanges;
    int missed = 0;
    std::mt19937 random(1);
    std::uniform_int_distribution<int> gap(150, 200);
    bool left = false; // the warm-up press went to the left half
    // Warm-up: the first moves pay for openbox's first reads.
    for (int i = 0; i < 4; ++i, left = !left) {
        desk.press(true, left);
        desk.press(false, !left);
    }
    auto lastOurs = Steady::now();
    for (auto _ : state) {
        for (int i = 0; i < pairs; ++i, left = !left) {
            // Every other one of our presses comes 150–200 ms after our one before: its outline
            // still shows.
            const bool spaced = i % 2 == 1;
            if (spaced) std::this_thread::sleep_until(lastOurs + std::chrono::milliseconds(gap(random)));
            lastOurs = Steady::now();
            if (auto s = desk.press(true, left)) {
                oursMs.push_back(s->ms);
                oursChanges.push_back(s->changes);
                if (spaced) spacedMs.push_back(s->ms);
            } else {
                ++missed;
            }
            if (auto s = desk.press(false, !left)) {
                openboxMs.push_back(s->ms);
                openboxChanges.push_back(s->changes);
            } else {
                ++missed;
            }
        }
    }
    const double rss = desk.residentMiB();
    const std::string loadAfter = fenro::bench::loadAverage();
    if (oursMs.empty() || openboxMs.empty()) {
        state.SkipWithError("no move was seen");
        return;
    }
    const auto race = fenro::bench::countKeyRace(state, oursMs, openboxMs, oursChanges, openboxChanges);
    state.counters["spaced_median_ms"] = percentile(spacedMs, 0.5);
    state.counters["spaced_p95_ms"] = percentile(spacedMs, 0.95);
    state.counters["missed"] = missed;
    state.counters["fenro_rss_mib"] = rss;
    std::printf("program key to last frame change, %zu presses each: fenro median %.3f ms p95 %.3f ms (spaced 150-200 ms: "
                "median %.3f p95 %.3f); openbox median %.3f ms p95 %.3f ms; ratios %.2f (goal 1.3) and %.2f (goal 2); "
                "frame changes per press %.2f and %.2f; %d without a move; fenro resident %.1f MiB; load %s before, %s after\n",
                oursMs.size(), race.oursMedian, race.oursP95, percentile(spacedMs, 0.5), percentile(spacedMs, 0.95),
                race.openboxMedian, race.openboxP95, race.medianRatio(), race.p95Ratio(),
                race.oursChanges, race.openboxChanges, missed, rss, loadBefore.c_str(), loadAfter.c_str());
}
BENCHMARK(BM_ProgramKeyToMove)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// 2,000 presses alternating left and right half, 150 ms apart: the slowest, those over 50 ms and
// the memory the program holds.
void BM_ProgramTwoThousandPresses(benchmark::State& state) {
    const std::string loadBefore = fenro::bench::loadAverage();
    Desk desk;
    if (const auto why = desk.start()) {
        state.SkipWithError(why->c_str());
        return;
    }
    bool left = false;
    const double atStart = desk.residentMiB();
    double after200 = 0, slowest = 0;
    int over50 = 0, missed = 0;
    std::vector<double> ms;
    auto next = Steady::now();
    for (auto _ : state) {
        for (int i = 0; i < 2000; ++i, left = !left) {
            std::this_thread::sleep_until(next);
            next = Steady::now() + std::chrono::milliseconds(150);
            if (auto s = desk.press(true, left)) {
                ms.push_back(s->ms);
                slowest = std::max(slowest, s->ms);
                if (s->ms > 50) ++over50;
            } else {
                ++missed;
            }
            if (i == 199) after200 = desk.residentMiB();
        }
    }
    const double after = desk.residentMiB();
    const std::string loadAfter = fenro::bench::loadAverage();
    state.counters["slowest_ms"] = slowest;
    state.counters["over_50ms"] = over50;
    state.counters["missed"] = missed;
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["rss_start_mib"] = atStart;
    state.counters["rss_after_200_mib"] = after200;
    state.counters["rss_after_2000_mib"] = after;
    std::printf("program, 2000 presses 150 ms apart: median %.3f ms, slowest %.3f ms (goal under 50), %d over 50 ms, "
                "%d without a move; fenro resident %.1f MiB at start, %.1f after 200, %.1f after 2000 (goal within 2 MB "
                "of after 200); load %s before, %s after\n",
                percentile(ms, 0.5), slowest, over50, missed, atStart, after200, after, loadBefore.c_str(), loadAfter.c_str());
}
BENCHMARK(BM_ProgramTwoThousandPresses)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
