#pragma once

#include "fenro/ax/AXWindow.h"
#include "wendrix/geometry/Rect.h"

#include <optional>
#include <string>

namespace fenro {

// One movable window of the front-to-back window list.
struct ListedWindow {
    AXWindow window;
    wendrix::Rect frame;                 // as read through accessibility, not the server's bounds
    std::optional<std::string> appId; // of the owning application, when known

    friend bool operator==(const ListedWindow&, const ListedWindow&) = default;
};

} // namespace fenro
