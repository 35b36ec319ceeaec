#pragma once

#include "wendrix/keys/Shortcut.h"

#include <optional>
#include <string_view>

namespace fenro {

// What the window managers this program is tested beside do with the keyboard out of the box:
// which of our built-in combinations each one takes for itself (measured by grabbing every
// built-in combination beside each of them with its own default settings), and whether it has a
// setting that frees them.
namespace ManagerKeys {

enum class Manager { openbox, xfwm4, icewm, fluxbox, marco, metacity };

// The manager a window manager's own name is (as its `_NET_WM_NAME` gives it: "Openbox",
// "IceWM 3.3.1 (Linux/x86_64)", "Xfwm4", "Metacity (Marco)"...), by its first word or a later
// one in brackets, letter case ignored; nothing for any other.
std::optional<Manager> fromName(std::string_view name);

// The name to show for a window manager: its own name up to the first space ("IceWM" of
// "IceWM 3.3.1 (Linux/x86_64)"), or a known manager it names in brackets ("Marco" of
// "Metacity (Marco)"); the whole name when it has neither.
std::string_view shortName(std::string_view name);

// A modifier the manager takes whole, whatever else is held (icewm's Super keys open its menus):
// no combination with it reaches another program. Nothing for the others.
std::optional<wendrix::Shortcut::Modifiers> wholeModifier(Manager manager);

// Whether the manager takes the combination out of the box, the whole modifier included.
bool holds(Manager manager, const wendrix::Shortcut& shortcut);

} // namespace ManagerKeys
} // namespace fenro
