/*
 * Holds environment variables as a map, copied from the process or supplied by the caller, and
 * works out the home folder from them.
 */
#include "wendrix/identity/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace wendrix {

namespace {
// Stops at one character so that "/" stays "/".
std::string trimSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
} // namespace

Environment Environment::process() {
    std::map<std::string, std::string, std::less<>> vars;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        const auto eq = entry.find('=');
        if (eq == std::string_view::npos) continue;
        // emplace keeps the first entry when a name occurs twice. Only the first "=" splits, so a
        // value may contain more.
        vars.emplace(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
    }
    Environment env(std::move(vars));
    env.fromProcess_ = true;
    return env;
}

std::optional<std::string> Environment::get(std::string_view name) const {
    const auto it = vars_.find(name);
    if (it == vars_.end()) return std::nullopt;
    return it->second;
}

std::string Environment::home() const {
    if (auto h = get("HOME"); h && !h->empty() && h->front() == '/') return trimSlashes(*h);
    // Only a process environment falls back to the user database; a supplied map without an
    // absolute HOME yields an empty path.
    if (!fromProcess_) return {};
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return trimSlashes(found->pw_dir);
    return {};
}

} // namespace wendrix
