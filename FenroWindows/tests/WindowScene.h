#pragma once

#include "fenro/windows/WindowLayer.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"

#include <algorithm>
#include <vector>

// A simulated desktop with the window layer's view of it.
struct WindowScene {
    platform::SimClock clock;
    platform::SimDesktop desk{&clock};
    fenro::WindowLayer p{desk, desk, desk, desk, clock};

    // The writes made to one window, in order.
    std::vector<platform::SimRequest> writesTo(platform::WindowRef w) const {
        std::vector<platform::SimRequest> out;
        for (const auto& r : desk.writes())
            if (r.window == w) out.push_back(r);
        return out;
    }
};
