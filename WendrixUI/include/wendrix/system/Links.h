#pragma once

#include "wendrix/basics/Url.h"
#include "wendrix/identity/OwnerConfig.h"

#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// Addresses the kit opens outside the application: the System Settings pages of the privacy
// lists and of an application's notifications, and the support mailbox. This desktop has no
// such settings pages; the live address opener logs them and opens nothing (see `isSettingsPage`).
struct Links {
    static const std::string& accessibility();
    static const std::string& screenCapture();
    static const std::string& microphone();
    static const std::string& camera();
    static const std::string& inputMonitoring();
    static const std::string& photos();
    static const std::string& fullDiskAccess();
    // The Privacy & Security page itself.
    static const std::string& privacy();
    // The desktop settings page, where the windowing of the desktop is set.
    static constexpr const char* desktopSettings = "x-apple.systempreferences:com.apple.Desktop-Settings.extension";
    // The notification settings of the application with this id (letters, digits, dots, hyphens).
    static std::string notifications(std::string_view appId);

    // Whether an address names a System Settings page.
    static bool isSettingsPage(std::string_view address);

    // "mailto:<address>?subject=<product name> support" from the configured support address;
    // nothing when none is configured (missing, empty or a placeholder) or the parts form no
    // valid address.
    static std::optional<Url> supportMail(const OwnerConfig& config);

    // A new mail (RFC 6068) to the configured support address, or to nobody when none is
    // configured, with this subject and body; every line feed of the body travels as CR LF.
    static std::string mail(const OwnerConfig& config, std::string_view subject, std::string_view body);
};

} // namespace wendrix
