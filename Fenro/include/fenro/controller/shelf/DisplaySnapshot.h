#pragma once

#include "fenro/geometry/Desk.h"

#include <string>
#include <vector>

namespace fenro {

// The displays as the shelf sees them: the desk, and one display identifier per entry of its
// displays, in the same order. Identifiers key the shelf's state and settings.
struct DisplaySnapshot {
    Desk desk;
    std::vector<std::string> identifiers;
};

} // namespace fenro
