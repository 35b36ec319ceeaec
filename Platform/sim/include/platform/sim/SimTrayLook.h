#pragma once

#include "platform/TrayLook.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The tray as a test sets it. `set` tells the subscribers synchronously; an ask is answered at
// once, or, while `holdAnswers` is on, when `answer` is called (as a tray on a busy server answers
// later); `lastIcon` is the place the last ask named. The background is answered only for an ask
// that names a place. `locate` answers at once with `place` (none: the window is not known).
class SimTrayLook : public TrayLook {
public:
    void ask(std::optional<wendrix::Rect> icon, std::function<void(const TrayAppearance&)> answered) override;
    void locate(std::uint32_t window, std::function<void(std::optional<wendrix::Rect>)> answered) override;
    Subscription onChanged(std::function<void()> handler) override;

    void set(TrayAppearance appearance);
    // Answers the asks held back, oldest first, with the tray as it is now.
    void answer();
    bool holdAnswers = false;
    std::optional<wendrix::Rect> lastIcon;
    int asks = 0;
    std::optional<wendrix::Rect> place;
    std::uint32_t lastLocated = 0;

private:
    TrayAppearance appearanceFor(const std::optional<wendrix::Rect>& icon) const;

    TrayAppearance appearance_;
    struct Held {
        std::optional<wendrix::Rect> icon;
        std::function<void(const TrayAppearance&)> answered;
    };
    std::vector<Held> held_;
    struct Lists {
        std::uint64_t next = 1;
        std::map<std::uint64_t, std::function<void()>> changed;
    };
    std::shared_ptr<Lists> lists_ = std::make_shared<Lists>();
};

} // namespace platform
