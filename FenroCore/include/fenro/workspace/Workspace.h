#pragma once

#include "fenro/layouts/LayoutRef.h"
#include "fenro/shelf/ShelfPlan.h"

#include "wendrix/basics/Json.h"
#include "wendrix/keys/Shortcut.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// A saved arrangement of several applications' windows, run in one go: each entry names an
// application and a place for one of its windows. A workspace may also open applications that
// are not running, remember the display arrangement it runs for by itself, and carry a shelf
// arrangement.
struct Workspace {
    // One application and where its window goes.
    struct Entry {
        // Never empty in a stored entry.
        std::string appId;
        // Shown in skip reasons and notes.
        std::string name;
        LayoutRef place;
        // 1...9 in the configured display order; none: the display the window is on.
        std::optional<int> display;

        friend bool operator==(const Entry&, const Entry&) = default;

        // Custom layouts and shapes, and of the commands only those that put a window in a fixed
        // spot (every placing command and `center`).
        static bool allowsPlace(const LayoutRef& place);

        // {"bundleId", "name", "place": the reference's text, "display" only when present}.
        wendrix::json::Json toJson() const;
        struct Decoded;
        // Refuses ("not an entry") an empty application id, a place that does not parse or is
        // not allowed, and a display outside 1...9; a missing or mistyped member is refused by
        // name.
        static Decoded fromJson(const wendrix::json::Json& j);

        std::size_t hash() const;
    };

    struct Decoded;

    static constexpr std::size_t maxEntries = 16;
    static constexpr int maxDisplay = 9;
    // What decoding says about an entry or a workspace that breaks the rules.
    static constexpr std::string_view notAnEntry = "not an entry";
    static constexpr std::string_view notAWorkspace = "not a workspace";

    // 8 characters of "0123456789abcdef", like a custom layout's id.
    std::string id;
    // Trimmed, 1 to 40 characters.
    std::string name;
    std::optional<wendrix::Shortcut> shortcut;
    std::vector<Entry> entries;  // at most 16, run in order
    // Open the entries' applications that are not running and place their windows when they appear.
    bool launch = false;
    // The display arrangement for which the workspace runs by itself; none: never by itself.
    std::optional<std::vector<std::string>> displays;
    std::optional<ShelfPlan> shelf;

    // Keeps the first 16 entries; not launching, no display arrangement, no shelf plan.
    static Workspace make(std::string id, std::string name, std::optional<wendrix::Shortcut> shortcut,
                          std::vector<Entry> entries);

    friend bool operator==(const Workspace&, const Workspace&) = default;

    // "workspace." and the id: the name of the workspace's shortcut binding.
    std::string shortcutId() const { return "workspace." + id; }

    wendrix::json::Json toJson() const;
    // A bad id or a name that trims to nothing refuses the workspace ("not a workspace"); a
    // missing or mistyped "id" or "name" is refused by name. Everything else is lenient: entries
    // that cannot be read are dropped and only the first 16 kept; an unreadable shortcut, display
    // list or shelf plan is none, an unreadable launch flag false.
    static Decoded fromJson(const wendrix::json::Json& j);

    std::size_t hash() const;
};

// The outcome of decoding: the value, or the member at fault and why.
struct Workspace::Entry::Decoded {
    std::optional<Entry> value;
    std::string key;
    std::string error;
};

struct Workspace::Decoded {
    std::optional<Workspace> value;
    std::string key;
    std::string error;
};

} // namespace fenro

template <>
struct std::hash<fenro::Workspace::Entry> {
    std::size_t operator()(const fenro::Workspace::Entry& e) const noexcept { return e.hash(); }
};

template <>
struct std::hash<fenro::Workspace> {
    std::size_t operator()(const fenro::Workspace& w) const noexcept { return w.hash(); }
};
