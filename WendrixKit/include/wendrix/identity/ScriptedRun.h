#pragma once

#include "wendrix/identity/Environment.h"

#include <string>
#include <vector>

namespace wendrix {

// Whether the process runs under a scripted end-to-end test. Constant false in this build;
// `detect` holds the rule by which a build could set it.
struct ScriptedRun {
    static constexpr bool isActive = false;
    // Forced; or "WENDRIX_TEST_DESKTOP" or "WENDRIX_NEEDS_SCREEN" exactly "1"; or "--state-dir"
    // among the arguments.
    static bool detect(const Environment& env, const std::vector<std::string>& arguments, bool forced);
};

} // namespace wendrix
