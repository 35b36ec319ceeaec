#pragma once

#include "wendrix/keys/Shortcut.h"

#include <optional>
#include <string>

namespace platform::kwin {

// A stored combination as KWin's global shortcuts name it (Qt's key sequence text, such as
// "Meta+Ctrl+Alt+Left"); nothing for a key it has no name for or a combination without a key.
struct KWinShortcutText {
    static std::optional<std::string> of(const wendrix::Shortcut& shortcut);
};

} // namespace platform::kwin
