#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// A value of the system's preference store: a number (Booleans are numbers), or a value of
// another kind, kept here as its text.
using PreferenceValue = std::variant<double, std::string>;

// The operating system's own preferences, read by domain and key for the current user.
class Preferences {
public:
    virtual ~Preferences() = default;

    // Nothing when the key is missing.
    virtual std::optional<PreferenceValue> value(std::string_view domain, std::string_view key) = 0;
    // Drops what is cached for the domain, so the next read sees changes made elsewhere.
    virtual void synchronize(std::string_view domain) = 0;
};

} // namespace platform
