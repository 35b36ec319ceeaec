/*
 * Decides from the session's environment signs whether the program goes by X11, through KWin, or
 * is not supported, and words the refusal for that last case.
 */
#include "platform/kwin/SessionChoice.h"

namespace platform::kwin {

bool SessionChoice::wayland(const Signs& signs) {
    // A Qt platform set to anything else, such as "xcb", outranks the session type; "wayland-egl"
    // passes the prefix test and goes on.
    if (!signs.qtPlatform.empty() && signs.qtPlatform.rfind("wayland", 0) != 0) return false;
    if (signs.sessionType == "wayland") return true;
    if (signs.sessionType == "x11") return false;
    return !signs.waylandDisplay.empty();
}

SessionChoice::Road SessionChoice::road(const Signs& signs, bool kwinAnswers) {
    if (!wayland(signs)) return Road::x11;
    return kwinAnswers ? Road::kwin : Road::unsupported;
}

std::string SessionChoice::unsupportedText(const Signs& signs) {
    const std::string which = signs.desktop.empty() ? std::string("this Wayland session") : "this Wayland session (" + signs.desktop + ")";
    return which + " has no KWin on its session bus, and no other Wayland desktop lets a program place other "
                   "programs' windows: Fenro runs in an X11 session, or in KDE Plasma's Wayland session through KWin";
}

} // namespace platform::kwin
