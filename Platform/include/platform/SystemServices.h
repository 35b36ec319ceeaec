#pragma once

#include <optional>
#include <string>

namespace platform {

// Small services of the system around the application.
class SystemServices {
public:
    virtual ~SystemServices() = default;

    virtual void beep() = 0;
    // The user asked for less motion.
    virtual bool reduceMotion() = 0;
    // The name of the desktop's widget theme (such as "Adwaita-dark"), when the desktop says.
    virtual std::optional<std::string> themeName() { return std::nullopt; }
    // The major version of the running operating system.
    virtual int osMajorVersion() = 0;
};

} // namespace platform
