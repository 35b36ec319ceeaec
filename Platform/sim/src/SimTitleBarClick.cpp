/*
 * Holds the title bar action and calls the subscribers when `set` brings a different one; the
 * action is stored before the calls, so a handler that reads it back finds the new one.
 */
#include "platform/sim/SimTitleBarClick.h"

namespace platform {

Subscription SimTitleBarClick::onChanged(std::function<void()> handler) {
    const auto id = lists_->next++;
    lists_->changed.emplace(id, std::move(handler));
    std::weak_ptr<Lists> weak = lists_;
    return Subscription([weak, id] {
        if (auto l = weak.lock()) l->changed.erase(id);
    });
}

void SimTitleBarClick::set(TitleBarAction action) {
    if (action == action_) return;
    action_ = action;
    const auto copy = lists_->changed;
    for (const auto& [id, h] : copy) h();
}

} // namespace platform
