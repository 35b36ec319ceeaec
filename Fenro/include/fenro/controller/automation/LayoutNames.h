#pragma once

#include "fenro/controller/automation/AutomationEntity.h"
#include "fenro/controller/automation/FenroIntentError.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// The layouts automation can name without the controller: the commands by their raw names, and
// the check of a name before the controller looks up a layout of yours. What `LayoutQuery`
// answers when there is no controller, and what fenroctl answers when Fenro is not running.
struct LayoutNames {
    // The offered commands in command order.
    static std::vector<AutomationEntity> all();
    // The starter commands that are offered.
    static std::vector<AutomationEntity> suggested();
    // One entity per id that names a command, in the request's order; any command counts,
    // restore and showShortcuts too.
    static std::vector<AutomationEntity> forIds(std::span<const std::string> ids);
    // The entity of a command's raw name (the name itself as its title when it names none).
    static AutomationEntity command(std::string_view raw);
    // A name that is neither a command nor a layout of yours' reference ("custom." and an id)
    // gives `noLayout`.
    static std::optional<FenroIntentError> check(std::string_view layout);
};

} // namespace fenro
