#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/CustomLayout.h"
#include "fenro/commands/IgnoredApp.h"
#include "fenro/layouts/Options.h"
#include "fenro/drag/DragSettings.h"
#include "fenro/pointer/PointerSettings.h"
#include "fenro/settings/AutomationSettings.h"
#include "fenro/shelf/ShelfCommand.h"
#include "fenro/shelf/ShelfSettings.h"
#include "fenro/triggers/Triggers.h"
#include "fenro/workspace/Workspace.h"

#include "wendrix/basics/Json.h"
#include "wendrix/keys/Shortcut.h"
#include "wendrix/keys/ShortcutConflict.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace fenro {

// Everything the user sets, as one plain value. The controller keeps one, edits one group at a
// time and saves the whole record as JSON after every change.
//
// Shortcut groups store only departures from the built-in shortcuts: a custom shortcut (never
// equal to the default) or a cleared mark (only where a default exists). The effective shortcut
// is none when cleared, else the custom one, else the default.
//
// Binding names: a command's raw value ("leftHalf"), "custom." + a layout id, "workspace." + a
// workspace id, "shelf." + a shelf command's raw value, and any of these + "#2" for its second
// shortcut.
struct FenroSettings {
    using Bindings = std::map<std::string, wendrix::Shortcut, std::less<>>;
    using Conflict = wendrix::ShortcutConflict<std::string>;
    using Conflicts = std::map<std::string, Conflict>;

    static constexpr std::size_t maxLayouts = CustomLayout::maxLayouts;
    static constexpr std::size_t maxWorkspaces = 40;
    static constexpr std::string_view secondSuffix = "#2";

    // Shortcuts the user gave commands in place of their built-in ones.
    std::map<Command, wendrix::Shortcut> custom;
    // Commands whose built-in shortcut the user removed.
    std::set<Command> cleared;
    bool showIcon = true;
    // Applications the system leaves alone, in name order.
    std::vector<IgnoredApp> ignored;
    Options layout;
    Triggers triggers;
    DragSettings drag;
    AutomationSettings automation;
    // Shortcuts may be a plain key, or shift and a key, without control, option or command.
    bool anyKeys = false;
    PointerSettings pointer;
    std::vector<CustomLayout> customLayouts;  // at most 40, in the order they were added
    std::vector<Workspace> workspaces;        // at most 40, in the order they were added
    ShelfSettings shelf;
    // Stored under "shelfKeys".
    std::map<ShelfCommand, wendrix::Shortcut> shelfCustom;
    std::set<ShelfCommand> shelfCleared;
    // Second shortcuts keyed by the binding name of what they trigger (never one ending in "#2").
    std::map<std::string, wendrix::Shortcut, std::less<>> second;
    // Binding names whose built-in second shortcut the user removed.
    std::set<std::string, std::less<>> secondCleared;

    static FenroSettings defaults() { return FenroSettings{}; }

    friend bool operator==(const FenroSettings&, const FenroSettings&) = default;

    // ---- Coding ----------------------------------------------------------------------------

    // Every member, always; sets as arrays of texts sorted ascending.
    wendrix::json::Json toJson() const;
    // Lenient from the defaults: fails only when the value is no object. A member that is
    // missing or unreadable keeps its default; collections are read element by element and an
    // unreadable element is dropped alone; names that are no longer commands are dropped. Custom
    // layouts and workspaces then pass the same rules as adding them, and references to layouts
    // that did not survive are repaired: a throw slot falls back to its default binding (or none),
    // a workspace entry is removed.
    static std::optional<FenroSettings> fromJson(const wendrix::json::Json& j);
    // The same, telling `unreadable` one line for each member that is there but cannot be read
    // as a whole and so keeps its defaults (`unreadableLine`).
    using GroupNote = std::function<void(std::string_view line)>;
    static std::optional<FenroSettings> fromJson(const wendrix::json::Json& j, const GroupNote& unreadable);
    // "settings: layout unreadable, defaults used".
    static std::string unreadableLine(std::string_view group);

    // ---- Ignored applications ----------------------------------------------------------------

    // Adds the application unless its application id is listed already (the listed entry keeps
    // its name and scope); the list stays sorted by name as a person expects ("9" before "10").
    void ignoreApp(IgnoredApp app);
    // Removes every entry with the identifier.
    void unignoreApp(std::string_view appId);
    // The first entry with the identifier gets the scope; its place in the list stays.
    void setIgnoreScope(std::string_view appId, IgnoreScope scope);
    // False for a listed application, whatever its scope; true without an identifier.
    bool notIgnored(std::optional<std::string_view> appId) const;
    // False for an application ignored for dragging or for everything.
    bool notIgnoredForDragging(std::optional<std::string_view> appId) const;
    // False only for an application ignored for everything.
    bool notIgnoredEntirely(std::optional<std::string_view> appId) const;

    // ---- Shortcuts ---------------------------------------------------------------------------

