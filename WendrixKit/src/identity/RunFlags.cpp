/*
 * Decides from the environment, the arguments and the caller's switches whether a run is hosted by
 * a test or scripted.
 */
#include "wendrix/identity/ScriptedRun.h"
#include "wendrix/identity/TestHost.h"

#include <algorithm>

namespace wendrix {

bool TestHost::detect(const Environment& env, bool forced, bool allowed) {
    // A false allowed outranks both forced and the environment variable.
    if (!allowed) return false;
    return forced || env.has("XCTestConfigurationFilePath");
}

bool ScriptedRun::detect(const Environment& env, const std::vector<std::string>& arguments, bool forced) {
    if (forced) return true;
    if (env.get("WENDRIX_TEST_DESKTOP") == "1") return true;
    if (env.get("WENDRIX_NEEDS_SCREEN") == "1") return true;
    return std::find(arguments.begin(), arguments.end(), "--state-dir") != arguments.end();
}

} // namespace wendrix
