#pragma once

#include "platform/KeyLabels.h"
#include "wendrix/keys/Shortcut.h"

#include <optional>
#include <string>

namespace wendrix {

// Keys named as the current keyboard layout prints them, asked afresh on every call.
struct KeyboardLayout {
    // The layout's text for the key, trimmed of white space and control characters at both
    // ends, case unchanged; nothing when the layout gives none, more than four UTF-16 code
    // units, or only white space and control characters (Space, Return, Tab, Escape).
    static std::optional<std::string> label(platform::KeyLabels& layout, std::uint16_t keyCode);
    // The trimming rule alone.
    static std::optional<std::string> trimmedLabel(std::string_view text);
    // The combination's display text with the key named by the current layout.
    static std::string text(platform::KeyLabels& layout, std::uint16_t keyCode, Shortcut::Modifiers modifiers);
};

} // namespace wendrix
