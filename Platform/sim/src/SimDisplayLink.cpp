/*
 * Calls tick on the queue once every 1 / hertz_ seconds until the Subscription's function switches
 * the link off.
 */
#include "platform/sim/SimDisplayLink.h"

namespace platform {

std::optional<Subscription> SimDisplayLink::start(std::function<void()> tick) {
    if (!screen) return std::nullopt;
    auto link = std::make_shared<Link>(Link{std::move(tick), true});
    ++*running_;
    ++started_;
    schedule(link);
    std::weak_ptr<int> count = running_;
    return Subscription([link, count] {
        link->on = false;
        if (auto c = count.lock()) --*c;
    });
}

void SimDisplayLink::schedule(const std::shared_ptr<Link>& link) {
    std::weak_ptr<Link> weak = link;
    queue_.after(1.0 / hertz_, [this, weak] {
        const auto l = weak.lock();
        if (!l || !l->on) return;
        // The next beat is queued before the tick, and also while delivering is false, so ticks
        // resume when it turns true.
        schedule(l);
        if (delivering) l->tick();
    });
}

} // namespace platform
