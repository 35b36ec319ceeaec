/*
 * Keeps named JSON values in memory and in one file that holds them as a single object. The public
 * calls take the mutex and then load the file on first use; a change writes the whole object back
 * before the lock is released. load() and save() do no locking themselves and rely on the caller
 * holding it.
 */
#include "platform/qt/JsonDefaults.h"

#include "wendrix/basics/Log.h"

#include <cstdlib>

namespace platform::qt {

JsonDefaults::JsonDefaults(std::filesystem::path file)
    : file_(std::move(file), "defaults", [] { return std::chrono::system_clock::now(); }) {}

std::filesystem::path JsonDefaults::standardFile(std::string_view appId) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset. With only HOME=/home/u the result is
    // /home/u/.config/<appId>/defaults.json; with neither it is relative to the working directory.
    std::filesystem::path base = config && *config ? std::filesystem::path(config)
                                                   : std::filesystem::path(home && *home ? home : ".") / ".config";
    return base / std::string(appId) / "defaults.json";
}

void JsonDefaults::load() {
    if (loaded_) return;
    // Set before reading, so a missing or unusable file is tried once and the values then start
    // empty.
    loaded_ = true;
    const auto bytes = file_.read();
    if (!bytes) return;
    auto parsed = wendrix::JsonFile::parse(*bytes);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        file_.setAside(*error);
        return;
    }
    const auto& doc = std::get<wendrix::json::Json>(parsed);
    if (!doc.is_object()) {
        file_.setAside("the data isn't in the expected format");
        return;
    }
    for (const auto& [key, v] : doc.items()) values_.emplace(key, v);
}

void JsonDefaults::save() {
    wendrix::json::Json doc = wendrix::json::Json::object();
    for (const auto& [key, v] : values_) doc[key] = v;
    // A failed write is only logged: the change stays in memory, and the next save writes it again
    // with the rest.
    if (const auto failure = file_.write(wendrix::json::encode(doc)))
        wendrix::Log::write("org.fenro.platform", "defaults", "the defaults were not saved: " + failure->description);
}

std::optional<wendrix::json::Json> JsonDefaults::value(std::string_view key) {
    std::lock_guard lock(mutex_);
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void JsonDefaults::set(std::string_view key, const wendrix::json::Json& value) {
    std::lock_guard lock(mutex_);
    load();
    // A value set again as it stands changes nothing: the file is not written.
    if (const auto it = values_.find(key); it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::string(key), value);
    save();
}

void JsonDefaults::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    save();
}

} // namespace platform::qt
