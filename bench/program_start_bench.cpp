// What a fresh start of the whole program pays for on first use, beside openbox with eight xterms
// (see ProgramDesk.h), each run a program started anew:
//   - the settings window at a second start: from running `fenro` again (the later start the
//     running copy answers by opening its settings) to the settings window viewable, and the
//     stall watch's lines (`stall: <ms> ms in <what>`) the running copy logged meanwhile;
//   - the first tile of the eight after the start (as soon as it answers on the bus) against the
//     next five: each a bus call (TileWindows, grid and rows in turn, so every frame changes),
//     timed from the call to the last change of any of the eight frames (none for 100 ms after
//     it). The desk's first program is left out: the xterms' first move costs them more.
// Reports each run and the medians. FENRO_BENCH_ROUNDS sets the runs (10 for the settings window,
// 5 for the tiles, unless told); FENRO_BENCH_IDLE_S the wait between the start and the second one
// (18 s unless told).

#include "FrameWatch.h"
#include "Measures.h"
#include "ProgramDesk.h"

#include "DesktopReader.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using fenro::bench::FrameWatch;
using fenro::bench::percentile;
using Steady = std::chrono::steady_clock;

double msBetween(Steady::time_point a, Steady::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void qtApplication() {
    static int argc = 1;
    static char name[] = "program_start_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

QDBusMessage message(const char* method, const QVariantList& arguments) {
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("app.fenro.Fenro"), QStringLiteral("/app/fenro/Fenro"),
                                                    QStringLiteral("app.fenro.Fenro.Actions"), QString::fromLatin1(method));
    m.setArguments(arguments);
    return m;
}

// Until the program answers on the bus (60 s at most); whether it did.
bool awaitReady(QDBusConnection& c, fenro::bench::ProgramDesk& desk) {
    const auto until = Steady::now() + std::chrono::seconds(60);
    while (Steady::now() < until && desk.running()) {
        const QDBusMessage reply = c.call(message("ShelfActions", {QStringLiteral("all"), QStringList{}}), QDBus::Block, 2000);
        if (reply.type() == QDBusMessage::ReplyMessage) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The stall watch's lines in `text`: how many, and the largest figure.
std::pair<int, double> stalls(const std::string& text, std::string* worst) {
    static const std::regex line(R"(stall: ([0-9.]+) ms in ([^\n]*))");
    int count = 0;
    double most = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
        ++count;
        const double ms = std::atof((*it)[1].str().c_str());
        if (ms > most) {
            most = ms;
            if (worst) *worst = (*it)[0].str();
        }
    }
    return {count, most};
}

int rounds(benchmark::State& state) {
    const char* text = std::getenv("FENRO_BENCH_ROUNDS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : static_cast<int>(state.range(0));
}

void BM_SettingsAtSecondStart(benchmark::State& state) {
    qtApplication();
    const std::string loadBefore = fenro::bench::loadAverage();
    fenro::bench::ProgramDesk desk;
    if (const auto why = desk.start({"openbox", 8})) return state.SkipWithError(why->c_str());
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(desk.bus->address), QStringLiteral("settings"));
    platform::testing::DesktopReader reader(desk.inject);
    const char* other = std::getenv("FENRO_BENCH_PROGRAM");
    const std::string program = other && *other ? other : FENRO_PROGRAM;
    std::vector<double> shownMs;
    int overLimit = 0;
    double worstStall = 0;
    for (auto _ : state) {
        for (int r = 0; r < rounds(state); ++r) {
            if (r > 0) {
                desk.stopProgram();
                if (const auto why = desk.startProgram()) return state.SkipWithError(why->c_str());
            }
            if (!awaitReady(bus, desk)) return state.SkipWithError(("the program did not answer on the bus:\n" + desk.log()).c_str());
            // Left alone a while after its start, as a user would be before asking for the window
            // (the program makes the window's content ahead 15 s after its launch).
            const char* idle = std::getenv("FENRO_BENCH_IDLE_S");
            std::this_thread::sleep_for(std::chrono::seconds(idle && std::atoi(idle) >= 0 ? std::atoi(idle) : 18));
            const std::size_t logBefore = desk.log().size();
            std::vector<std::string> env = desk.clientEnvironment();
            for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
                std::erase_if(env, [name](const std::string& e) { return e.rfind(std::string(name) + "=", 0) == 0; });
            env.push_back("XDG_CONFIG_HOME=" + (desk.home / "config").string());
            env.push_back("XDG_DATA_HOME=" + (desk.home / "data").string());
            env.push_back("XDG_CACHE_HOME=" + (desk.home / "cache").string());
            env.push_back("XDG_RUNTIME_DIR=" + (desk.home / "runtime").string());
            const auto start = Steady::now();
            const pid_t later = fenro::bench::ProgramDesk::spawnLogged({program}, env);
            bool shown = false;
            while (!shown && Steady::now() - start < std::chrono::seconds(20)) {
                for (auto w : reader.clients("fenro"))
                    if (reader.viewable(w) && reader.name(w).find("Settings") != std::string::npos) shown = true;
                if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            const double ms = msBetween(start, Steady::now());
            if (later > 0) ::waitpid(later, nullptr, 0);
            // The stall lines of the opening (written from the loop once it ran again).
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            std::string worst;
            const auto [count, most] = stalls(desk.log().substr(logBefore), &worst);
            if (!shown) {
                std::string windows;
                for (auto w : reader.clients("fenro")) windows += " \"" + reader.name(w) + "\"" + (reader.viewable(w) ? " (viewable)" : "");
                return state.SkipWithError(("the settings window did not show; the program's windows:" + windows + "\n" + desk.log()).c_str());
            }
            shownMs.push_back(ms);
            if (most > 50) ++overLimit;
            worstStall = std::max(worstStall, most);
            std::printf("  run %d: settings window shown %.0f ms after the second start; %d stall lines%s%s\n", r + 1, ms, count,
                        worst.empty() ? "" : ", the longest: ", worst.c_str());
        }
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("settings"));
    state.counters["shown_median_ms"] = percentile(shownMs, 0.5);
    state.counters["runs_with_stall_over_50ms"] = overLimit;
    std::printf("settings window at a second start, %zu runs: median %.0f ms (goal 200), p95 %.0f ms; runs with a stall over 50 ms "
                "%d, the longest %.0f ms; load %s / %s\n",
                shownMs.size(), percentile(shownMs, 0.5), percentile(shownMs, 0.95), overLimit, worstStall, loadBefore.c_str(),
                fenro::bench::loadAverage().c_str());
}

void BM_FirstTileAfterStart(benchmark::State& state) {
    qtApplication();
    const std::string loadBefore = fenro::bench::loadAverage();
    constexpr int kXterms = 8;
    fenro::bench::ProgramDesk desk;
    if (const auto why = desk.start({"openbox", kXterms})) return state.SkipWithError(why->c_str());
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(desk.bus->address), QStringLiteral("tiles"));
    std::vector<xcb_connection_t*> connections;
    std::vector<std::unique_ptr<FrameWatch>> watches;
    for (const auto& x : desk.xterms) {
        connections.push_back(desk.session->connect());
        watches.push_back(std::make_unique<FrameWatch>(connections.back(), x.frame));
    }
    // One tile as a bus call: from the call to the last frame change (none for 100 ms after all
    // eight changed, or a second after some did).
    auto tile = [&](const QString& layout) -> std::optional<double> {
        for (auto& w : watches) w->reset();
        const auto start = Steady::now();
        QDBusPendingCall pending = bus.asyncCall(message("TileWindows", {layout}), 30000);
        for (;;) {
            int changed = 0;
            Steady::time_point last{};
            for (auto& w : watches)
                if (w->changes()) {
                    ++changed;
                    last = std::max(last, w->lastAt());
                }
            const auto now = Steady::now();
            if ((changed == kXterms && now - last >= std::chrono::milliseconds(100)) ||
                (changed > 0 && now - last >= std::chrono::seconds(1)) || now - start > std::chrono::seconds(15)) {
                pending.waitForFinished();
                if (!changed) return std::nullopt;
                return msBetween(start, last);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    std::vector<double> firsts, ratios;
    for (auto _ : state) {
        // Run 0 is the desk's own first: its xterms were never moved or sized before, which costs
        // them and the window manager more (left out of the figures).
        for (int r = 0; r <= rounds(state); ++r) {
            if (r > 0) {
                desk.stopProgram();
                if (const auto why = desk.startProgram()) return state.SkipWithError(why->c_str());
            }
            // Tiled as soon as the program answers: what the first tile builds or reads is not
            // made ready by a wait.
            if (!awaitReady(bus, desk)) return state.SkipWithError(("the program did not answer on the bus:\n" + desk.log()).c_str());
            std::vector<double> times;
            for (int i = 0; i < 6; ++i) {
                const auto ms = tile(i % 2 == 0 ? QStringLiteral("grid") : QStringLiteral("rows"));
                if (!ms) return state.SkipWithError(("a tile moved nothing:\n" + desk.log()).c_str());
                times.push_back(*ms);
            }
            const std::vector<double> later(times.begin() + 1, times.end());
            const double ratio = times[0] / percentile(later, 0.5);
            if (r > 0) {
                firsts.push_back(times[0]);
                ratios.push_back(ratio);
            }
            std::printf("  %s %d: first tile %.0f ms, the next five %.0f %.0f %.0f %.0f %.0f (median %.0f): %.2f\n", r ? "run" : "the desk's first, left out,", r, times[0],
                        times[1], times[2], times[3], times[4], times[5], percentile(later, 0.5), ratio);
        }
    }
    watches.clear(); // before their connections
    for (auto* c : connections) xcb_disconnect(c);
    QDBusConnection::disconnectFromBus(QStringLiteral("tiles"));
    state.counters["first_median_ms"] = percentile(firsts, 0.5);
    state.counters["first_over_later_median"] = percentile(ratios, 0.5);
    std::printf("first tile of 8 after a start, %zu runs: median %.0f ms, first over the median of the next five: median %.2f "
                "(goal 1.3), worst %.2f; load %s / %s\n",
                firsts.size(), percentile(firsts, 0.5), percentile(ratios, 0.5), *std::max_element(ratios.begin(), ratios.end()),
                loadBefore.c_str(), fenro::bench::loadAverage().c_str());
}

} // namespace

BENCHMARK(BM_SettingsAtSecondStart)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstTileAfterStart)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
