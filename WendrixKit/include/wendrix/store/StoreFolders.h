#pragma once

#include "wendrix/identity/Environment.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// Where an application of the family keeps its files. Only computed: nothing is created here
// (except that a test host starts from an emptied folder).
struct StoreFolders {
    std::filesystem::path app;                   // the application's own files
    std::optional<std::filesystem::path> shared; // files shared by the family's applications
    std::optional<std::string> defaultsSuite;    // a separate preferences domain, as a path

    // First rule that applies:
    // 1. `honourStateDir` and the arguments hold "--state-dir" followed by a folder (its first
    //    occurrence counts): everything under that folder: <folder>/<application id>, <folder>/shared,
    //    <folder>/defaults.
    // 2. `testHost`: the same under $XDG_CACHE_HOME/Wendrix/state-apptest-<application id>, which is
    //    first deleted with everything in it.
    // 3. Otherwise $XDG_DATA_HOME/<application id> (default ~/.local/share); no shared folder (the desktop
    //    has no application-group containers) and the standard defaults.
    static StoreFolders make(std::string_view appId, const std::vector<std::string>& arguments,
                             bool honourStateDir, bool testHost, const Environment& env = Environment::process());

    // $XDG_DATA_HOME when it is an absolute path, else <home>/.local/share.
    static std::filesystem::path dataHome(const Environment& env);
    // $XDG_CACHE_HOME when it is an absolute path, else <home>/.cache.
    static std::filesystem::path cacheHome(const Environment& env);

    friend bool operator==(const StoreFolders&, const StoreFolders&) = default;
};

} // namespace wendrix
