/*
 * Lists shelf commands as automation entities: all of them, a short fixed choice to suggest, or
 * those asked for by identifier. Each entry takes its title from the shelf's words.
 */
#include "fenro/controller/automation/ShelfActionQuery.h"

#include "fenro/shelf/ShelfCommand.h"
#include "fenro/words/ShelfWords.h"

#include <array>

namespace fenro {

AutomationEntity ShelfActionQuery::entity(std::string_view id) {
    // An identifier that is no shelf command is shown as its own title instead of failing.
    const auto command = ShelfCommand::fromRaw(id);
    return {std::string(id), command ? Words::shelfCmd(*command) : std::string(id), std::nullopt};
}

std::vector<AutomationEntity> ShelfActionQuery::all() {
    std::vector<AutomationEntity> out;
    for (const ShelfCommand c : ShelfCommand::allCases()) out.push_back(entity(c.rawValue()));
    return out;
}

std::vector<AutomationEntity> ShelfActionQuery::suggested() {
    // These must stay raw values of shelf commands: they are not tested here, and a misspelt one
    // would be offered with its bare identifier as title.
    static constexpr std::array<std::string_view, 7> ids{"focusLeft", "focusRight", "nextWidth", "fullWidth",
                                                         "fit",       "map",        "toggleShelf"};
    std::vector<AutomationEntity> out;
    for (const auto id : ids) out.push_back(entity(id));
    return out;
}

std::vector<AutomationEntity> ShelfActionQuery::forIds(std::span<const std::string> ids) {
    std::vector<AutomationEntity> out;
    for (const std::string& id : ids) {
        // Unknown identifiers are dropped here, before entity could give them a title.
        if (ShelfCommand::fromRaw(id)) out.push_back(entity(id));
    }
    return out;
}

} // namespace fenro
