#pragma once

#include "platform/WindowRef.h"

#include <optional>
#include <string>

namespace platform {

// One running application.
struct RunningApp {
    Pid pid = 0;
    std::optional<std::string> appId; // its stable identifier, when it has one
    std::optional<std::string> name;     // the name shown to people
    bool regular = true;                 // an ordinary application (not a background agent)
    bool hidden = false;

    friend bool operator==(const RunningApp&, const RunningApp&) = default;
};

} // namespace platform
