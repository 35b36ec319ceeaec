#pragma once

#include "fenro/windows/AppWindow.h"
#include "wendrix/geometry/Rect.h"

#include <optional>
#include <string>

namespace fenro {

// One movable window of the front-to-back window list.
struct ListedWindow {
    AppWindow window;
    wendrix::Rect frame;                 // as the window manager gives it, not the server's bounds
    std::optional<std::string> appId; // of the owning application, when known

    friend bool operator==(const ListedWindow&, const ListedWindow&) = default;
};

} // namespace fenro
