/*
 * Settings held in a map behind a mutex; reads hand out copies, so later changes to the map do not
 * reach a value already returned.
 */
#include "platform/sim/SimDefaults.h"

namespace platform {

std::optional<wendrix::json::Json> SimDefaults::value(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SimDefaults::set(std::string_view key, const wendrix::json::Json& value) {
    std::lock_guard lock(mutex_);
    // Replaces the value of a key already present, which `emplace` would leave alone.
    values_.insert_or_assign(std::string(key), value);
}

void SimDefaults::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

std::map<std::string, wendrix::json::Json, std::less<>> SimDefaults::values() const {
    std::lock_guard lock(mutex_);
    return values_;
}

} // namespace platform
