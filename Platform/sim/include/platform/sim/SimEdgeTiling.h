#pragma once

#include "platform/EdgeTiling.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace platform {

// The window manager's edge tiling as a test sets it. `set` tells the subscribers synchronously;
// `opened` counts the calls of `openSettings`, which succeed when `hasTool` is set.
class SimEdgeTiling : public EdgeTiling {
public:
    ManagerTiling current() override { return tiling_; }
    Subscription onChanged(std::function<void()> handler) override;
    bool openSettings() override;

    void set(ManagerTiling tiling);
    int opened = 0;

private:
    ManagerTiling tiling_;
    struct Lists {
        std::uint64_t next = 1;
        std::map<std::uint64_t, std::function<void()>> changed;
    };
    std::shared_ptr<Lists> lists_ = std::make_shared<Lists>();
};

} // namespace platform
