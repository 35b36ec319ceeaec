#pragma once

#include "platform/KeyLabels.h"

#include <map>

namespace platform {

// The US (ANSI) layout: letters in lower case, digits and punctuation as printed, a space for
// the space bar and control characters for Return, Tab, Escape and Delete. Tests change single
// keys or take the layout away.
class SimKeyLabels : public KeyLabels {
public:
    std::optional<std::string> keyText(std::uint16_t keyCode) override;

    // Per-key answers that replace the US layout's (nothing: the key gives no text).
    std::map<std::uint16_t, std::optional<std::string>> overrides;
    // No keyboard layout at all: every key gives nothing.
    bool noLayout = false;
};

} // namespace platform
