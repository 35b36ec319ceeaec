#pragma once

#include "fenro/settings/ManagerKeys.h"
#include "wendrix/keys/Shortcut.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// The key combinations another program holds, as the last registration pass found them: the
// bindings that could not be registered, put down to the window manager where its own keys
// explain them (see ManagerKeys), else to another program; what still works; and how to free
// them where the window manager has a setting for that.
struct TakenKeys {
    // What one holder takes.
    struct Share {
        // The window manager by its own name; nothing: another program.
        std::optional<std::string> manager;
        // A modifier the window manager takes whole (Super beside icewm): every binding with it
        // is refused.
        std::optional<wendrix::Shortcut::Modifiers> wholeKey;
        // The other combinations held, each once, in the bindings' name order.
        std::vector<wendrix::Shortcut> combos;
        // How many bindings this share refused, and how many of them the whole key did.
        std::int64_t count = 0;
        std::int64_t wholeCount = 0;
        // The window manager whose setting frees them; nothing where none is known.
        std::optional<ManagerKeys::Manager> freeing;

        friend bool operator==(const Share&, const Share&) = default;
    };
    // A binding refused whose second combination was registered: it still works by that one.
    struct Second {
        std::string name;  // the refused binding's name
        wendrix::Shortcut keys;

        friend bool operator==(const Second&, const Second&) = default;
    };

    // The window manager's share first, then another program's; shares without a binding are
    // left out.
    std::vector<Share> shares;
    std::vector<Second> stillWork;
    // A binding of a layout, a layout of the user's own or a workspace (not of the shelf) is
    // refused: the tray icon's panel still runs it.
    bool layouts = false;

    bool empty() const { return shares.empty(); }
    // The share that holds `keys`, or nothing when they reached us.
    const Share* holderOf(const wendrix::Shortcut& keys) const;
    friend bool operator==(const TakenKeys&, const TakenKeys&) = default;

    // `asked`: every binding of the pass by name (a second combination under the name + "#2");
    // `refused`: the names the pass could not register; `manager`: the window manager's own
    // name, when one answers. Refused names that were not asked are ignored; with a `prefix`
    // ("shelf."), so are the bindings whose names do not start with it.
    static TakenKeys of(const std::map<std::string, wendrix::Shortcut>& asked, const std::set<std::string>& refused,
                        const std::optional<std::string>& manager, std::string_view prefix = {});
};

} // namespace fenro
