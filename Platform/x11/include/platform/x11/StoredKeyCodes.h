#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace platform::x11 {

// Stored key codes are the layout-independent virtual key codes of the design (0 is the key
// that types A on a US keyboard). The X server numbers the same physical keys by their evdev
// code plus 8. One table both ways; keys without a counterpart (fn, the Japanese input keys)
// give nothing.
struct StoredKeyCodes {
    // The X keycode of a virtual key code.
    static std::optional<std::uint32_t> toX(std::uint16_t storedKeyCode);
    // The virtual key code of an X keycode.
    static std::optional<std::uint16_t> fromX(std::uint32_t xKeycode);
};

} // namespace platform::x11
