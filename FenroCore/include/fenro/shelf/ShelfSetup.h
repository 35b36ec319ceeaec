#pragma once

#include "fenro/geometry/Desk.h"

#include <string>
#include <variant>
#include <vector>

namespace fenro {

// Problems that keep the shelf from working well on this desk; the shelf tab lists them.
struct ShelfSetup {
    struct OtherManager { std::string name; friend bool operator==(const OtherManager&, const OtherManager&) = default; };
    struct StageManager { friend bool operator==(const StageManager&, const StageManager&) = default; };
    // A shelf display has no free bottom corner to park windows in.
    struct NoFreeCorner { friend bool operator==(const NoFreeCorner&, const NoFreeCorner&) = default; };
    // Several displays share one set of desktops.
    struct SpansDisplays { friend bool operator==(const SpansDisplays&, const SpansDisplays&) = default; };
    using Issue = std::variant<OtherManager, StageManager, NoFreeCorner, SpansDisplays>;

    // Other window managers first (in the order given), then the stage strip, at most one missing
    // corner, and shared desktops last.
    static std::vector<Issue> issues(const std::vector<std::string>& otherManagers, bool stageManager, const Desk& desk,
                                     const std::vector<int>& shelfDisplays);
};

} // namespace fenro
