#include "fenro/drag/DragTracker.h"

#include "EventStream.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using fenro::DragTracker;
using wendrix::Point;
using wendrix::Rect;

// One long drag at 120 events a second over three displays side by side: along the top and
// bottom edges, down the outer and shared side edges and through the middle, with the timer
// ticks a shared edge asks for and a modifier change now and then.
std::vector<DragTracker::Event> dragStream() {
    std::vector<DragTracker::Event> events;
    const Rect window{400, 300, 800, 600};
    double t = 0;
    const double step = 1.0 / 120;
    Point grab{500, 310};
    events.push_back(DragTracker::Down{grab, DragTracker::Start{window, wendrix::Size{700, 500}}, t});
    events.push_back(DragTracker::Keys{fenro::DragKeys{}, t});
    auto moveTo = [&](Point p) {
        t += step;
        events.push_back(DragTracker::Dragged{p, window.offsetBy(p.x - grab.x, p.y - grab.y), t});
        if (events.size() % 10 == 0) events.push_back(DragTracker::Tick{t});
        if (events.size() % 97 == 0) events.push_back(DragTracker::Keys{fenro::DragKeys::shift(), t});
    };
    for (double x = -1918; x < 3998; x += 9) moveTo({x, 2});
    for (double x = 3998; x > -1918; x -= 9) moveTo({x, 897});
    for (double y = 2; y < 898; y += 6) moveTo({1438, y});
    for (double y = 898; y > 2; y -= 6) moveTo({1442, y});
    for (double y = 2; y < 1078; y += 6) moveTo({-1917, y});
    for (double x = -1900; x < 3900; x += 25) moveTo({x, 450});
    events.push_back(DragTracker::Up{{0, 450}, t});
    return events;
}

fenro::Desk threeDisplays() {
    fenro::Desk desk;
    desk.displays = {
        {Rect{0, 0, 1440, 900}, Rect{0, 25, 1440, 815}},
        {Rect{-1920, 0, 1920, 1080}, Rect{-1920, 0, 1920, 1080}},
        {Rect{1440, 0, 2560, 1440}, Rect{1440, 0, 2560, 1400}},
    };
    return desk;
}

void BM_DragTrackerEvent(benchmark::State& state) {
    const auto events = dragStream();
    fenro::DragSettings settings;
    settings.on = true;
    settings.early = 10;
    settings.setAction(fenro::Zone::top, fenro::ZoneAction::divided(fenro::Along::thirdsTwoThirds), false);
    fenro::Options options;
    options.gap = 8;
    DragTracker tracker(threeDisplays(), settings, options, fenro::SystemTiling::off());

    // One pass first, to report how much of the stream shows, waits and hides.
    double shows = 0, waits = 0;
    for (const auto& e : events)
        for (const auto& effect : tracker.handle(e)) {
            shows += std::holds_alternative<DragTracker::Show>(effect);
            waits += std::holds_alternative<DragTracker::Wait>(effect);
        }

    fenro::bench::handleRoundAndRound(state, tracker, events);
    state.counters["shows"] = shows;
    state.counters["waits"] = waits;
}
BENCHMARK(BM_DragTrackerEvent);

} // namespace
