#pragma once

#include "platform/Defaults.h"
#include "wendrix/basics/Json.h"
#include "wendrix/identity/Environment.h"
#include "wendrix/identity/OwnerConfig.h"
#include "wendrix/identity/Product.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/store/StoreFolders.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

// The one shared description of the running application: who it is, how it looks, where it keeps
// its files and which user-defaults store it writes. Made once at launch and handed around; every
// field is set by `make` and never changes.
class AppContext {
public:
    // Opens the user-defaults store of a suite (a path), or the standard store for none; may
    // answer nothing when the suite's store cannot be opened.
    using DefaultsOpener = std::function<std::shared_ptr<platform::Defaults>(const std::optional<std::string>& suite)>;

    // `honoursArguments` lets "--state-dir <folder>" move every file of the application under
    // that folder; the application itself passes false.
    static std::shared_ptr<AppContext> make(std::string appId, AccentPair accent, OwnerConfig config,
                                            const std::vector<std::string>& arguments, bool honoursArguments,
                                            const DefaultsOpener& openDefaults,
                                            const Environment& env = Environment::process(),
                                            bool testHost = false);

    const std::string& appId() const { return appId_; }
    const OwnerConfig& config() const { return config_; }
    const Product& product() const { return product_; }
    // The accent colours; they become the design tokens' accent once the views have them.
    const AccentPair& accent() const { return accent_; }
    const StoreFolders& folders() const { return folders_; }
    platform::Defaults& defaults() const { return *defaults_; }
    const std::shared_ptr<platform::Defaults>& sharedDefaults() const { return defaults_; }

    // The most recently made context while it lives; empty before the first and after the last.
    static std::shared_ptr<AppContext> current();
    static void setCurrent(const std::shared_ptr<AppContext>& context);

    // "CFBundleShortVersionString" of the main bundle when it is a text, else "1.0".
    static std::string version();
    // "CFBundleVersion" of the main bundle when it is a text, else "".
    static std::string build();
    // The same over a given info dictionary.
    static std::string version(const json::Json& info);
    static std::string build(const json::Json& info);

private:
    AppContext() = default;

    std::string appId_;
    OwnerConfig config_;
    Product product_;
    AccentPair accent_;
    StoreFolders folders_;
    std::shared_ptr<platform::Defaults> defaults_;
};

} // namespace wendrix