    std::optional<wendrix::Shortcut> shortcut(Command command) const;
    // False when cleared; else true when there is no custom shortcut.
    bool shortcutIsDefault(Command command) const;
    // Every command with an effective shortcut.
    std::map<Command, wendrix::Shortcut> commandShortcuts() const;
    // The command shortcuts that may be registered (see `bindingAllowed`).
    std::map<Command, wendrix::Shortcut> usableCommandShortcuts() const;
    // The commands of the list that are cleared or have a custom shortcut, in the list's order.
    std::vector<Command> changedCommands(std::span<const Command> commands) const;

    std::optional<wendrix::Shortcut> shelfShortcut(ShelfCommand command) const;
    bool shelfShortcutIsDefault(ShelfCommand command) const;

    // The built-in second shortcut of a binding name: only the shelf's four focus moves and map
    // have one.
    static std::optional<wendrix::Shortcut> defaultSecondShortcut(std::string_view id);
    // The effective second shortcut of a binding name without "#2".
    std::optional<wendrix::Shortcut> secondShortcut(std::string_view id) const;

    // Commands, custom layouts and workspaces by binding name.
    Bindings mainBindings() const;
    // Shelf commands by binding name.
    Bindings shelfBindings() const;
    // The second shortcuts of the given bindings' names, keyed name + "#2".
    Bindings secondBindings(const Bindings& bindings) const;
    // Everything to register: the main bindings, the shelf's while it runs, their second
    // shortcuts, less the combinations `bindingAllowed` refuses.
    Bindings bindings(bool includeShelf) const;
    // Clashes over everything the user has bound (the shelf included, bare keys included) and
    // with the system's reserved combinations.
    Conflicts conflicts(const std::unordered_set<wendrix::Shortcut>& reserved) const;
    // The binding name without a trailing "#2".
    static std::string_view baseId(std::string_view id);
    // With `anyKeys` off, a combination needs control, option or command, or one of F1...F20.
    bool bindingAllowed(const wendrix::Shortcut& shortcut) const;

    // After these, the effective shortcut is `value`: the custom entry and the cleared mark are
    // removed; none marks a command with a default as cleared; a shortcut equal to the default
    // stores nothing.
    void setShortcut(Command command, std::optional<wendrix::Shortcut> value);
    void setShelfShortcut(ShelfCommand command, std::optional<wendrix::Shortcut> value);
    void setSecondShortcut(std::string_view id, std::optional<wendrix::Shortcut> value);

    void resetShortcuts(std::span<const Command> commands);
    void clearShortcuts(std::span<const Command> commands);
    // Each command takes `other`'s effective shortcut, stored in canonical form.
    void takeShortcuts(std::span<const Command> commands, const FenroSettings& other);
    // Clears every other command whose effective shortcut equals this one's and returns them in
    // declaration order; nothing when this command has no shortcut.
    std::vector<Command> clearOthersWithSameShortcut(Command command);
    // Each shelf command and its second shortcut back to their built-in ones.
    void resetShelfShortcuts(std::span<const ShelfCommand> commands);
    // Each shelf command and its second shortcut taken off (marked cleared where a built-in one
    // exists).
    void clearShelfShortcuts(std::span<const ShelfCommand> commands);
    // Each shelf command and its second shortcut as `other` has them, stored in canonical form.
    void restoreShelfShortcuts(std::span<const ShelfCommand> commands, const FenroSettings& other);
    // The shelf commands of the list whose shortcut is not the built-in one or whose second
    // shortcut differs from its built-in one, in the list's order.
    std::vector<ShelfCommand> changedShelfCommands(std::span<const ShelfCommand> commands) const;

    // ---- Custom layouts, workspaces, dragging ------------------------------------------------

    const CustomLayout* customLayout(std::string_view id) const;
    const Workspace* workspace(std::string_view id) const;

    // Refused when 40 are stored, the id is taken or invalid, the shape is invalid or the name
    // trims to nothing; otherwise appended with its cleaned name.
    bool addCustomLayout(CustomLayout layout);
    // Replaces the stored layout with the same id in place, under the same rules; otherwise
    // nothing changes.
    void updateCustomLayout(CustomLayout layout);
    // Removes the layout; throw slots bound to it become unbound and workspace entries placed by
    // it take its shape inline, so they keep placing windows where it did. An unknown id changes
    // nothing.
    void removeCustomLayout(std::string_view id);
    // Refused when 40 are stored, the id is taken or invalid or the name trims to nothing;
    // entries whose place is not allowed are dropped and the first 16 of the rest kept.
    bool addWorkspace(Workspace workspace);
    void updateWorkspace(Workspace workspace);
    void removeWorkspace(std::string_view id);

    // Drag settings back to their defaults, keeping whether dragging is on.
    void resetDragging();
    bool draggingIsDefault() const;
    // Puts back drag settings saved before a reset, keeping whether dragging is on now: the reset
    // never touched that, so a switch made since stays.
    void putBackDragging(const DragSettings& saved);
    // A held key of the drag: added when any of its bits is missing, else taken out; no bits
    // change nothing.
    void toggleDragKey(DragKeys key);
    void dragOff() { drag.on = false; }
};

} // namespace fenro
