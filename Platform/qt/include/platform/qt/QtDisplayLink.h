#pragma once

#include "platform/DisplayLink.h"

namespace platform::qt {

// A precise Qt timer at the primary screen's refresh rate (which Qt reads from RandR on X11).
class QtDisplayLink : public DisplayLink {
public:
    std::optional<Subscription> start(std::function<void()> tick) override;
    // The timer's interval in milliseconds for a refresh rate; 60 Hz for a rate that is unknown.
    static int intervalFor(double hertz);
};

} // namespace platform::qt
