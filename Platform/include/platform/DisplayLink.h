#pragma once

#include "platform/Subscription.h"

#include <functional>
#include <optional>

namespace platform {

// A clock for animations that ticks with the primary display's refresh. Main thread.
class DisplayLink {
public:
    virtual ~DisplayLink() = default;

    // Calls `tick` on the main thread once per refresh until the subscription is dropped;
    // nothing when there is no screen to follow.
    virtual std::optional<Subscription> start(std::function<void()> tick) = 0;
};

} // namespace platform
