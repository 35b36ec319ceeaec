#pragma once

#include "wendrix/basics/Json.h"
#include "wendrix/basics/Url.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// The application's configuration as its bundle's info dictionary gives it: the text values only.
// A value that is absent, empty or contains "PLACEHOLDER" counts as unset.
class OwnerConfig {
public:
    using Info = std::map<std::string, std::string, std::less<>>;

    // The keys of the update feed and of the key that signs updates.
    static constexpr std::string_view updateFeedKey = "WXUpdateFeedURL";
    static constexpr std::string_view updateSigningKey = "WXUpdatePublicKey";
    static constexpr std::string_view placeholder = "PLACEHOLDER";

    OwnerConfig() = default;
    explicit OwnerConfig(Info info) : info_(std::move(info)) {}
    // Every text entry of an info dictionary; other kinds of values are left out.
    static OwnerConfig fromInfoDictionary(const json::Json& dictionary);
    // The main bundle's configuration.
    static OwnerConfig main();

    const Info& info() const { return info_; }

    std::optional<std::string> string(std::string_view key) const;
    // The value parsed as an address; nothing when unset or not an address.
    std::optional<Url> url(std::string_view key) const;

    std::optional<std::string> supportEmail() const { return string("WXSupportEmail"); }
    std::optional<Url> siteURL() const { return url("WXSiteURL"); }
    std::optional<Url> boxAppsURL() const { return url("WXBoxAppsURL"); }
    std::optional<Url> pellucorURL() const { return url("WXPellucorURL"); }
    // Both the update feed and its signing key are set.
    bool updatesConfigured() const;

private:
    Info info_;
};

} // namespace wendrix
