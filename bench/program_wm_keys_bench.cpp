// The left-half and right-half shortcuts of the whole program against each window manager's own
// key for the same move, one private desktop after another in one run: beside openbox its
// MoveResizeTo bindings, beside xfwm4 its tile_left_key and tile_right_key, beside icewm its
// KeyWinTileLeft and KeyWinTileRight, beside fluxbox a MoveTo with ResizeTo key, beside marco its
// tile-to-side keys and beside metacity its toggle-tiled keys, each bound to Control+Alt+Shift with
// the arrows (see ProgramDesk.h). Ours and the window manager's are pressed alternately on an
// xterm in front, each once no other client holds the keyboard (fluxbox at times keeps it a moment
// after its own key), and timed from the arrow's press to the frame's last change (none for 60 ms
// after it). Reports each side's median and 95th percentile, ours over the window manager's, the
// frame changes a press, the presses that moved nothing and those that waited for the keyboard,
// and the program's processor time for each pair of presses and, read from its threads' counts
// around each press, the median at our press and at the window manager's (a program that keeps its
// event loop turning while it waits takes the processor from the window manager it waits for); a
// window manager that is not installed is skipped with a message. The last benchmark prints the
// table of them all. FENRO_BENCH_PRESSES sets fewer presses a side (200 unless told);
// FENRO_BENCH_VERBOSE prints every press.

#include "FrameWatch.h"
#include "Measures.h"
#include "ProgramDesk.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using fenro::bench::FrameWatch;
using fenro::bench::mean;
using fenro::bench::percentile;
using Steady = std::chrono::steady_clock;

struct Line {
    std::string wm;
    std::string skipped; // why, when it did not run
    double oursMedian = 0, oursP95 = 0, peerMedian = 0, peerP95 = 0, oursChanges = 0, peerChanges = 0;
    int oursMissed = 0, peerMissed = 0, presses = 0;
    int keyboardWaits = 0; // presses that first waited for the window manager to let go of the keyboard
    double processorMs = 0; // the program's processor time for a pair of presses, ours and the window manager's
    // The program's processor time at each of our presses and at each of the window manager's
    // (its threads' counts, read around each press): the median of each.
    double oursCpuMedian = 0, peerCpuMedian = 0;
    std::string load;
};
std::vector<Line>& lines() {
    static std::vector<Line> all;
    return all;
}

// Whether each side's key moves the xterm within 30 s (the program grabs its keys a moment after
// it starts; a window manager reads its keys as it starts); why not, when one does not.
std::optional<std::string> untilBothKeysMove(fenro::bench::ProgramDesk& desk, FrameWatch& watch, const char* wm) {
    for (const bool ours : {true, false}) {
        bool left = true;
        const auto deadline = Steady::now() + std::chrono::seconds(30);
        while (!desk.press(watch, ours, left)) {
            if (Steady::now() > deadline || !desk.running())
                return ours ? "the program moved nothing within 30 s; it said:\n" + desk.log()
                            : std::string(wm) + "'s own key moved nothing within 30 s";
            left = !left;
        }
    }
    return std::nullopt;
}

// Each side's times and frame changes over the presses measured, and the program's processor
// time at each (from the press to the end of the quiet after the frame's last change).
struct Presses {
    std::vector<double> oursMs, peerMs, oursChanges, peerChanges, oursCpuMs, peerCpuMs;
};

