#pragma once

#include "platform/WindowRef.h"

#include <optional>
#include <string>

namespace fenro {

// The application the tray icon's panel acts on: the last other application that became active.
struct TargetApp {
    std::string name;
    std::optional<std::string> appId;
    platform::Pid pid = 0;
    friend bool operator==(const TargetApp&, const TargetApp&) = default;
};

} // namespace fenro
