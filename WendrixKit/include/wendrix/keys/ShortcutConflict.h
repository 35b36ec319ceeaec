#pragma once

#include "wendrix/keys/Shortcut.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace wendrix {

// Why one binding clashes: other entries share its key combination (listed in ascending order),
// or the operating system reserves the combination for itself.
template <class Id>
struct ShortcutConflict {
    enum class Kind { sameAs, system };

    Kind kind = Kind::system;
    std::vector<Id> others;  // only for `sameAs`

    static ShortcutConflict sameAs(std::vector<Id> ids) { return {Kind::sameAs, std::move(ids)}; }
    static ShortcutConflict system() { return {Kind::system, {}}; }

    friend bool operator==(const ShortcutConflict&, const ShortcutConflict&) = default;
};

namespace ShortcutConflicts {

// The clashes among a whole set of bindings. Entries without a clash have no key in the result,
// so an empty result means nothing clashes. A clash between entries is symmetric and hides a
// clash with the system; shortcuts are compared exactly (key code and every modifier bit).
//
// `bindings` is a map (ordered or hashed) from id to Shortcut; ids need ordering.
template <class Bindings, class Id = typename Bindings::key_type>
std::map<Id, ShortcutConflict<Id>> find(const Bindings& bindings, const std::unordered_set<Shortcut>& system) {
    // Grouping by combination gives the same answer as comparing every pair, without the
    // quadratic cost.
    std::unordered_map<Shortcut, std::vector<Id>> byShortcut;
    for (const auto& [id, shortcut] : bindings) byShortcut[shortcut].push_back(id);
    for (auto& [shortcut, ids] : byShortcut) std::sort(ids.begin(), ids.end());

    std::map<Id, ShortcutConflict<Id>> result;
    for (const auto& [id, shortcut] : bindings) {
        const std::vector<Id>& sharing = byShortcut.at(shortcut);
        if (sharing.size() > 1) {
            std::vector<Id> others;
            others.reserve(sharing.size() - 1);
            for (const Id& other : sharing) {
                if (!(other == id)) others.push_back(other);
            }
            result.emplace(id, ShortcutConflict<Id>::sameAs(std::move(others)));
        } else if (system.contains(shortcut)) {
            result.emplace(id, ShortcutConflict<Id>::system());
        }
    }
    return result;
}

} // namespace ShortcutConflicts
} // namespace wendrix