// `pairs` presses a side, ours and the window manager's alternately, each side's samples kept and
// its presses without a move counted in `line`. Each press goes to the half the window is not in
// (where the two keys put it in the same frame, a press to the half it is in moves nothing): ours
// to the left and the window manager's back to the right, and from half way through, after one
// press more of the window manager's key, the other way round.
void pressPairs(fenro::bench::ProgramDesk& desk, FrameWatch& watch, const char* wm, int pairs, Presses& p, Line& line) {
    const bool verbose = std::getenv("FENRO_BENCH_VERBOSE") != nullptr;
    auto take = [&](const char* who, const std::optional<fenro::bench::ProgramDesk::Sample>& s, std::vector<double>& ms,
                    std::vector<double>& changes, int& missed) {
        if (verbose) {
            if (s) std::printf("  %s %.1f ms, %d changes: %s\n", who, s->ms, s->changes, s->frames.c_str());
            else std::printf("  %s: no move\n", who);
        }
        if (!s) {
            ++missed;
            return;
        }
        ms.push_back(s->ms);
        changes.push_back(s->changes);
    };
    const std::string pid = std::to_string(desk.pid);
    auto timed = [&](bool ours, bool toLeft, std::vector<double>& cpu) {
        const std::int64_t before = fenro::bench::runNanoseconds(pid);
        auto sample = desk.press(watch, ours, toLeft);
        cpu.push_back(double(fenro::bench::runNanoseconds(pid) - before) / 1e6);
        return sample;
    };
    bool left = true;
    for (int i = 0; i < pairs; ++i) {
        if (i == pairs / 2 && i > 0) {
            left = !left;
            desk.press(watch, false, !left);
        }
        take("fenro", timed(true, left, p.oursCpuMs), p.oursMs, p.oursChanges, line.oursMissed);
        take(wm, timed(false, !left, p.peerCpuMs), p.peerMs, p.peerChanges, line.peerMissed);
    }
}

// The line's figures from the presses, as counters and one printed line.
void report(benchmark::State& state, Line& line, const Presses& p) {
    line.oursMedian = percentile(p.oursMs, 0.5);
    line.oursP95 = percentile(p.oursMs, 0.95);
    line.peerMedian = percentile(p.peerMs, 0.5);
    line.peerP95 = percentile(p.peerMs, 0.95);
    line.oursCpuMedian = percentile(p.oursCpuMs, 0.5);
    line.peerCpuMedian = percentile(p.peerCpuMs, 0.5);
    line.oursChanges = mean(p.oursChanges);
    line.peerChanges = mean(p.peerChanges);
    state.counters["fenro_median_ms"] = line.oursMedian;
    state.counters["fenro_p95_ms"] = line.oursP95;
    state.counters["wm_median_ms"] = line.peerMedian;
    state.counters["wm_p95_ms"] = line.peerP95;
    state.counters["median_ratio"] = line.oursMedian / line.peerMedian;
    state.counters["p95_ratio"] = line.oursP95 / line.peerP95;
    state.counters["fenro_frame_changes"] = line.oursChanges;
    state.counters["wm_frame_changes"] = line.peerChanges;
    state.counters["fenro_missed"] = line.oursMissed;
    state.counters["wm_missed"] = line.peerMissed;
    state.counters["keyboard_waits"] = line.keyboardWaits;
    state.counters["fenro_cpu_ms_per_pair"] = line.processorMs;
    state.counters["fenro_cpu_ms_our_press"] = line.oursCpuMedian;
    state.counters["fenro_cpu_ms_wm_press"] = line.peerCpuMedian;
    lines().push_back(line);
    std::printf("%s, %d presses each: fenro median %.1f ms p95 %.1f ms; %s median %.1f ms p95 %.1f ms; ratios %.2f "
                "(goal 1.3) %.2f (goal 2); frame changes a press %.2f and %.2f; without a move %d and %d; presses that waited for a "
                "grab of the keyboard to end %d; the program's processor time a pair of presses %.2f ms, at our press %.2f ms and at "
                "the window manager's %.2f ms (medians); load %s\n",
                line.wm.c_str(), line.presses, line.oursMedian, line.oursP95, line.wm.c_str(), line.peerMedian, line.peerP95,
                line.oursMedian / line.peerMedian, line.oursP95 / line.peerP95, line.oursChanges, line.peerChanges,
                line.oursMissed, line.peerMissed, line.keyboardWaits, line.processorMs, line.oursCpuMedian, line.peerCpuMedian,
                line.load.c_str());
}

