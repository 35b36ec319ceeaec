// Registering 300 bindings on a private X server through the process-wide registry, as every
// settings change does: all of them from nothing (goal: under 5 ms), and all of them again when
// one changed (goal: under 2 ms), with the X round trips of each pass.
#include "XvfbSession.h"
#include "platform/x11/X11HotKeys.h"
#include "wendrix/system/HotKeys.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using platform::testing::XvfbSession;
using wendrix::Shortcut;
using M = Shortcut::Modifiers;

// 50 keys (letters, digits and signs) under six sets of modifiers: 300 combinations.
wendrix::HotKeys::Bindings bindings() {
    const Shortcut::Modifiers sets[] = {M::control | M::option,         M::control | M::shift,
                                        M::option | M::command,         M::control | M::command,
                                        M::control | M::option | M::shift, M::control | M::option | M::command};
    wendrix::HotKeys::Bindings out;
    for (int i = 0; i < 300; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "b%03d", i);
        out.emplace(name, Shortcut{static_cast<std::uint16_t>(i % 50), sets[i / 50]});
    }
    return out;
}

struct Desk {
    std::unique_ptr<XvfbSession> session;
    std::unique_ptr<platform::x11::X11HotKeys> keys;
    std::unique_ptr<wendrix::HotKeys> registry;
    std::string why;
    Desk() {
        XvfbSession::Options options;
        options.windowManager = false;
        session = XvfbSession::start(options, &why);
        if (!session) return;
        keys = platform::x11::X11HotKeys::open(session->display(), &why);
        if (keys) registry = std::make_unique<wendrix::HotKeys>(keys.get());
    }
};

void RegisterAllFromNothing(benchmark::State& state) {
    Desk d;
    if (!d.registry) {
        state.SkipWithError(d.why.c_str());
        return;
    }
    const auto all = bindings();
    std::uint64_t trips = 0, passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.registry->set({}, [](const std::string&) {});
        // The letting go is sent without a wait: one grab checked here waits until the server has
        // done it, so the timed pass does not pay for the preparation's work.
        d.keys->registerHotKey(1u << 30, Shortcut{0x31 /* space */, M::control | M::option | M::shift | M::command});
        d.keys->unregisterHotKey(1u << 30);
        const auto before = d.keys->roundTrips();
        state.ResumeTiming();
        const auto refused = d.registry->set(all, [](const std::string&) {});
        state.PauseTiming();
        if (!refused.empty()) state.SkipWithError("a binding was refused");
        trips += d.keys->roundTrips() - before;
        ++passes;
        state.ResumeTiming();
    }
    state.counters["round_trips"] = double(trips) / double(passes);
}
BENCHMARK(RegisterAllFromNothing)->Unit(benchmark::kMillisecond);

void ReRegisterWhenOneChanged(benchmark::State& state) {
    Desk d;
    if (!d.registry) {
        state.SkipWithError(d.why.c_str());
        return;
    }
    auto all = bindings();
    d.registry->set(all, [](const std::string&) {});
    bool flip = false;
    const auto before = d.keys->roundTrips();
    std::uint64_t passes = 0;
    for (auto _ : state) {
        all["b150"] = Shortcut{0x31 /* space */, (flip = !flip) ? M::shift | M::command : M::option | M::shift};
        if (!d.registry->set(all, [](const std::string&) {}).empty()) state.SkipWithError("a binding was refused");
        ++passes;
    }
    state.counters["round_trips"] = double(d.keys->roundTrips() - before) / double(passes);
}
BENCHMARK(ReRegisterWhenOneChanged)->Unit(benchmark::kMillisecond);

} // namespace
