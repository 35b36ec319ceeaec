#pragma once

#include "platform/EdgeTiling.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace platform {

// The window manager's edge tiling and edge flip as a test sets them. `set` and `setFlip` tell the
// subscribers synchronously;
// `opened` counts the calls of `openSettings`, which succeed when `hasTool` is set.
class SimEdgeTiling : public EdgeTiling {
public:
    ManagerTiling current() override { return tiling_; }
    ManagerFlip flip() override { return flip_; }
    Subscription onChanged(std::function<void()> handler) override;
    bool openSettings() override;

    void set(ManagerTiling tiling);
    void setFlip(ManagerFlip flip);
    int opened = 0;

private:
    void tell();
    ManagerTiling tiling_;
    ManagerFlip flip_;
    struct Lists {
        std::uint64_t next = 1;
        std::map<std::uint64_t, std::function<void()>> changed;
    };
    std::shared_ptr<Lists> lists_ = std::make_shared<Lists>();
};

} // namespace platform
