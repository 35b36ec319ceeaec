#pragma once

#include "fenro/windows/WindowLayer.h"
#include "fenro/windows/WindowMover.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <vector>

// A simulated desktop with the window layer's view of it.
struct WindowScene {
    platform::SimClock clock;
    platform::SimDesktop desk{&clock};
    fenro::WindowLayer p{desk, desk, desk, desk, clock};
    platform::SimMainQueue queue{clock};

    // A placement to its end: the simulated desktop answers each step at once.
    std::optional<wendrix::Rect> place(const fenro::AppWindow& window, const wendrix::Rect& target, const wendrix::Rect& area) {
        std::optional<std::optional<wendrix::Rect>> placed;
        fenro::WindowMover::place(p, window, target, area, [&](std::optional<wendrix::Rect> frame) { placed = frame; });
        EXPECT_TRUE(placed) << "the placement ended before it returned";
        return placed.value_or(std::nullopt);
    }
    // A glide to its end, the queue's time moved on meanwhile; its steps.
    int glide(const fenro::AppWindow& window, bool reduceMotion, const wendrix::Rect& start, const wendrix::Rect& target) {
        int steps = -1;
        fenro::WindowMover::glide(p, queue, window, reduceMotion, start, target, [&](int n) { steps = n; });
        queue.advance(1.0);
        return steps;
    }

    // The writes made to one window, in order.
    std::vector<platform::SimRequest> writesTo(platform::WindowRef w) const {
        std::vector<platform::SimRequest> out;
        for (const auto& r : desk.writes())
            if (r.window == w) out.push_back(r);
        return out;
    }
};
