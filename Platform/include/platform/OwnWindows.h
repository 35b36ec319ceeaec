#pragma once

#include "platform/OwnWindow.h"

#include <optional>
#include <vector>

namespace platform {

// This application's own windows, moved through the toolkit rather than accessibility. Main thread.
class OwnWindows {
public:
    virtual ~OwnWindows() = default;

    virtual std::vector<OwnWindow> ownWindows() = 0;
    virtual std::optional<OwnWindow> ownWindow(std::uint64_t id) = 0;
    // The own window that takes the keyboard, when one does.
    virtual std::optional<OwnWindow> keyOwnWindow() = 0;
    // Moves and sizes one own window; false when it no longer exists.
    virtual bool setOwnFrame(std::uint64_t id, const wendrix::Rect& frame) = 0;
};

} // namespace platform
