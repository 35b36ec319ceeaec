#pragma once

#include "platform/SystemHotKeys.h"

namespace platform::x11 {

// The X window system keeps no key combinations for itself: the list is always empty. A
// combination another client (the window manager, a desktop shell) has grabbed is refused when
// the hot-key service registers it, which reports the clash instead.
class X11SystemHotKeys final : public SystemHotKeys {
public:
    std::optional<std::vector<Entry>> symbolicHotKeys() override { return std::vector<Entry>{}; }
};

} // namespace platform::x11
