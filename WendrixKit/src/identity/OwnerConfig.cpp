/*
 * Reads owner settings from the string entries of an info dictionary and treats unfilled ones as
 * absent. url() and updatesConfigured() go through string(), so the same test applies to them.
 */
#include "wendrix/identity/OwnerConfig.h"

#include "wendrix/identity/MainBundle.h"

namespace wendrix {

OwnerConfig OwnerConfig::fromInfoDictionary(const json::Json& dictionary) {
    Info info;
    if (dictionary.is_object())
        for (const auto& [key, value] : dictionary.items())
            if (value.is_string()) info.emplace(key, value.get<std::string>());
    return OwnerConfig(std::move(info));
}

OwnerConfig OwnerConfig::main() { return fromInfoDictionary(MainBundle::info()); }

// A value counts as unset when it is empty or contains the placeholder anywhere, not only when it
// equals it.
std::optional<std::string> OwnerConfig::string(std::string_view key) const {
    const auto it = info_.find(key);
    if (it == info_.end() || it->second.empty() || it->second.find(placeholder) != std::string::npos)
        return std::nullopt;
    return it->second;
}

std::optional<Url> OwnerConfig::url(std::string_view key) const {
    const auto text = string(key);
    return text ? Url::parse(*text) : std::nullopt;
}

bool OwnerConfig::updatesConfigured() const {
    return string(updateFeedKey).has_value() && string(updateSigningKey).has_value();
}

} // namespace wendrix