void BM_KeyBesideWindowManager(benchmark::State& state, const char* wm) {
    Line line;
    line.wm = wm;
    const std::string loadBefore = fenro::bench::loadAverage();
    fenro::bench::ProgramDesk desk;
    auto skip = [&](const std::string& why) {
        line.skipped = why;
        lines().push_back(line);
        std::printf("%s: skipped: %s\n", wm, why.c_str());
        state.SkipWithError(why.c_str());
    };
    if (const auto why = desk.start({.windowManager = wm, .xterms = 1, .trayAcross = true})) return skip(*why);
    xcb_connection_t* watchConnection = desk.session->connect();
    struct Closer {
        xcb_connection_t* c;
        ~Closer() { xcb_disconnect(c); }
    } closer{watchConnection};
    FrameWatch watch(watchConnection, desk.xterms.back().frame);
    if (const auto why = untilBothKeysMove(desk, watch, wm)) return skip(*why);
    const char* presses = std::getenv("FENRO_BENCH_PRESSES"); // fewer, for a quick look
    const int pairs = presses && std::atoi(presses) > 0 ? std::atoi(presses) : static_cast<int>(state.range(0));
    // Warm-up: the first moves pay for first reads on both sides.
    for (int i = 0; i < 4; ++i) {
        desk.press(watch, true, i % 2 == 0);
        desk.press(watch, false, i % 2 != 0);
    }
    // The measured presses begin with ours to the left: the window in the right half.
    desk.press(watch, false, false);
    Presses p;
    const double processorBefore = desk.processorSeconds();
    for (auto _ : state) pressPairs(desk, watch, wm, pairs, p, line);
    line.presses = pairs;
    line.processorMs = (desk.processorSeconds() - processorBefore) * 1000.0 / pairs;
    line.keyboardWaits = desk.keyboardWaits;
    line.load = loadBefore + " / " + fenro::bench::loadAverage();
    if (p.oursMs.empty() || p.peerMs.empty())
        return skip(p.oursMs.empty() ? "our shortcut moved nothing in any of the " + std::to_string(pairs) +
                                           " presses, each after the window manager's own key placed the window"
                                     : "the window manager's own key moved nothing in any of the " + std::to_string(pairs) + " presses");
    report(state, line, p);
}

constexpr int kPresses = 200;
BENCHMARK_CAPTURE(BM_KeyBesideWindowManager, openbox, "openbox")->Arg(kPresses)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyBesideWindowManager, xfwm4, "xfwm4")->Arg(kPresses)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyBesideWindowManager, icewm, "icewm")->Arg(kPresses)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyBesideWindowManager, fluxbox, "fluxbox")->Arg(kPresses)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyBesideWindowManager, marco, "marco")->Arg(kPresses)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyBesideWindowManager, metacity, "metacity")->Arg(kPresses)->Iterations(1)->Unit(benchmark::kMillisecond);

// The table of the window managers that ran before it.
void BM_KeyBesideWindowManagersTable(benchmark::State& state) {
    for (auto _ : state) {
    }
    std::printf("\nkey to last frame change (ms), ours | the window manager's own key; goals: median ratio <= 1.3, p95 ratio <= 2, "
                "one frame change a press; cpu: the program's processor, a pair (mean) and at our press and the window manager's "
                "(medians)\n");
    std::printf("%-9s %8s %8s | %8s %8s | %6s %6s | %6s %6s | %5s %5s | %5s | %6s %6s %6s | %s\n", "wm", "median", "p95", "median",
                "p95", "r50", "r95", "fc", "wm fc", "miss", "wm m", "kb w", "cpu ms", "ours", "wm's", "goals");
    for (const auto& l : lines()) {
        if (!l.skipped.empty()) {
            std::printf("%-9s skipped: %s\n", l.wm.c_str(), l.skipped.substr(0, 200).c_str());
            continue;
        }
        const double r50 = l.oursMedian / l.peerMedian, r95 = l.oursP95 / l.peerP95;
        std::printf("%-9s %8.1f %8.1f | %8.1f %8.1f | %6.2f %6.2f | %6.2f %6.2f | %5d %5d | %5d | %6.2f %6.2f %6.2f | median %s, p95 %s, "
                    "one change %s\n",
                    l.wm.c_str(), l.oursMedian, l.oursP95, l.peerMedian, l.peerP95, r50, r95, l.oursChanges, l.peerChanges,
                    l.oursMissed, l.peerMissed, l.keyboardWaits, l.processorMs, l.oursCpuMedian, l.peerCpuMedian,
                    r50 <= 1.3 ? "met" : "missed", r95 <= 2 ? "met" : "missed", l.oursChanges <= 1.05 ? "met" : "missed");
    }
    std::printf("load average now %s\n", fenro::bench::loadAverage().c_str());
}
BENCHMARK(BM_KeyBesideWindowManagersTable)->Iterations(1);

} // namespace

