/*
 * Changes shelf settings in place for single user actions: displays, reset and its undo, swipe
 * keys and app rules. Displays and rules survive a reset, and the undo keeps their current state
 * too.
 */
#include "fenro/shelf/ShelfEdits.h"

#include <algorithm>

namespace fenro::ShelfEdits {

// Erasing first keeps an identifier from being listed twice; switching on one already present
// moves it to the end.
void display(ShelfSettings& s, std::string_view identifier, bool on) {
    std::erase(s.displays, identifier);
    if (on) s.displays.emplace_back(identifier);
}

void offEverywhere(ShelfSettings& s) { s.displays.clear(); }

void reset(ShelfSettings& s) {
    ShelfSettings fresh;
    fresh.displays = std::move(s.displays);
    fresh.rules = std::move(s.rules);
    s = std::move(fresh);
}

// Only the other settings come from saved, so displays and rules changed since the reset are not
// rolled back.
ShelfSettings undoneReset(const ShelfSettings& saved, const ShelfSettings& now) {
    ShelfSettings out = saved;
    out.displays = now.displays;
    out.rules = now.rules;
    return out;
}

std::optional<wendrix::Shortcut::Modifiers> toggledSwipeKeys(wendrix::Shortcut::Modifiers keys,
                                                            wendrix::Shortcut::Modifiers key) {
    const wendrix::Shortcut::Modifiers out = keys.contains(key) ? keys.removing(key) : keys | key;
    // Removing the last key gives nullopt, so an empty set is never returned.
    if (out.isEmpty()) return std::nullopt;
    return out;
}

// Returns false and changes nothing when the list is full or the app already has a rule. A new
// rule starts out floating, which keeps the app off the shelf in joinsShelf.
bool addRule(ShelfSettings& s, const std::string& appId, const std::string& name) {
    if (s.rules.size() >= ShelfSettings::mostRules) return false;
    if (std::any_of(s.rules.begin(), s.rules.end(), [&](const ShelfRule& r) { return r.appId == appId; })) return false;
    ShelfRule rule;
    rule.appId = appId;
    rule.name = name;
    rule.floats = true;
    s.rules.push_back(std::move(rule));
    return true;
}

// Without a rule for the app, change is not called.
void changeRule(ShelfSettings& s, std::string_view appId, const std::function<void(ShelfRule&)>& change) {
    const auto it = std::find_if(s.rules.begin(), s.rules.end(), [&](const ShelfRule& r) { return r.appId == appId; });
    if (it != s.rules.end()) change(*it);
}

void removeRule(ShelfSettings& s, std::string_view appId) {
    std::erase_if(s.rules, [&](const ShelfRule& r) { return r.appId == appId; });
}

} // namespace fenro::ShelfEdits
