/*
 * Chooses where an app keeps its data, in a fixed order: the folder given after --state-dir if the
 * caller honours it, then an emptied test folder in the cache, then the user's data folder.
 */
#include "wendrix/store/StoreFolders.h"

#include <algorithm>
#include <system_error>

namespace wendrix {

namespace fs = std::filesystem;

namespace {
fs::path xdg(const Environment& env, std::string_view variable, std::string_view fallback) {
    // Only an absolute path counts, as the XDG rules ask; an unset, empty or relative value falls
    // back to a folder in the home.
    if (auto v = env.get(variable); v && !v->empty() && v->front() == '/') return fs::path(*v);
    return fs::path(env.home()) / fallback;
}

StoreFolders under(const fs::path& base, std::string_view appId) {
    StoreFolders f;
    f.app = base / appId;
    f.shared = base / "shared";
    f.defaultsSuite = (base / "defaults").string();
    return f;
}
} // namespace

fs::path StoreFolders::dataHome(const Environment& env) { return xdg(env, "XDG_DATA_HOME", ".local/share"); }
fs::path StoreFolders::cacheHome(const Environment& env) { return xdg(env, "XDG_CACHE_HOME", ".cache"); }

StoreFolders StoreFolders::make(std::string_view appId, const std::vector<std::string>& arguments,
                                bool honourStateDir, bool testHost, const Environment& env) {
    if (honourStateDir) {
        const auto it = std::find(arguments.begin(), arguments.end(), "--state-dir");
        // A flag with nothing after it is passed over, and the choices below apply.
        if (it != arguments.end() && std::next(it) != arguments.end()) return under(fs::path(*std::next(it)), appId);
    }
    if (testHost) {
        const fs::path base = cacheHome(env) / "Wendrix" / ("state-apptest-" + std::string(appId));
        std::error_code ignored;
        fs::remove_all(base, ignored);
        return under(base, appId);
    }
    // Only app is set here; shared and defaultsSuite keep the values they start with.
    StoreFolders f;
    f.app = dataHome(env) / appId;
    return f;
}

} // namespace wendrix
