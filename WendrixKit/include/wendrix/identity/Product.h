#pragma once

#include "wendrix/identity/OwnerConfig.h"

#include <string>

namespace wendrix {

// The application's identity as the user sees it.
struct Product {
    std::string name = "?";    // the display name, else the bundle name, else "?"
    std::string boxName = "?"; // the name of the family's bundle of applications, else "?"

    static Product from(const OwnerConfig& config);

    friend bool operator==(const Product&, const Product&) = default;
};

} // namespace wendrix
