/*
 * Lists the built-in layout commands as automation entities and checks layout names that come in.
 * The lists all build their entries through the same lookup, so an identifier reads alike in each
 * of them.
 */
#include "fenro/controller/automation/LayoutNames.h"

#include "fenro/layouts/LayoutRef.h"
#include "fenro/settings/Automation.h"
#include "fenro/words/CommandWords.h"

#include <algorithm>

namespace fenro {

AutomationEntity LayoutNames::command(std::string_view raw) {
    const auto c = Command::fromRaw(raw);
    // An unknown identifier still gives an entity, with the raw text as its title; callers that
    // want known ones only must test first, as forIds does.
    if (!c) return {std::string(raw), std::string(raw), std::nullopt};
    return {std::string(raw), Words::cmd2(*c), Words::cmdDetail(*c)};
}

std::vector<AutomationEntity> LayoutNames::all() {
    std::vector<AutomationEntity> out;
    for (const Command c : Automation::offeredCommands()) out.push_back(command(c.rawValue()));
    return out;
}

std::vector<AutomationEntity> LayoutNames::suggested() {
    std::vector<AutomationEntity> out;
    const auto offered = Automation::offeredCommands();
    // Walking the starters keeps their order; those that automation does not offer are left out.
    for (const Command c : Command::starters()) {
        if (std::find(offered.begin(), offered.end(), c) != offered.end()) out.push_back(command(c.rawValue()));
    }
    return out;
}

std::vector<AutomationEntity> LayoutNames::forIds(std::span<const std::string> ids) {
    std::vector<AutomationEntity> out;
    for (const std::string& id : ids) {
        if (Command::fromRaw(id)) out.push_back(command(id));
    }
    return out;
}

// A custom reference passes on its form alone, since no settings are at hand here; whether that
// layout exists is for the caller to look up.
std::optional<FenroIntentError> LayoutNames::check(std::string_view layout) {
    const auto ref = LayoutRef::parse(layout);
    if (ref && ref->customId()) return std::nullopt;
    if (!Command::fromRaw(layout)) return FenroIntentError::of(FenroIntentError::Case::noLayout);
    return std::nullopt;
}

} // namespace fenro
