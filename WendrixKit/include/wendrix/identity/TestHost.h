#pragma once

#include "wendrix/identity/Environment.h"

namespace wendrix {

// Whether the process hosts the family's automated tests. Constant false in this build; `detect`
// holds the rule by which a build could set it.
struct TestHost {
    static constexpr bool isActive = false;
    // False when not allowed; else true when forced or "XCTestConfigurationFilePath" is set.
    static bool detect(const Environment& env, bool forced, bool allowed);
};

} // namespace wendrix
