#pragma once

#include <string_view>

namespace wendrix {

// The system-wide notification centre as the notch panel sees it. The kit never posts by itself:
// the platform implements this, and `NotchHold`'s effects are carried out through it.
class NotchCenter {
public:
    virtual ~NotchCenter() = default;

    // Posts `name` with `object` and no other information, for immediate delivery.
    virtual void post(std::string_view name, std::string_view object) = 0;
    // Starts or stops delivering `name` from any sender to the holder, on the main queue.
    virtual void observe(std::string_view name) = 0;
    virtual void stopObserving(std::string_view name) = 0;
};

} // namespace wendrix
