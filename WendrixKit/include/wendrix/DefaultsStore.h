#pragma once

#include "wendrix/Json.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// A user-defaults store: JSON values by key. The platform provides the persistent one; the kit's
// models (such as the grant memory) are written against this interface.
class DefaultsStore {
public:
    virtual ~DefaultsStore() = default;
    virtual std::optional<json::Json> value(std::string_view key) const = 0;
    virtual void setValue(std::string_view key, json::Json value) = 0;
    virtual void remove(std::string_view key) = 0;

    // The value as a Boolean; absent or of another kind reads as false.
    bool boolValue(std::string_view key) const {
        const auto v = value(key);
        return v && v->is_boolean() && v->get<bool>();
    }
};

// Defaults kept in memory only (tests, and runs that must not touch the user's files).
class MemoryDefaults final : public DefaultsStore {
public:
    std::optional<json::Json> value(std::string_view key) const override {
        const auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void setValue(std::string_view key, json::Json value) override { values_[std::string(key)] = std::move(value); }
    void remove(std::string_view key) override {
        if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    }

private:
    std::map<std::string, json::Json, std::less<>> values_;
};

} // namespace wendrix
