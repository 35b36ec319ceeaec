/*
 * Gathers the enabled system hot keys into a set of shortcuts, leaving out entries that lack a key
 * code or modifiers or have no Shortcut form.
 */
#include "wendrix/system/SystemShortcuts.h"

namespace wendrix {

std::unordered_set<Shortcut> SystemShortcuts::current(platform::SystemHotKeys& system) {
    const auto entries = system.symbolicHotKeys();
    // No list at all gives an empty set, just like one with nothing enabled.
    return entries ? from(*entries) : std::unordered_set<Shortcut>{};
}

std::unordered_set<Shortcut> SystemShortcuts::from(const std::vector<platform::SystemHotKeys::Entry>& entries) {
    std::unordered_set<Shortcut> reserved;
    for (const auto& e : entries) {
        // A disabled system shortcut never counts as reserved.
        if (!e.enabled.value_or(false) || !e.keyCode || !e.modifiers) continue;
        if (const auto shortcut = Shortcut::initFromCarbon(*e.keyCode, *e.modifiers)) reserved.insert(*shortcut);
    }
    return reserved;
}

} // namespace wendrix
