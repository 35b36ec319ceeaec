#pragma once

#include "wendrix/basics/Json.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// User defaults kept in memory only: JSON values by key, with the same operations as the
// platform's persistent store (value, set, remove).
class MemoryDefaults {
public:
    std::optional<json::Json> value(std::string_view key) const {
        const auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void set(std::string_view key, const json::Json& value) { values_[std::string(key)] = value; }
    void remove(std::string_view key) {
        if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    }

private:
    std::map<std::string, json::Json, std::less<>> values_;
};

} // namespace wendrix
