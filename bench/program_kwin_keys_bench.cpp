// Key-to-move latency of the whole program in Plasma's Wayland session (kwin_wayland --virtual
// on a private bus, a Wayland test client in front), beside KWin's own quick tiling. Each press
// goes through KWin's global shortcuts (kglobalaccel's invokeShortcut, the road a key takes once
// KWin has matched it): our left-half and right-half shortcuts, and KWin's "Window Quick Tile
// Left" and "Window Quick Tile Right", pressed in turn so no press repeats the one before. Each is
// timed from the call to the client frame's last change as KWin reports it (a script of the
// bench's own prints each change with KWin's clock; no change for 150 ms after it). Reports each
// side's median and 95th percentile, the ratio of the medians and the program's processor time
// for each of our presses (KWin's between them included), with the times its threads were switched
// out (woken again) for each, which the machine's load does not change. FENRO_BENCH_PROGRAM runs
// another build of the program (the optimised one); FENRO_BENCH_PRESSES sets how many rounds of
// the four presses (15 unless told).

#include "KWinSession.h"
#include "Measures.h"
#include "ProgramProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::testing::KWinSession;

constexpr int width = 1280;
constexpr int height = 800;

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The frame changes the watch script printed after `from` in KWin's log: (time, frame) each.
std::vector<std::pair<double, std::string>> changes(const std::string& log, std::size_t from) {
    std::vector<std::pair<double, std::string>> out;
    std::istringstream lines(log.substr(std::min(from, log.size())));
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("fenro-bench ");
        if (at == std::string::npos) continue;
        std::istringstream fields(line.substr(at + 12));
        double t = 0;
        std::string frame;
        if (fields >> t >> frame) out.emplace_back(t, frame);
    }
    return out;
}

// The times the threads of process `pid` were switched out so far (waiting or preempted).
double switches(pid_t pid) {
    double total = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atof(line.substr(line.find(':') + 1).c_str());
    }
    return total;
}

