#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The shortcuts tab: its lead and search, the group headers with their reset and clear menu (also
// used by the shelf shortcuts), each row's button that puts the built-in shortcut back, clashing
// keys, the filter, and the notes after resetting, clearing or keeping shortcuts.
namespace fenro::Words {

std::string settingsTabShortcuts();
std::string settingsShortcutsLead();
std::string settingsSearch();
std::string settingsClearSearch();
std::string settingsResetMenu();
std::string settingsResetAll();
std::string settingsClearAll();
std::string settingsResetGroup();
std::string settingsClearGroup();
std::string settingsClashHere();
std::string settingsClashThere();
std::string settingsKeepHere();
std::string settingsFilter();
std::string settingsFilterAll();
std::string settingsFilterWithKeys();
std::string settingsFilterChanged();

std::string settingsOtherAppsKeys(std::string_view app);
// What the sheet shows when its search for `query` finds nothing.
std::string settingsNoMatch(std::string_view query);
// "4 of 9 have a shortcut".
std::string settingsShortcutsSet(std::int64_t withShortcut, std::int64_t commands);
std::string settingsGroupActions(std::string_view groupTitle);
std::string settingsShortcutsReset(std::int64_t count);
std::string settingsShortcutsCleared(std::int64_t count);
// The row button: "Back to Ctrl+Alt+Super+←" with the built-in shortcut's text, or "Back to no shortcut" for
// a command without one (none or an empty text).
std::string settingsBackTo(std::optional<std::string_view> builtIn);
std::string settingsShowOther(std::string_view otherCommandTitle);
std::string settingsClashes(std::int64_t count);
std::string settingsKeepHereFor(std::string_view commandTitle);
// The note after keeping keys on one command: the commands that lost them as a list in the
// formatting locale ("Took Ctrl+Alt+Super+← off Left half and Move left.").
std::string settingsKeptHere(std::string_view keys, std::span<const std::string> losers);
std::string settingsShownCount(std::int64_t shown, std::int64_t all);

} // namespace fenro::Words
