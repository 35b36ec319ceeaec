#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What the current keyboard layout prints on a physical key.
class KeyLabels {
public:
    virtual ~KeyLabels() = default;

    // The text the current layout gives for the key (by virtual key code) with no modifier held,
    // as UTF-8 and untrimmed (it may be white space or a control character); nothing when no
    // layout is known or the key gives no text.
    virtual std::optional<std::string> keyText(std::uint16_t keyCode) = 0;
};

} // namespace platform
