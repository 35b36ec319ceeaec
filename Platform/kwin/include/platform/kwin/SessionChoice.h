#pragma once

#include <string>

namespace platform::kwin {

// Which desktop the program runs on, chosen once at start from the session's environment.
struct SessionChoice {
    enum class Road {
        x11,         // an X11 session (or Qt told to use X11): the X11 desktop
        kwin,        // a Wayland session with KWin on the session bus: the KWin desktop
        unsupported, // a Wayland session without KWin: nothing can move other windows there
    };

    // What the environment says of the session.
    struct Signs {
        std::string sessionType;    // XDG_SESSION_TYPE
        std::string waylandDisplay; // WAYLAND_DISPLAY
        std::string qtPlatform;     // QT_QPA_PLATFORM
        std::string desktop;        // XDG_CURRENT_DESKTOP
    };

    // Whether the session is a Wayland one: the session says so, or says nothing and a Wayland
    // display is named. A Qt platform asked for other than Wayland keeps the program on X11 (or
    // wherever it was sent), as before.
    static bool wayland(const Signs& signs);
    // The road for these signs; `kwinAnswers` is whether KWin owns its name on the session bus
    // (asked only of a Wayland session).
    static Road road(const Signs& signs, bool kwinAnswers);
    // The line said when the road is `unsupported`: what runs where.
    static std::string unsupportedText(const Signs& signs);
};

} // namespace platform::kwin
