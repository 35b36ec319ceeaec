/*
 * Keeps simulated tiling and flip settings and calls the subscribed handlers after each set, even
 * if the value is unchanged.
 */
#include "platform/sim/SimEdgeTiling.h"

namespace platform {

Subscription SimEdgeTiling::onChanged(std::function<void()> handler) {
    const auto id = lists_->next++;
    lists_->changed.emplace(id, std::move(handler));
    std::weak_ptr<Lists> weak = lists_;
    return Subscription([weak, id] {
        if (auto l = weak.lock()) l->changed.erase(id);
    });
}

bool SimEdgeTiling::openSettings() {
    ++opened;
    return tiling_.hasTool;
}

void SimEdgeTiling::set(ManagerTiling tiling) {
    tiling_ = std::move(tiling);
    tell();
}

void SimEdgeTiling::setFlip(ManagerFlip flip) {
    flip_ = std::move(flip);
    tell();
}

void SimEdgeTiling::tell() {
    // A copy lets a handler subscribe or unsubscribe while the loop runs; one removed then is
    // still called.
    const auto copy = lists_->changed;
    for (const auto& [id, h] : copy) h();
}

} // namespace platform
