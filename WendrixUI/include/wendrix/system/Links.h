#pragma once

#include "wendrix/basics/Url.h"
#include "wendrix/identity/OwnerConfig.h"

#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// Addresses the kit opens outside the application: mails to the support mailbox.
struct Links {
    // "mailto:<address>?subject=<product name> support" from the configured support address;
    // nothing when none is configured (missing, empty or a placeholder) or the parts form no
    // valid address.
    static std::optional<Url> supportMail(const OwnerConfig& config);

    // A new mail (RFC 6068) to the configured support address, or to nobody when none is
    // configured, with this subject and body; every line feed of the body travels as CR LF.
    static std::string mail(const OwnerConfig& config, std::string_view subject, std::string_view body);
};

} // namespace wendrix
