#pragma once

#include "wendrix/basics/Json.h"

#include <optional>
#include <string_view>

namespace platform {

// The user-defaults store: small values kept per user under a key.
class Defaults {
public:
    virtual ~Defaults() = default;

    virtual std::optional<wendrix::json::Json> value(std::string_view key) = 0;
    virtual void set(std::string_view key, const wendrix::json::Json& value) = 0;
    virtual void remove(std::string_view key) = 0;

    // The value under `key` when it is a Boolean.
    std::optional<bool> boolean(std::string_view key) {
        auto v = value(key);
        return v ? wendrix::json::asBool(*v) : std::nullopt;
    }
};

} // namespace platform
