/*
 * Resolves and edits the shortcuts of commands and shelf commands and the second shortcuts. Each
 * of these has a map of custom shortcuts and a set of cleared ones; effective reads the pair over
 * the built-in shortcut and setEffective writes it. The binding functions then gather the results,
 * with those of layouts and workspaces, into tables from text id to shortcut. A second shortcut
 * appears there under its owner's id followed by secondSuffix.
 */
#include "fenro/settings/FenroSettings.h"

#include <algorithm>
#include <utility>

namespace fenro {

using wendrix::Shortcut;

namespace {

// Cleared wins over custom, custom over the built-in default.
template <class Map, class Set, class Key>
std::optional<Shortcut> effective(const Map& custom, const Set& cleared, const Key& key, std::optional<Shortcut> builtIn) {
    if (cleared.find(key) != cleared.end()) return std::nullopt;
    if (const auto it = custom.find(key); it != custom.end()) return it->second;
    return builtIn;
}

// Stores only the departure from the built-in shortcut, so that the effective shortcut becomes
// `value`.
template <class Map, class Set, class Key>
void setEffective(Map& custom, Set& cleared, const Key& key, std::optional<Shortcut> builtIn,
                  std::optional<Shortcut> value) {
    // Both stores are emptied first, so a key ends up in at most one. With a built-in A, setting A
    // stores nothing, setting B stores B as custom, and setting none marks the key cleared.
    // Without a built-in, setting none stores nothing at all.
    cleared.erase(key);
    custom.erase(key);
    if (!value) {
        if (builtIn) cleared.insert(key);
        return;
    }
    if (builtIn && *builtIn == *value) return;
    custom.emplace(key, *value);
}

} // namespace

std::optional<Shortcut> FenroSettings::shortcut(Command command) const {
    return effective(custom, cleared, command, command.defaultShortcut());
}

// Looks at what is stored, not at the resulting shortcut: a custom entry read from a file counts
// as a change even if it equals the built-in one.
bool FenroSettings::shortcutIsDefault(Command command) const {
    return !cleared.contains(command) && !custom.contains(command);
}

std::map<Command, Shortcut> FenroSettings::commandShortcuts() const {
    std::map<Command, Shortcut> out;
    for (Command c : Command::allCases()) {
        // The hint saves searching as long as allCases runs in the map's order; a wrong hint would
        // cost time but not correctness.
        if (auto s = shortcut(c)) out.emplace_hint(out.end(), c, *s);
    }
    return out;
}

std::map<Command, Shortcut> FenroSettings::usableCommandShortcuts() const {
    auto out = commandShortcuts();
    std::erase_if(out, [&](const auto& entry) { return !bindingAllowed(entry.second); });
    return out;
}

std::vector<Command> FenroSettings::changedCommands(std::span<const Command> commands) const {
    std::vector<Command> out;
    for (Command c : commands) {
        if (!shortcutIsDefault(c)) out.push_back(c);
    }
    return out;
}

std::optional<Shortcut> FenroSettings::shelfShortcut(ShelfCommand command) const {
    return effective(shelfCustom, shelfCleared, command, command.defaultShortcut());
}

bool FenroSettings::shelfShortcutIsDefault(ShelfCommand command) const {
    return !shelfCleared.contains(command) && !shelfCustom.contains(command);
}

std::optional<Shortcut> FenroSettings::defaultSecondShortcut(std::string_view id) {
    // Only ids that belong to shelf commands can have a built-in second shortcut.
    const auto command = ShelfCommand::fromShortcutId(id);
    return command ? command->defaultSecondShortcut() : std::nullopt;
}

std::optional<Shortcut> FenroSettings::secondShortcut(std::string_view id) const {
    return effective(second, secondCleared, id, defaultSecondShortcut(id));
}

// Nothing is filtered by bindingAllowed here, because conflicts needs the full table; bindings
// filters afterwards.
FenroSettings::Bindings FenroSettings::mainBindings() const {
    Bindings out;
    for (const auto& [command, s] : commandShortcuts()) out.emplace(command.rawValue(), s);
    for (const CustomLayout& l : customLayouts) {
        if (l.shortcut) out.emplace(l.bindingName(), *l.shortcut);
    }
    for (const Workspace& w : workspaces) {
        if (w.shortcut) out.emplace(w.shortcutId(), *w.shortcut);
    }
    return out;
}

FenroSettings::Bindings FenroSettings::shelfBindings() const {
    Bindings out;
    for (ShelfCommand c : ShelfCommand::allCases()) {
        if (auto s = shelfShortcut(c)) out.emplace(c.shortcutId(), *s);
    }
    return out;
}

// Walks the ids it is given, so a second shortcut whose owner has no entry in `bindings` is left
// out.
FenroSettings::Bindings FenroSettings::secondBindings(const Bindings& bindings) const {
    Bindings out;
    for (const auto& entry : bindings) {
        const std::string& id = entry.first;
        if (auto s = secondShortcut(id)) out.emplace(id + std::string(secondSuffix), *s);
    }
    return out;
}

FenroSettings::Bindings FenroSettings::bindings(bool includeShelf) const {
    Bindings out = mainBindings();
    if (includeShelf) out.merge(shelfBindings());
    // This must follow the shelf merge, or the shelf commands would lack their second shortcuts.
    // The filter comes last and judges each entry alone, so a usable second shortcut stays even
    // when the main one is dropped.
    out.merge(secondBindings(out));
    std::erase_if(out, [&](const auto& entry) { return !bindingAllowed(entry.second); });
    return out;
}

// Covers the shelf and also shortcuts that bindingAllowed would refuse, so its table can be larger
// than that of bindings.
FenroSettings::Conflicts FenroSettings::conflicts(const std::unordered_set<Shortcut>& reserved) const {
    Bindings all = mainBindings();
    all.merge(shelfBindings());
    all.merge(secondBindings(all));
    return wendrix::ShortcutConflicts::find<Bindings, std::string>(all, reserved);
}

// Undoes the suffix that secondBindings adds; an id without it comes back unchanged. The result is
// a view into the caller's text.
std::string_view FenroSettings::baseId(std::string_view id) {
    if (id.ends_with(secondSuffix)) id.remove_suffix(secondSuffix.size());
    return id;
}

bool FenroSettings::bindingAllowed(const Shortcut& s) const { return anyKeys || s.isUsable(); }

void FenroSettings::setShortcut(Command command, std::optional<Shortcut> value) {
    setEffective(custom, cleared, command, command.defaultShortcut(), value);
}

void FenroSettings::setShelfShortcut(ShelfCommand command, std::optional<Shortcut> value) {
    setEffective(shelfCustom, shelfCleared, command, command.defaultShortcut(), value);
}

void FenroSettings::setSecondShortcut(std::string_view id, std::optional<Shortcut> value) {
    // The stores own their keys, so the view is copied into a string.
    setEffective(second, secondCleared, std::string(id), defaultSecondShortcut(id), value);
}

void FenroSettings::resetShortcuts(std::span<const Command> commands) {
    // Passing the built-in shortcut makes setEffective remove the command from both stores, also
    // when there is no built-in.
    for (Command c : commands) setShortcut(c, c.defaultShortcut());
}

void FenroSettings::clearShortcuts(std::span<const Command> commands) {
    for (Command c : commands) setShortcut(c, std::nullopt);
}

void FenroSettings::takeShortcuts(std::span<const Command> commands, const FenroSettings& other) {
    // Copies the effective shortcut, so a command at its default in `other` loses its departure
    // here.
    for (Command c : commands) setShortcut(c, other.shortcut(c));
}

// Returns the commands it cleared. Only ordinary commands are compared; shelf commands, layouts,
// workspaces and second shortcuts are left alone.
std::vector<Command> FenroSettings::clearOthersWithSameShortcut(Command command) {
    if (cleared.contains(command)) return {};
    const auto mine = shortcut(command);
    if (!mine) return {};
    std::vector<Command> others;
    for (Command c : Command::allCases()) {
        if (c == command || cleared.contains(c)) continue;
        // `mine` holds a value at this point, so commands without a shortcut never match.
        if (shortcut(c) == mine) others.push_back(c);
    }
    for (Command c : others) setShortcut(c, std::nullopt);
    return others;
}

void FenroSettings::resetShelfShortcuts(std::span<const ShelfCommand> commands) {
    for (ShelfCommand c : commands) {
        setShelfShortcut(c, c.defaultShortcut());
        const std::string id = c.shortcutId();
        // Erasing from both stores lets the built-in second shortcut, if there is one, apply
        // again.
        second.erase(id);
        secondCleared.erase(id);
    }
}

void FenroSettings::clearShelfShortcuts(std::span<const ShelfCommand> commands) {
    for (ShelfCommand c : commands) {
        setShelfShortcut(c, std::nullopt);
        // The second shortcut goes too; otherwise the command would keep one after being cleared.
        setSecondShortcut(c.shortcutId(), std::nullopt);
    }
}

void FenroSettings::takeShelfShortcuts(std::span<const ShelfCommand> commands, const FenroSettings& other) {
    for (ShelfCommand c : commands) {
        setShelfShortcut(c, other.shelfShortcut(c));
        const std::string id = c.shortcutId();
        // Like the main one, the second shortcut is taken as it takes effect in `other`, so a
        // cleared one is cleared here as well.
        setSecondShortcut(id, other.secondShortcut(id));
    }
}

} // namespace fenro
