#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whether applications start when the user logs in. Items are named by application id; the
// empty id names this application itself.
class LoginItemService {
public:
    enum class Status { enabled, notRegistered, notFound, requiresApproval };
    // Why the service refused a change.
    struct Error {
        std::string message;
        friend bool operator==(const Error&, const Error&) = default;
    };

    static constexpr std::string_view mainApp = "";

    virtual ~LoginItemService() = default;

    virtual Status status(std::string_view item) = 0;
    // Nothing when done.
    virtual std::optional<Error> registerItem(std::string_view item) = 0;
    virtual std::optional<Error> unregisterItem(std::string_view item) = 0;
    // Shows the user where login items are managed, when the desktop has such a place.
    virtual void openSettings() = 0;
};

} // namespace platform
