#pragma once

#include "platform/LoginItemService.h"
#include "wendrix/identity/TestHost.h"

#include <optional>
#include <string_view>

namespace wendrix {

// The open-at-login switch of this application (or of another application it ships).
struct LoginItem {
    enum class Status { on, off, needsApproval };
    using Error = platform::LoginItemService::Error;

    // Enabled reads `on`, requires approval `needsApproval`, anything else `off`.
    static Status status(platform::LoginItemService& service);
    static Status fromService(platform::LoginItemService::Status status);
    // Registers (true) or unregisters (false) this application; the service's refusal comes
    // back unchanged. Under a test host the process stops instead.
    static std::optional<Error> set(bool on, platform::LoginItemService& service, bool testHost = TestHost::isActive);
    static void openSettings(platform::LoginItemService& service);

    // Another application shipped with this one, by its id.
    static bool itemEnabled(std::string_view item, platform::LoginItemService& service);
    static std::optional<Error> setItem(std::string_view item, bool on, platform::LoginItemService& service,
                                        bool testHost = TestHost::isActive);
};

} // namespace wendrix
