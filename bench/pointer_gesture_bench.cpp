#include "fenro/pointer/PointerGesture.h"

#include "EventStream.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using fenro::PointerGesture;
using wendrix::Point;
using wendrix::Rect;

fenro::Desk threeDisplays() {
    fenro::Desk desk;
    desk.displays = {
        {Rect{0, 0, 1440, 900}, Rect{0, 25, 1440, 815}},
        {Rect{-1920, 0, 1920, 1080}, Rect{-1920, 0, 1920, 1080}},
        {Rect{1440, 0, 2560, 1440}, Rect{1440, 0, 2560, 1400}},
    };
    return desk;
}

// Pointer moves of one engaged throw at 120 events a second: the pointer circles the start at
// radii inside the dead zone, on the near ring and on the far ring, so targets light, change
// and go out. The deltas of one pass add up to nothing, so the stream can repeat for ever.
std::vector<Point> throwDeltas() {
    std::vector<Point> path;
    for (double r : {12.0, 60.0, 110.0, 180.0, 260.0, 90.0}) {
        for (int i = 0; i < 90; ++i) {
            const double a = 2 * std::numbers::pi * i / 90;
            path.push_back({r * std::sin(a), -r * std::cos(a)});
        }
    }
    std::vector<Point> deltas;
    Point at{0, 0};
    for (const Point& p : path) {
        deltas.push_back(p - at);
        at = p;
    }
    deltas.push_back(Point{0, 0} - at);
    return deltas;
}

void BM_PointerGestureThrowMove(benchmark::State& state) {
    fenro::PointerSettings settings;
    settings.throwOn = true;
    // One slot on a custom layout, one on a display move, the rest the defaults.
    settings.setSlot({fenro::ThrowRing::far, fenro::ThrowDirection::upRight}, fenro::LayoutRef::custom("0a1b2c3d"));
    settings.setSlotCommand({fenro::ThrowRing::far, fenro::ThrowDirection::downLeft}, fenro::Command::nextDisplay);
    fenro::Options options;
    options.gap = 8;
    PointerGesture gesture(settings, threeDisplays(), options, true);
    gesture.setCustoms({{"0a1b2c3d", "Wide centre", fenro::LayoutShape::grid({6, 1, 1, 0, 4, 1}), std::nullopt}});

    const fenro::DragKeys keys = settings.throwKeys;
    double t = 100;
    Point pointer{700, 450};
    gesture.handle(PointerGesture::Keys{keys, t});
    t += 0.2;
    pointer = pointer + Point{5, 0};
    gesture.handle(PointerGesture::Moved{pointer, {5, 0}, keys, t});
    gesture.handle(PointerGesture::Window{PointerGesture::Start{Rect{400, 300, 800, 500}, true}});
    if (gesture.phase() != PointerGesture::Phase::engaged(fenro::PointerGestureKind::throwing)) {
        state.SkipWithError("the throw did not engage");
        return;
    }

    const auto deltas = throwDeltas();
    std::vector<PointerGesture::Event> events;
    for (const Point& d : deltas) {
        t += 1.0 / 120;
        pointer = pointer + d;
        events.push_back(PointerGesture::Moved{pointer, d, keys, t});
    }

    double shows = 0;
    for (const auto& e : events)
        for (const auto& effect : gesture.handle(e)) shows += std::holds_alternative<PointerGesture::Show>(effect);

    fenro::bench::handleRoundAndRound(state, gesture, events);
    state.counters["shows"] = shows;
}
BENCHMARK(BM_PointerGestureThrowMove);

} // namespace
