#pragma once

#include "fenro/geometry/Fraction.h"
#include "fenro/shelf/ShelfSettings.h"

#include <wendrix/keys/Shortcut.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// The named edits of the shelf settings that the shelf tab and the panel's shelf row make. The
// width steps' chips use `FractionSteps::toggle`, the rule of the cycle sizes' chips too.
namespace ShelfEdits {

// The display's shelf on or off: every copy of the identifier leaves the list, and turning on
// appends it at the end.
void display(ShelfSettings& s, std::string_view identifier, bool on);
// The shelf off on every display.
void offEverywhere(ShelfSettings& s);
// Every setting back to its default but the displays and the rules.
void reset(ShelfSettings& s);
// What undoing a reset puts back: the saved settings with the displays and rules of now, so that
// a display turned on or a rule added since stays.
ShelfSettings undoneReset(const ShelfSettings& saved, const ShelfSettings& now);
// The swipe keys after pressing a key's chip: added when some of its bits are missing, else
// removed; none when that would leave no key.
std::optional<wendrix::Shortcut::Modifiers> toggledSwipeKeys(wendrix::Shortcut::Modifiers keys,
                                                            wendrix::Shortcut::Modifiers key);
// Adds a floating rule for the application unless it has one or 40 rules exist; whether added.
bool addRule(ShelfSettings& s, const std::string& appId, const std::string& name);
// Changes the application's first rule in place; nothing without one.
void changeRule(ShelfSettings& s, std::string_view appId, const std::function<void(ShelfRule&)>& change);
// Removes every rule of the application.
void removeRule(ShelfSettings& s, std::string_view appId);

} // namespace ShelfEdits
} // namespace fenro
