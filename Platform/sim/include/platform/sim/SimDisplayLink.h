#pragma once

#include "platform/DisplayLink.h"
#include "platform/sim/SimMainQueue.h"

#include <memory>

namespace platform {

// A display link ticking on the simulated main queue: each tick is a task due one refresh after
// the last, so moving the queue's clock on drives the animation.
class SimDisplayLink : public DisplayLink {
public:
    explicit SimDisplayLink(SimMainQueue& queue, double hertz = 60) : queue_(queue), hertz_(hertz) {}

    std::optional<Subscription> start(std::function<void()> tick) override;

    // No screen: `start` gives nothing.
    bool screen = true;
    // false: the display stops calling back (running links stay running but tick no more).
    bool delivering = true;
    // Links running now and ever started.
    int running() const { return *running_; }
    int started() const { return started_; }

private:
    struct Link {
        std::function<void()> tick;
        bool on = true;
    };
    void schedule(const std::shared_ptr<Link>& link);

    SimMainQueue& queue_;
    double hertz_;
    std::shared_ptr<int> running_ = std::make_shared<int>(0);
    int started_ = 0;
};

} // namespace platform
