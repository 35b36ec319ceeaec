// fenroctl as a user or a script runs it, start to exit: `fenroctl --help` (no bus at all) and
// `fenroctl layouts` with the program idle on a private desktop beside openbox (the `fenro` and
// `fenroctl` of this build, on the desktop's session bus). Each run is its own process, spawned and
// waited for; the wall time from the spawn to its end and the processor time it took (user and
// system) are reported as medians and 10th and 95th percentiles. `/bin/true`, run the same way in
// turn with `--help`, shows what starting any process costs on this machine at the time.
// FENRO_BENCH_FENROCTL names another fenroctl to measure (an older build, say) with the same
// bench; FENRO_BENCH_PROGRAM another fenro; FENRO_BENCH_ROUNDS the runs (50 unless told).

#include "Measures.h"
#include "ProgramDesk.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using fenro::bench::percentile;
using Steady = std::chrono::steady_clock;

std::string fenroctl() {
    const char* other = std::getenv("FENRO_BENCH_FENROCTL");
    return other && *other ? other : FENROCTL;
}

int rounds() {
    const char* told = std::getenv("FENRO_BENCH_ROUNDS");
    return told && std::atoi(told) > 0 ? std::atoi(told) : 50;
}

struct Run {
    int status = -1;
    double wallMs = 0;
    double processorMs = 0;
};

// Runs `argv` with `env`, its output to /dev/null, and waits for its end.
Run run(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    Run out;
    const auto start = Steady::now();
    const pid_t child = fenro::bench::ProgramDesk::spawnLogged(argv, env);
    if (!child) return out;
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    out.wallMs = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    out.processorMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

std::vector<std::string> environment() {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) env.emplace_back(*e);
    return env;
}

struct Samples {
    std::vector<double> wall, processor;
    int failed = 0;
    void add(const Run& r, int expected) {
        wall.push_back(r.wallMs);
        processor.push_back(r.processorMs);
        failed += r.status == expected ? 0 : 1;
    }
};

void report(benchmark::State& state, const char* what, const Samples& s) {
    const std::string name(what);
    state.counters[name + "_median_ms"] = percentile(s.wall, 0.5);
    state.counters[name + "_p95_ms"] = percentile(s.wall, 0.95);
    state.counters[name + "_cpu_median_ms"] = percentile(s.processor, 0.5);
    std::printf("%-22s median %6.1f ms  p10 %6.1f  p95 %6.1f  processor median %6.1f ms  (%zu runs, %d with another status)\n", what,
                percentile(s.wall, 0.5), percentile(s.wall, 0.1), percentile(s.wall, 0.95), percentile(s.processor, 0.5), s.wall.size(),
                s.failed);
}

void BM_FenroctlHelp(benchmark::State& state) {
    const auto env = environment();
    const std::string program = fenroctl();
    const std::string loadBefore = fenro::bench::loadAverage();
    Samples help, floor;
    for (auto _ : state) {
        for (int i = 0; i < rounds(); ++i) {
            help.add(run({program, "--help"}, env), 0);
            floor.add(run({"/bin/true"}, env), 0);
        }
    }
    std::printf("%s\n", program.c_str());
    report(state, "fenroctl --help", help);
    report(state, "/bin/true", floor);
    std::printf("load %s / %s\n", loadBefore.c_str(), fenro::bench::loadAverage().c_str());
    if (help.failed) state.SkipWithError("fenroctl --help ended with another status than 0");
}

void BM_FenroctlLayoutsIdle(benchmark::State& state) {
    fenro::bench::ProgramDesk desk;
    if (const auto why = desk.start({"openbox", 1})) {
        state.SkipWithError(why->c_str());
        return;
    }
    const auto env = desk.clientEnvironment();
    const std::string program = fenroctl();
    // Ready once the program itself answers a query (75 while it is still starting), then left
    // alone for a second so that it is idle.
    const auto deadline = Steady::now() + std::chrono::seconds(60);
    while (desk.log().find("automation on the session bus") == std::string::npos || run({program, "workspaces"}, env).status != 0) {
        if (Steady::now() > deadline || !desk.running()) {
            state.SkipWithError(("the program did not answer on the bus; it said:\n" + desk.log()).c_str());
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::string loadBefore = fenro::bench::loadAverage();
    Samples layouts, floor;
    for (auto _ : state) {
        for (int i = 0; i < rounds(); ++i) {
            layouts.add(run({program, "layouts"}, env), 0);
            floor.add(run({"/bin/true"}, env), 0);
        }
    }
    std::printf("%s\n", program.c_str());
    report(state, "fenroctl layouts", layouts);
    report(state, "/bin/true", floor);
    std::printf("load %s / %s\n", loadBefore.c_str(), fenro::bench::loadAverage().c_str());
    if (layouts.failed) state.SkipWithError("fenroctl layouts ended with another status than 0");
}

} // namespace

BENCHMARK(BM_FenroctlHelp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FenroctlLayoutsIdle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
