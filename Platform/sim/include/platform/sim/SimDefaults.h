/*
 * Keeps JSON values by key in a map that lives only as long as the object.
 */
#pragma once

#include "platform/Defaults.h"

#include <map>
#include <mutex>
#include <string>

namespace platform {

// A user-defaults store in memory.
class SimDefaults : public Defaults {
public:
    std::optional<wendrix::json::Json> value(std::string_view key) override;
    void set(std::string_view key, const wendrix::json::Json& value) override;
    void remove(std::string_view key) override;

    std::map<std::string, wendrix::json::Json, std::less<>> values() const;

private:
    // Mutable so that the const `values` can lock it.
    mutable std::mutex mutex_;
    // `std::less<>` allows lookup by `string_view` without building a `std::string`.
    std::map<std::string, wendrix::json::Json, std::less<>> values_;
};

} // namespace platform
