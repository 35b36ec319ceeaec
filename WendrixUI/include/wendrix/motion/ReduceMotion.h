#pragma once

#include <optional>

namespace wendrix {

// Whether motion is reduced: the kit's override where one is set (false turns motion on even when
// the desktop asks for less), else the desktop's setting.
struct ReduceMotion {
    static constexpr bool decide(std::optional<bool> override, bool system) { return override.value_or(system); }
};

} // namespace wendrix
