/*
 * Answers questions about the tray's look, at once or, while holdAnswers is set, when `answer` is
 * called. Either way `ask` counts the question and remembers its icon.
 */
#include "platform/sim/SimTrayLook.h"

namespace platform {

void SimTrayLook::ask(std::optional<wendrix::Rect> icon, std::function<void(const TrayAppearance&)> answered) {
    ++asks;
    lastIcon = icon;
    if (holdAnswers) {
        held_.push_back({icon, std::move(answered)});
        return;
    }
    answered(appearanceFor(icon));
}

void SimTrayLook::locate(std::uint32_t window, std::function<void(std::optional<wendrix::Rect>)> answered) {
    lastLocated = window;
    answered(place);
}

void SimTrayLook::answer() {
    // The held list is emptied before the callbacks run, so a question asked from one of them
    // waits for the next `answer` and does not disturb this loop.
    const auto held = std::move(held_);
    held_.clear();
    // The appearance is worked out now, so a `set` made since the question shows in the answer.
    for (const auto& h : held) h.answered(appearanceFor(h.icon));
}

TrayAppearance SimTrayLook::appearanceFor(const std::optional<wendrix::Rect>& icon) const {
    TrayAppearance out = appearance_;
    // A background belongs to an icon's place, so without one it is left out.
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
