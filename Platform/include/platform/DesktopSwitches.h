#pragma once

#include "platform/Subscription.h"

#include <functional>

namespace platform {

// Notices of the user moving to another virtual desktop. Main thread.
class DesktopSwitches {
public:
    virtual ~DesktopSwitches() = default;

    // Called on the main thread after the current desktop changed.
    virtual Subscription onDesktopSwitched(std::function<void()> handler) = 0;
};

} // namespace platform