// One press: the call's time to the last change of the frame, once it reached `want`; nothing
// when it did not within ten seconds.
std::optional<double> press(KWinSession& session, const std::string& shortcut, const std::string& want) {
    const std::size_t mark = session.log().size();
    const double start = nowMs();
    if (!session.call({"--dest=org.kde.kglobalaccel", "/component/kwin", "org.kde.kglobalaccel.Component.invokeShortcut", "string:" + shortcut}))
        return std::nullopt;
    const double deadline = start + 10000;
    double reached = 0;
    while (nowMs() < deadline) {
        const auto seen = changes(session.log(), mark);
        if (!seen.empty() && seen.back().second == want) {
            if (reached == 0) reached = nowMs();
            if (nowMs() - seen.back().first > 150 && nowMs() - reached > 150) return seen.back().first - start;
        } else {
            reached = 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

void BM_KWinShortcutToMove(benchmark::State& state) {
    std::string why;
    auto session = KWinSession::start(&why, width, height);
    if (!session) {
        state.SkipWithError(why.c_str());
        return;
    }
    const fs::path home = session->folder() / "fenro";
    fs::create_directories(home / "config" / "app.fenro.Fenro");
    std::ofstream(home / "config" / "app.fenro.Fenro" / "defaults.json") << R"({"onboarded": true})";
    const char* other = std::getenv("FENRO_BENCH_PROGRAM");
    platform::testing::ProgramProcess fenro({other && *other ? other : FENRO_PROGRAM, "", home, "fenro", {}, session->environment()});
    session->openClient("bench", 400, 300);
    const auto ready = [&] {
        const auto names = session->call({"--dest=org.kde.kglobalaccel", "/component/kwin", "org.kde.kglobalaccel.Component.shortcutNames"});
        return names && names->find("\"Fenro Meta+Ctrl+Alt+Right\"") != std::string::npos && session->waitFrame("bench", 0.1);
    };
    for (int i = 0; i < 600 && !ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!ready()) {
        state.SkipWithError(("the program's shortcuts did not come: " + fenro.log()).c_str());
        return;
    }
    // The watch: every change of the client's frame, with KWin's time, stays loaded to the end.
    const fs::path watch = session->folder() / "bench-watch.js";
    std::ofstream(watch) << "var l = workspace.windowList ? workspace.windowList() : workspace.clientList();\n"
                            "for (var i = 0; i < l.length; i++) if (String(l[i].caption) === 'bench') (function (w) {\n"
                            "  if (workspace.windowList) workspace.activeWindow = w; else workspace.activeClient = w;\n"
                            "  w.frameGeometryChanged.connect(function () { var g = w.frameGeometry;\n"
                            "    print('fenro-bench ' + Date.now() + ' ' + g.x + ',' + g.y + ',' + g.width + ',' + g.height); });\n"
                            "})(l[i]);\n";
    const auto loaded = session->call({"--dest=org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.loadScript", "string:" + watch.string(),
                                       "string:fenro-bench-watch"});
    int number = -1;
    if (const auto at = loaded ? loaded->find("int32 ") : std::string::npos; at != std::string::npos)
        std::sscanf(loaded->c_str() + at + 6, "%d", &number);
    if (number < 0 || !session->call({"--dest=org.kde.KWin", "/" + std::to_string(number), "org.kde.kwin.Script.run"})) {
        state.SkipWithError("the bench's watch script did not run");
        return;
    }

    const std::string left = "0,0," + std::to_string(width / 2) + "," + std::to_string(height);
    const std::string right = std::to_string(width / 2) + ",0," + std::to_string(width / 2) + "," + std::to_string(height);
    std::vector<double> ours, theirs;
    int failedOurs = 0, failedTheirs = 0;
    const char* presses = std::getenv("FENRO_BENCH_PRESSES");
    const int rounds = presses && std::atoi(presses) > 0 ? std::atoi(presses) : 15;
    const double processorBefore = fenro::bench::processorSeconds(std::to_string(fenro.pid()));
    const double switchesBefore = switches(fenro.pid());
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round)
            for (const auto& [shortcut, want, into] :
                 {std::tuple{"Fenro Meta+Ctrl+Alt+Left", left, &ours}, std::tuple{"Fenro Meta+Ctrl+Alt+Right", right, &ours},
                  std::tuple{"Window Quick Tile Left", left, &theirs}, std::tuple{"Window Quick Tile Right", right, &theirs}}) {
                if (const auto ms = press(*session, shortcut, want)) into->push_back(*ms);
                else ++(into == &ours ? failedOurs : failedTheirs);
            }
    }
    if (ours.empty() || theirs.empty()) {
        state.SkipWithError("no press landed");
        return;
    }
    const double oursMedian = fenro::bench::percentile(ours, 0.5), theirsMedian = fenro::bench::percentile(theirs, 0.5);
    state.counters["ours_median_ms"] = oursMedian;
    state.counters["ours_p95_ms"] = fenro::bench::percentile(ours, 0.95);
    state.counters["kwin_median_ms"] = theirsMedian;
    state.counters["kwin_p95_ms"] = fenro::bench::percentile(theirs, 0.95);
    state.counters["median_ratio"] = theirsMedian > 0 ? oursMedian / theirsMedian : 0;
    state.counters["failed_ours"] = failedOurs;
    // The program's processor time (all its threads) for each of our presses, KWin's own presses
    // between them included (the program hears their moves too).
    state.counters["fenro_cpu_ms_per_press"] =
        (fenro::bench::processorSeconds(std::to_string(fenro.pid())) - processorBefore) * 1000.0 / double(ours.size() + failedOurs);
    state.counters["fenro_switches_per_press"] = (switches(fenro.pid()) - switchesBefore) / double(ours.size() + failedOurs);
    state.counters["failed_kwin"] = failedTheirs;
    fenro.stop();
}
BENCHMARK(BM_KWinShortcutToMove)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