// Measured 15 December 2026, 200 presses a side, each window manager one after another in one run
// (a shared machine: load average 3 to 12). ms from the arrow's press to the frame's last change,
// ours | the window manager's own key, and the frame changes a press. Before: keptSize foretold
// the size xfwm4 and fluxbox keep of our ask wrongly (xfwm4 applies no size increments to another
// client's ask; fluxbox's asks are constrained by the write itself, increments included), so the
// first write left the xterm off the place worked out for it and a second write aligned it
// (beside xfwm4 only after the read-back's 50 ms wait for a late change).
//
//            before (median p95 | median p95, changes)      after
//   openbox   1.5  2.9 | 2.1 5.1  1.00   r 0.70 0.57       1.9  4.0 | 2.4 5.2  1.00   r 0.78 0.76
//   xfwm4    57.6 63.2 | 2.0 4.3  1.98   r 29.3 14.6       2.9  5.9 | 1.9 3.0  1.00   r 1.48 1.97
//   icewm     1.8  4.8 | 0.7 2.7  1.00   r 2.48 1.79       1.6  5.1 | 0.7 2.2  1.00   r 2.41 2.26
//   fluxbox   8.4 36.3 | 2.6 9.3  2.00   r 3.23 3.88       1.8  5.8 | 2.5 7.9  1.00   r 0.70 0.73
//   marco     5.8 16.5 | 2.0 5.7  2.00   r 2.86 2.90       5.3 10.5 | 2.1 3.9  2.00   r 2.54 2.66
//   metacity  our shortcut moves nothing on a window metacity's own key tiled (both builds)
//
// Left beside marco: its tile key leaves the window maximized vertically, and our write first takes
// it out of that state (one change of the frame, awaited, as its decorations may change with it),
// then places it (another). Beside icewm, and beside xfwm4 at the median, what remains is about a
// millisecond of ours against well under one of theirs: the hand-over from the key's thread to
// the window's writer and that writer's first read of a window the window manager just moved.

// Measured again 15 December 2026, 100 presses a side, the program before and after a window
// writer takes in its connection's reports while it waits for its next job, one run after the
// other on a shared machine (load average 35 to 45; at that load the figures move by a third from
// one run to the next). Before, the writer's first read of a window the window manager's own key
// had just moved asked the server again (a round trip) before the write went out; after, the
// write goes out a fraction of a millisecond after the job begins, with no round trip before it.
//
//            before (median p95 | median p95, changes)      after
//   openbox   4.0 47.4 | 4.7  38.0  1.03  r 0.84 1.25       5.9 76.4 | 6.7 65.7  1.04  r 0.87 1.16
//   xfwm4     5.0 52.8 | 4.1  26.1  1.00  r 1.22 2.02       7.4 35.9 | 4.8 16.5  1.01  r 1.55 2.18
//             5.7 25.0 | 3.7  14.6  1.00  r 1.54 1.71       4.5 23.7 | 3.4 13.6  1.00  r 1.32 1.75
//             5.0 23.6 | 3.8  13.4  1.00  r 1.33 1.76       7.1 57.0 | 3.7 23.6  1.00  r 1.91 2.42
//   icewm     4.7 96.3 | 2.1  31.8  1.00  r 2.29 3.03       4.2 53.6 | 2.1 22.8  1.00  r 1.96 2.35
//             5.6 46.5 | 2.1  20.5  1.00  r 2.60 2.27       5.0 18.5 | 2.2 11.3  1.00  r 2.24 1.63
//             3.9 47.2 | 1.9  26.4  1.00  r 2.02 1.79       5.6 43.3 | 2.6 22.7  1.00  r 2.12 1.91
//   fluxbox   5.1 100  | 8.8 116    1.01  r 0.58 0.86       5.6 72.8 | 8.7 72.2  1.01  r 0.65 1.01
//   marco    17.2 82.6 | 4.5  32.7  1.98  r 3.84 2.53      17.3 71.0 | 3.5 22.2  1.99  r 4.98 3.20
//   metacity  our shortcut moves nothing on a window metacity's own key tiled (both builds)
//
// Where the time goes after (medians of 45 presses a side, timed inside the program): beside
// xfwm4 the key reaches the program 0.4 ms after the press and our one request goes out at
// 1.0 ms; xfwm4 takes 2.8 ms from it to the frame's change, about as long as from its own key to
// the change (4.4 ms in that run, ours 3.9). Beside icewm the request goes out at 1.4 ms and icewm
// changes the frame 1.1 ms later, its own key 2.0 ms from press to change: the gap is ours, the
// command on the main thread and the hand-over to the writer's thread (each a wake-up that a
// loaded machine makes wait), not icewm's handling of another client's request.

