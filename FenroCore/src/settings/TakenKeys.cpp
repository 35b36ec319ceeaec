/*
 * Sorts refused shortcuts by who holds them, so that they can be explained. The function of()
 * walks the asked bindings and puts each refused one into the share of the known window manager or
 * into one for all other holders. On the way it notes whether layouts are affected and which
 * second shortcuts still work. holderOf then finds the share that covers a given shortcut.
 */
#include "fenro/settings/TakenKeys.h"

#include <algorithm>
#include <string_view>

namespace fenro {

namespace {

constexpr std::string_view secondSuffix = "#2";
constexpr std::string_view shelfPrefix = "shelf.";

// Each call raises count, but a shortcut under the whole key is only tallied in wholeCount, and a
// repeated combination is listed once.
void add(TakenKeys::Share& share, const wendrix::Shortcut& keys) {
    ++share.count;
    if (share.wholeKey && keys.modifiers.contains(*share.wholeKey)) {
        ++share.wholeCount;
        return;
    }
    if (std::find(share.combos.begin(), share.combos.end(), keys) == share.combos.end()) share.combos.push_back(keys);
}

} // namespace

// The first matching share wins, and of() puts the manager's share ahead of the others.
const TakenKeys::Share* TakenKeys::holderOf(const wendrix::Shortcut& keys) const {
    for (const Share& share : shares) {
        if (share.wholeKey && keys.modifiers.contains(*share.wholeKey)) return &share;
        if (std::find(share.combos.begin(), share.combos.end(), keys) != share.combos.end()) return &share;
    }
    return nullptr;
}

TakenKeys TakenKeys::of(const std::map<std::string, wendrix::Shortcut>& asked, const std::set<std::string>& refused,
                        const std::optional<std::string>& manager, std::string_view prefix) {
    // Without a recognised manager each refused shortcut goes to byOthers.
    const auto known = manager ? ManagerKeys::fromName(*manager) : std::nullopt;
    Share byManager;
    if (known) {
        byManager.manager = std::string(ManagerKeys::shortName(*manager));
        byManager.freeing = known;
    }
    Share byOthers;
    TakenKeys taken;
    for (const auto& [name, keys] : asked) {
        if (!refused.contains(name) || !std::string_view(name).starts_with(prefix)) continue;
        if (known && ManagerKeys::holds(*known, keys)) {
            const auto whole = ManagerKeys::wholeModifier(*known);
            // Must be set before add, which reads wholeKey to choose between tallying and listing.
            if (whole && keys.modifiers.contains(*whole)) byManager.wholeKey = whole;
            add(byManager, keys);
        } else {
            add(byOthers, keys);
        }
        const std::string_view base = std::string_view(name).ends_with(secondSuffix)
                                          ? std::string_view(name).substr(0, name.size() - secondSuffix.size())
                                          : std::string_view(name);
        if (!base.starts_with(shelfPrefix)) taken.layouts = true;
        // Looks only from the first binding to its second: if "shelf.map" was refused but
        // "shelf.map#2" was asked for and not refused, "shelf.map" is listed with the second's
        // keys.
        if (base.size() == name.size()) {
            const auto second = asked.find(name + std::string(secondSuffix));
            if (second != asked.end() && !refused.contains(second->first)) taken.stillWork.push_back({name, second->second});
        }
    }
    if (byManager.count > 0) taken.shares.push_back(std::move(byManager));
    if (byOthers.count > 0) taken.shares.push_back(std::move(byOthers));
    return taken;
}

} // namespace fenro
