/*
 * Builds the texts of the shortcut settings, each by handing a fixed key and any values to fill in
 * to `say`. The key is a template argument, so it is chosen at compile time and can't be put
 * together from run-time data. Nothing is kept here between calls. The few functions with logic of
 * their own pick between two keys or join a list before the lookup.
 */
#include "fenro/words/ShortcutsWords.h"

#include "Say.h"

#include "wendrix/texts/Formatting.h"

#include <vector>

namespace fenro::Words {

using detail::say;

std::string settingsTabShortcuts() { return say<"settings.tab.shortcuts">(); }
std::string settingsShortcutsLead() { return say<"settings.shortcutsLead">(); }
std::string settingsSearch() { return say<"settings.search">(); }
std::string settingsClearSearch() { return say<"settings.clearSearch">(); }
std::string settingsResetMenu() { return say<"settings.resetMenu">(); }
std::string settingsResetAll() { return say<"settings.resetAll">(); }
std::string settingsClearAll() { return say<"settings.clearAll">(); }
std::string settingsResetGroup() { return say<"settings.resetGroup">(); }
std::string settingsClearGroup() { return say<"settings.clearGroup">(); }
std::string settingsClashHere() { return say<"settings.clashHere">(); }
std::string settingsClashThere() { return say<"settings.clashThere">(); }
std::string settingsKeepHere() { return say<"settings.keepHere">(); }
std::string settingsFilter() { return say<"settings.filter">(); }
std::string settingsFilterAll() { return say<"settings.filterAll">(); }
std::string settingsFilterWithKeys() { return say<"settings.filterWithKeys">(); }
std::string settingsFilterChanged() { return say<"settings.filterChanged">(); }

std::string settingsOtherAppsKeys(std::string_view app) { return say<"settings.otherAppsKeys">(app); }
std::string settingsNoMatch(std::string_view query) { return say<"settings.noMatch">(query); }
// Both arguments are plain integers, so swapping them would still compile. The number with a
// shortcut goes first, the number of commands second.
std::string settingsShortcutsSet(std::int64_t withShortcut, std::int64_t commands) {
    return say<"settings.shortcutsSet">(withShortcut, commands);
}
std::string settingsGroupActions(std::string_view groupTitle) { return say<"settings.groupActions">(groupTitle); }
std::string settingsShortcutsReset(std::int64_t count) { return say<"settings.shortcutsReset">(count); }
std::string settingsShortcutsCleared(std::int64_t count) { return say<"settings.shortcutsCleared">(count); }

// A missing value and an empty one both lead to the "none" text, so `settings.backTo` is never
// filled with an empty string. The presence test must stay first, because `builtIn->empty()` reads
// the value.
std::string settingsBackTo(std::optional<std::string_view> builtIn) {
    if (!builtIn || builtIn->empty()) return say<"settings.backToNone">();
    return say<"settings.backTo">(*builtIn);
}

std::string settingsShowOther(std::string_view otherCommandTitle) { return say<"settings.showOther">(otherCommandTitle); }
// Exactly 1 takes the singular text, which needs no number; 0, 2 and the rest take the counted
// one.
std::string settingsClashes(std::int64_t count) { return count == 1 ? say<"settings.clashes.one">() : say<"settings.clashes">(count); }
std::string settingsKeepHereFor(std::string_view commandTitle) { return say<"settings.keepHereFor">(commandTitle); }

// The losers are copied from the span into a vector for `list`, and the joined result fills a
// single slot after the keys.
std::string settingsKeptHere(std::string_view keys, std::span<const std::string> losers) {
    return say<"settings.keptHere">(keys, wendrix::Formatting::list(std::vector<std::string>(losers.begin(), losers.end())));
}

std::string settingsShownCount(std::int64_t shown, std::int64_t all) { return say<"settings.shownCount">(shown, all); }

} // namespace fenro::Words