// Measured again 15 December 2026, 200 presses a side, marco and metacity only, before and after
// a window metacity's own key tiled reads as one that cannot be moved (load average 33 to 50: the
// spread beside marco, whose road did not change, is the machine's).
//
//            before (median p95 | median p95, changes)      after
//   marco    18.9 73.0 | 4.0 27.4  2.00  r 4.67 2.67       21.6 143.5 | 5.9 31.9  1.98  r 3.68 4.50
//   metacity  our shortcut moves nothing on a window metacity's own key tiled: before, after waiting
//             out the bound (2 s) for the window to leave a state metacity keeps it in; after,
//             refused at once
//
// Metacity holds a window its toggle-tiled key put in a half against every other client: asked to
// leave its maximized state it tiles the window again at once, and a move or a resize it holds to
// the half; only its own key, or a drag or resize by the pointer, ends the tiling.
//
// Beside marco the two frame changes a press cannot be one. Marco answers the request to leave the
// maximized state by moving the window to the place it kept from before (its frame changes then,
// while it handles that request), and only then reads our placement: sent together, before marco
// answers, they still change the frame twice. Leaving out the horizontal state alone ends marco's
// tiling without a move, and a placement then changes the frame once, but the window stays
// maximized vertically (its top and height held to the usable area's), and leaving that state is
// again a move to the kept place.

