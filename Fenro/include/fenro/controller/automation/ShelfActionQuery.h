#pragma once

#include "fenro/controller/automation/AutomationEntity.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// The shelf actions automation can name, by the shelf commands' raw names.
struct ShelfActionQuery {
    // Every shelf command in declaration order.
    static std::vector<AutomationEntity> all();
    // focusLeft, focusRight, nextWidth, fullWidth, fit, map, toggleShelf.
    static std::vector<AutomationEntity> suggested();
    // The ids that name shelf commands, in the request's order.
    static std::vector<AutomationEntity> forIds(std::span<const std::string> ids);
    // An id shown by the command's title, or by itself when it names none.
    static AutomationEntity entity(std::string_view id);
};

} // namespace fenro
