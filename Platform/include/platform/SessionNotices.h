#pragma once

#include "platform/Subscription.h"

#include <functional>

namespace platform {

// The user session's screen lock and the machine's wake from sleep. Handlers run on the main
// thread.
class SessionNotices {
public:
    virtual ~SessionNotices() = default;

    // Told true when the screen locks, false when it unlocks.
    virtual Subscription onLocked(std::function<void(bool locked)> handler) = 0;
    // Told when the machine has woken from sleep.
    virtual Subscription onWoke(std::function<void()> handler) = 0;
};

} // namespace platform
