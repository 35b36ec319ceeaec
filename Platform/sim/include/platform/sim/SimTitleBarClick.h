#pragma once

#include "platform/TitleBarClick.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace platform {

// The window manager's title-bar double-click as a test sets it; `set` tells the subscribers
// synchronously when the action changes.
class SimTitleBarClick : public TitleBarClick {
public:
    TitleBarAction doubleClick() override { return action_; }
    Subscription onChanged(std::function<void()> handler) override;

    void set(TitleBarAction action);

private:
    TitleBarAction action_ = TitleBarAction::other;
    struct Lists {
        std::uint64_t next = 1;
        std::map<std::uint64_t, std::function<void()>> changed;
    };
    std::shared_ptr<Lists> lists_ = std::make_shared<Lists>();
};

} // namespace platform
