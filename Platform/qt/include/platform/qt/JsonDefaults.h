#pragma once

#include "platform/Defaults.h"
#include "wendrix/store/JSONFileStore.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform::qt {

// The user-defaults store as one JSON object in a file, read on first use and written whole
// (atomically) after every change; setting a value it holds already writes nothing. A file that does not decode is set aside and the store starts
// empty; one that cannot be read is kept, and changes then stay in memory only.
class JsonDefaults : public Defaults {
public:
    explicit JsonDefaults(std::filesystem::path file);

    // "$XDG_CONFIG_HOME/<application id>/defaults.json", XDG_CONFIG_HOME being ~/.config when unset.
    static std::filesystem::path standardFile(std::string_view appId);

    std::optional<wendrix::json::Json> value(std::string_view key) override;
    void set(std::string_view key, const wendrix::json::Json& value) override;
    void remove(std::string_view key) override;

private:
    void load();
    void save();

    std::mutex mutex_;
    wendrix::JsonFile file_;
    bool loaded_ = false;
    std::map<std::string, wendrix::json::Json, std::less<>> values_;
};

} // namespace platform::qt
