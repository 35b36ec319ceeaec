#include "platform/sim/SimTrayLook.h"

namespace platform {

TrayAppearance SimTrayLook::read(std::optional<wendrix::Rect> icon) {
    ++reads;
    lastIcon = icon;
    TrayAppearance out = appearance_;
    if (!icon) out.background.reset();
    return out;
}

Subscription SimTrayLook::onChanged(std::function<void()> handler) {
    const auto id = lists_->next++;
    lists_->changed.emplace(id, std::move(handler));
    std::weak_ptr<Lists> weak = lists_;
    return Subscription([weak, id] {
        if (auto l = weak.lock()) l->changed.erase(id);
    });
}

void SimTrayLook::set(TrayAppearance appearance) {
    appearance_ = std::move(appearance);
    const auto copy = lists_->changed;
    for (const auto& [id, h] : copy) h();
}

} // namespace platform
