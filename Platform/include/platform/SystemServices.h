#pragma once

#include "platform/Overrides.h"

#include <optional>
#include <string>

namespace platform {

// What every implementation of `SystemServices` gives (see Overrides.h).
#define PLATFORM_SYSTEM_SERVICES(M)                                                                                    \
    M(void, beep, ())                                                                                                  \
    /* The user asked for less motion. */                                                                              \
    M(bool, reduceMotion, ())

// Small services of the system around the application.
class SystemServices {
public:
    virtual ~SystemServices() = default;

    PLATFORM_SYSTEM_SERVICES(PLATFORM_PURE)
    // The name of the desktop's widget theme (such as "Adwaita-dark"), when the desktop says.
    virtual std::optional<std::string> themeName() { return std::nullopt; }
    // A light tap of the pointing device's haptic engine; nothing where there is none.
    virtual void haptic() {}
    // Whether a screen reader that holds Control and Option for its own keys runs now. The X11
    // desktop's screen readers do not.
    virtual bool screenReader() { return false; }
};

} // namespace platform
