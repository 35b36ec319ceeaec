#pragma once

#include "fenro/geometry/Desk.h"

#include <string>
#include <variant>
#include <vector>

namespace fenro {

// Problems that keep the shelf from working well on this desk; the shelf tab lists them.
struct ShelfSetup {
    struct OtherManager { std::string name; friend bool operator==(const OtherManager&, const OtherManager&) = default; };
    // A shelf display has no free bottom corner to park windows in.
    struct NoFreeCorner { friend bool operator==(const NoFreeCorner&, const NoFreeCorner&) = default; };
    using Issue = std::variant<OtherManager, NoFreeCorner>;

    // Other window managers first (in the order given), then at most one missing corner.
    static std::vector<Issue> issues(const std::vector<std::string>& otherManagers, const Desk& desk,
                                     const std::vector<int>& shelfDisplays);
};

} // namespace fenro
