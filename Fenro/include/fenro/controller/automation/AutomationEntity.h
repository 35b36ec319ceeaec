#pragma once

#include <optional>
#include <string>

namespace fenro {

// A thing automation can name (a layout, a workspace, a shelf action) as a caller shows it: its
// id, its title and, for some, a subtitle.
struct AutomationEntity {
    std::string id;
    std::string title;
    std::optional<std::string> subtitle;
    friend bool operator==(const AutomationEntity&, const AutomationEntity&) = default;
};

} // namespace fenro
