#pragma once

#include "wendrix/keys/Shortcut.h"

#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// The spelled-out form of a key combination in the kit's words, e.g. "Ctrl+Alt+Left Arrow": the
// held modifiers in the desktop's order Ctrl, Alt, Shift, Super, then the key's spoken name (or
// its shown name when it has none), joined with "+". `typed` is what the current keyboard
// layout prints on the key, as for `Shortcut::displayText`.
std::string spokenText(const Shortcut& shortcut, std::optional<std::string_view> typed = std::nullopt);

} // namespace wendrix
