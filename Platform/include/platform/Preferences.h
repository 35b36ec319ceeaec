#pragma once

#include "platform/Overrides.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// A value of the system's preference store: a number (Booleans are numbers), or a value of
// another kind, kept here as its text.
using PreferenceValue = std::variant<double, std::string>;

// What every implementation of `Preferences` gives (see Overrides.h).
#define PLATFORM_PREFERENCES(M)                                                                                        \
    /* Nothing when the key is missing. */                                                                             \
    M(std::optional<PreferenceValue>, value, (std::string_view domain, std::string_view key))                          \
    /* Drops what is cached for the domain, so the next read sees changes made elsewhere. */                           \
    M(void, synchronize, (std::string_view domain))

// The operating system's own preferences, read by domain and key for the current user.
class Preferences {
public:
    virtual ~Preferences() = default;

    PLATFORM_PREFERENCES(PLATFORM_PURE)
};

} // namespace platform
