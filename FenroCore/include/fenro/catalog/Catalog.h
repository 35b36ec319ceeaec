#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/CustomLayout.h"

#include "wendrix/keys/Shortcut.h"
#include "wendrix/keys/ShortcutConflict.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

struct FenroSettings;
struct Workspace;

// The window commands as people see them: listed under their groups in a fixed order, filtered by
// typed text (titles, details, group titles, or key combinations), split into two columns for the
// shortcut sheet and stepped through with the arrow keys.
//
// Text matching is the locale's standard containment: case- and diacritic-insensitive in the
// current locale ("CENTRE" finds nothing in "Center", "middle" finds "Middle half", "ecran" finds
// "écran"). Queries are trimmed of spaces and tabs at both ends, never of line breaks.
struct Catalog {
    struct Section {
        Command::Group group;
        std::vector<Command> commands;  // in catalog order

        friend bool operator==(const Section&, const Section&) = default;
    };

    // A command's effective key combination in the user's settings (none when cleared, else the
    // user's own, else the built-in one). An empty function stands for no settings: commands are
    // then found by their texts only.
    using Shortcuts = std::function<std::optional<wendrix::Shortcut>(Command)>;

    // The effective key combination by the settings' rule.
    static std::optional<wendrix::Shortcut> effectiveShortcut(Command command, bool cleared,
                                                              const std::optional<wendrix::Shortcut>& custom);

    // The sections matching `query`: a group whose title contains the query keeps all its
    // commands; otherwise a command stays when its title or detail contains the query, or — when
    // the query names a modifier as a combination is written ("Ctrl+", "Alt+", "Shift+", "Super+")
    // and `shortcuts` is given — when its key combination's text contains the query without its
    // spaces (letter case ignored). Groups left empty are dropped;
    // a blank query gives nothing.
    static std::vector<Section> search(std::string_view query, const Shortcuts& shortcuts = {});

    // The search of the shortcuts tab, with the effective key combinations of `settings`.
    static std::vector<Section> search(std::string_view query, const FenroSettings& settings);

    // The shortcuts tab's sections: every group with every command for a blank query, the search
    // otherwise; then only the commands `keep` accepts, dropping groups left empty.
    static std::vector<Section> sections(std::string_view query, const Shortcuts& shortcuts,
                                         const std::function<bool(Command)>& keep);

    static std::vector<Section> sections(std::string_view query, const FenroSettings& settings,
                                         const std::function<bool(Command)>& keep);

    // The user's layouts whose name contains the query, in their order; nothing for a blank query.
    static std::vector<CustomLayout> searchLayouts(std::string_view query, std::span<const CustomLayout> layouts);
    static std::vector<CustomLayout> searchLayouts(std::string_view query, const FenroSettings& settings);
    // The user's workspaces whose name contains the query, in their order; nothing for a blank query.
    static std::vector<Workspace> searchWorkspaces(std::string_view query, const FenroSettings& settings);

    // Any records with a `name` (workspaces, for instance), filtered like the user's layouts.
    template <class Named>
    static std::vector<Named> searchNamed(std::string_view query, std::span<const Named> items) {
        std::vector<std::string_view> names;
        names.reserve(items.size());
        for (const Named& item : items) names.emplace_back(item.name);
        std::vector<Named> found;
        for (const std::size_t at : matchingNames(query, names)) found.push_back(items[at]);
        return found;
    }
    // The positions of the names that contain the trimmed query; nothing for a blank query.
    static std::vector<std::size_t> matchingNames(std::string_view query, std::span<const std::string_view> names);

    // How many separate clashes there are: commands that share one key combination count once
    // together, and each command clashing with the system counts once.
    static int conflictCount(const std::map<Command, wendrix::ShortcutConflict<Command>>& clashes);
    // Of `command` and `others`, the one whose raw name comes first in plain string order: the
    // one that keeps shared keys, as bindings register by name and a second grab of a taken
    // combination is refused.
    static Command firstByName(Command command, std::span<const Command> others);

    // `by` places on from `current` through the commands of all sections, held to the first and
    // last (no wrapping). Without a current command, or one not listed, the first command for
    // `by` >= 0 and the last for `by` < 0; nothing when no command is listed.
    static std::optional<Command> step(std::optional<Command> current, std::int64_t by,
                                       const std::vector<Section>& sections);

    // How many sections go in the sheet's left column so that the two columns are as even as can
    // be; a section weighs its commands plus 2 (its heading and the space after it). The first
    // best split wins; fewer than two sections give their count.
    static int balancedSplit(const std::vector<Section>& sections);
    // The taller column's rows when the first `split` sections go left; `split` must be within
    // 0...sections.size().
    static int splitWidth(const std::vector<Section>& sections, int split);

    // Localized standard containment of the trimmed `query` in `text`.
    static bool contains(std::string_view text, std::string_view query);
    // The query with spaces and tabs cut from both ends.
    static std::string trimmed(std::string_view query);
    static bool isBlank(std::string_view query) { return trimmed(query).empty(); }
};

} // namespace fenro
