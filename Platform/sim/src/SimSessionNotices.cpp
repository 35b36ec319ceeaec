/*
 * Passes lock and wake notices to handlers kept in shared lists; subscribing stores a handler
 * under a fresh id, and the returned Subscription erases it by that id.
 */
#include "platform/sim/SimSessionNotices.h"

namespace platform {

Subscription SimSessionNotices::onLocked(std::function<void(bool locked)> handler) {
    const auto id = lists_->next++;
    lists_->locked.emplace(id, std::move(handler));
    // Held weakly, so that a subscription cancelled after the lists are gone does nothing.
    std::weak_ptr<Lists> weak = lists_;
    return Subscription([weak, id] {
        if (auto l = weak.lock()) l->locked.erase(id);
    });
}

Subscription SimSessionNotices::onWoke(std::function<void()> handler) {
    const auto id = lists_->next++;
    lists_->woke.emplace(id, std::move(handler));
    std::weak_ptr<Lists> weak = lists_;
    return Subscription([weak, id] {
        if (auto l = weak.lock()) l->woke.erase(id);
    });
}

void SimSessionNotices::send(bool locked) {
    // Walking a copy lets a handler subscribe or cancel meanwhile; one cancelled midway is still
    // called this round.
    const auto copy = lists_->locked;
    for (const auto& [id, h] : copy) h(locked);
}

void SimSessionNotices::wake() {
    const auto copy = lists_->woke;
    for (const auto& [id, h] : copy) h();
}

} // namespace platform
