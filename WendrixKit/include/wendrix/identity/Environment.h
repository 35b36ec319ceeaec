#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// A snapshot of environment variables. Code that looks at HOME or the XDG variables takes one of
// these, so tests hand in their own folders instead of the process's.
class Environment {
public:
    Environment() = default;
    explicit Environment(std::map<std::string, std::string, std::less<>> vars) : vars_(std::move(vars)) {}
    Environment(std::initializer_list<std::pair<const std::string, std::string>> vars) : vars_(vars) {}

    // The process's environment as it is now.
    static Environment process();

    // The variable's value, or nothing when it is not set.
    std::optional<std::string> get(std::string_view name) const;
    bool has(std::string_view name) const { return vars_.find(name) != vars_.end(); }

    // The user's home folder: HOME when it is an absolute path, else the password database's
    // entry for a process environment, else empty. Trailing slashes are removed ("/" stays).
    std::string home() const;

    const std::map<std::string, std::string, std::less<>>& vars() const { return vars_; }

private:
    std::map<std::string, std::string, std::less<>> vars_;
    bool fromProcess_ = false;
};

} // namespace wendrix
