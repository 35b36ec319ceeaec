#pragma once

#include "platform/TrayLook.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace platform {

// The tray as a test sets it. `set` tells the subscribers synchronously; `lastIcon` is the place
// the last read asked about. The background is answered only for a read that names a place.
class SimTrayLook : public TrayLook {
public:
    TrayAppearance read(std::optional<wendrix::Rect> icon) override;
    Subscription onChanged(std::function<void()> handler) override;

    void set(TrayAppearance appearance);
    std::optional<wendrix::Rect> lastIcon;
    int reads = 0;

private:
    TrayAppearance appearance_;
    struct Lists {
        std::uint64_t next = 1;
        std::map<std::uint64_t, std::function<void()>> changed;
    };
    std::shared_ptr<Lists> lists_ = std::make_shared<Lists>();
};

} // namespace platform
