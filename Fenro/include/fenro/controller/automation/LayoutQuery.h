#pragma once

#include "fenro/controller/automation/AutomationEntity.h"

#include <span>
#include <string>
#include <vector>

namespace fenro {

class FenroModel;

// The layouts automation can name: the commands by their raw names and the layouts of yours as
// "custom." and their id. Without a controller (none yet) there are no layouts of yours.
struct LayoutQuery {
    // The offered commands in command order, then the layouts of yours in the settings' order.
    static std::vector<AutomationEntity> all(const FenroModel* model);
    // The starter commands that are offered, then the layouts of yours.
    static std::vector<AutomationEntity> suggested(const FenroModel* model);
    // One entity per id that names something, in the request's order; any command counts,
    // restore and showShortcuts too.
    static std::vector<AutomationEntity> forIds(const FenroModel* model, std::span<const std::string> ids);
    // A layout of yours as an entity.
    static std::vector<AutomationEntity> customEntities(const FenroModel* model);
    // The entity of a command's raw name.
    static AutomationEntity command(std::string_view raw);
};

} // namespace fenro