// Measured again 15 December 2026, 200 presses a side, five window managers one after another in
// each run: the program with a writer thread per window ("threads", before the writes moved onto
// the main thread), and on the main thread before and after its event loop waits while a write
// waits for the window manager ("turning", "waiting"); runs alternated on a shared machine (load
// average 19 to 33), the program and its desktop on two cores. ms from the arrow's press to the
// frame's last change, ours | the window manager's own key, the ratios, and the program's
// processor time a pair of presses (ours and the window manager's), ms. One frame change a press
// everywhere but beside marco (two, as above); fluxbox's own key changes the frame twice.
//
//                       ours       | theirs     ratios       cpu
//   openbox  threads   2.0  7.5 | 4.4  8.8  r 0.45 0.85   16.2
//                      2.4  7.9 | 4.9 12.1  r 0.49 0.65   17.3
//                      2.5  6.7 | 4.4 12.8  r 0.58 0.53   19.4
//            turning   5.0  9.9 | 3.5  8.3  r 1.43 1.19   18.2
//            waiting   2.0  7.2 | 4.7 17.3  r 0.42 0.42   15.6
//                      1.5  5.6 | 3.4  9.8  r 0.46 0.58   13.5
//                      1.7  4.9 | 3.7  8.5  r 0.47 0.57   14.1
//   xfwm4    threads   3.0 10.4 | 3.2 13.1  r 0.92 0.80   15.2
//                      3.3  7.8 | 3.1  8.0  r 1.05 0.97   15.1
//                      4.0 12.4 | 4.1  8.2  r 0.97 1.52   19.1
//            turning   6.2 11.3 | 2.9  8.1  r 2.12 1.40   17.9
//            waiting   3.4 12.0 | 3.3  9.1  r 1.04 1.32   15.7
//                      2.7  8.6 | 3.0  7.3  r 0.89 1.18   14.4
//                      3.1  8.5 | 2.9  8.0  r 1.05 1.06   16.4
//   icewm    threads   2.5 13.7 | 1.8  6.3  r 1.40 2.16   16.4
//                      2.0  6.8 | 1.5  4.4  r 1.39 1.56   12.5
//                      2.2  6.4 | 1.8  4.2  r 1.20 1.53   14.4
//            turning   5.1  8.4 | 1.2  3.5  r 4.23 2.37   14.9
//            waiting   2.1  5.0 | 1.4  4.8  r 1.46 1.05   12.9
//                      1.7  5.4 | 1.5  4.1  r 1.14 1.31   12.9
//                      1.9  7.9 | 1.4  6.9  r 1.39 1.14   13.1
//   fluxbox  threads   2.3 12.7 | 4.3 14.5  r 0.55 0.88   17.2
//                      2.0  4.8 | 4.0  9.3  r 0.51 0.51   15.8
//                      2.7  9.1 | 5.1 12.1  r 0.53 0.75   19.0
//            turning   6.3 10.1 | 4.0  7.2  r 1.59 1.40   21.6
//            waiting   2.4 15.8 | 4.5 11.9  r 0.53 1.33   17.4
//                      2.3  7.6 | 4.2  9.7  r 0.55 0.78   14.7
//                      2.2  8.2 | 3.8  9.7  r 0.58 0.85   14.5
//   marco    threads  11.3 28.1 | 3.9 15.3  r 2.90 1.84   22.6
//                      5.7 17.6 | 1.7  8.4  r 3.27 2.11   14.8
//                      7.7 17.0 | 3.2 11.3  r 2.42 1.50   19.4
//            turning   9.7 19.9 | 3.4  6.4  r 2.87 3.10   19.6
//            waiting   7.5 24.0 | 3.1 12.6  r 2.43 1.90   18.2
//                      7.2 14.5 | 3.5  8.2  r 2.03 1.77   14.2
//                      7.3 15.7 | 3.1  7.1  r 2.38 2.21   16.3
//   metacity  not run: our presses there moved nothing yet (see below) and each waited out its 3 s
//
// Timed inside the program (60 presses a side beside openbox and icewm): the key reaches the
// program 0.4 ms after the press in every build, and no read before the write waits for the
// server. The write goes out 0.6 ms after the press on the main thread, 1.0 ms with the writer
// threads (the hand-over to the writer's thread). Before, the frame then changed 6 to 7 ms after
// the write, against about 1 ms with the writer threads: from the write until the window
// manager's answer the event loop turned every 30 microseconds or so without waiting. Each time before it
// waited it took in the desktop's events and moved the running settle on, which cancelled the
// settle's timer and set it again, and a cancelled Qt timer is deleted by a posted event, so the
// loop had work again at once; on two cores that took the processor from the window manager and
// the server the write waited for. Now the timer stays set while its time holds, and the loop
// waits; the frame changes about a millisecond after the write again.

// Measured again 15 December 2026, 200 presses a side, metacity and marco only, after a window
// metacity's own key tiled is let go as a drag by the pointer lets it go, before our placement
// (load average 18 to 29 from the other work on the machine; marco's run had a test run of ours
// beside it on its four processors, metacity's did not).
//
//            (median p95 | median p95, changes)     without a move (ours, theirs)
//   marco    18.5  44.5 | 4.5 12.2  2.00  r 4.08 3.65     0  0
//   metacity 31.8 103.1 | 3.6 24.2  1.95  r 8.76 4.25     0  0   (before: all 200 of ours)
//
// Beside metacity each press of ours now moves the window, in five steps one after another: our
// hold on the keyboard (the press grabs it for us until the key's release; the benchmark holds the
// key until the frame settles) is let go, metacity is asked for a move by the pointer begun far
// from the pointer (it asks the server for the time and grabs pointer and keyboard) and answers a
// barrier, the pointer is put where it is (metacity pulls the window loose, out of its tiled
// state: the first frame change) and the move is cancelled, a second barrier, then our placement
// (the second). Each step waits for metacity, which on this machine takes a few milliseconds a
// turn; its own key is one turn.
//
// Beside marco the two frame changes are marco's: asked to leave the maximized state (our one
// _NET_WM_STATE message), it moves the window to the place it kept from before at once
// (meta_window_unmaximize moves it to saved_rect before it reads the next request), and only then
// applies our placement (one _NET_MOVERESIZE_WINDOW). No request of another client sets the place
// it keeps: it is taken when the window is maximized or tiled, or dragged loose.
