#pragma once

#include "fenro/geometry/Display.h"

#include <string>

namespace fenro {

// A screen as the settings show it: its name, its display and its stable key.
struct NamedScreen {
    std::string name;
    Display display;
    std::string key;
    friend bool operator==(const NamedScreen&, const NamedScreen&) = default;
};

} // namespace fenro
