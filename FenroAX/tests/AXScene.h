#pragma once

#include "fenro/ax/AXPlatform.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"

#include <algorithm>
#include <vector>

// A simulated desktop with the window layer's view of it.
struct AXScene {
    platform::SimClock clock;
    platform::SimDesktop desk{&clock};
    fenro::AXPlatform p{desk, desk, desk, desk, clock};

    // The writes and actions made, as (attribute or action, value) for one element.
    std::vector<platform::SimRequest> writesTo(platform::Element e) const {
        std::vector<platform::SimRequest> out;
        for (const auto& r : desk.writes())
            if (r.element == e) out.push_back(r);
        return out;
    }
};
