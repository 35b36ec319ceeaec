/*
 * Checks how the signs of a desktop session, together with whether KWin is there, lead to the X11
 * road, the KWin road or a refusal, and what the refusal says. The signs are plain strings passed
 * in, so no environment variable is read or changed and the cases run the same on any desktop.
 */
#include "platform/kwin/SessionChoice.h"

#include <gtest/gtest.h>

namespace {

using platform::kwin::SessionChoice;
using Road = SessionChoice::Road;

TEST(SessionChoice, TheSessionAndKWinPickTheRoad) {
    struct Case {
        const char* what;
        SessionChoice::Signs signs;
        bool kwin;
        Road road;
    };
    // A Qt platform setting outweighs the session: "xcb" takes the X11 road inside a Wayland
    // session, even without KWin. Next an "x11" session type wins over a Wayland display name.
    // With neither, a Wayland display needs KWin, and without a display name the road is X11.
    const Case cases[] = {
        {"an X11 session", {"x11", "", "", ""}, false, Road::x11},
        {"an X11 session with a Wayland display named", {"x11", "wayland-0", "", ""}, true, Road::x11},
        {"no session type, only DISPLAY", {"", "", "", ""}, false, Road::x11},
        {"a Wayland session with KWin", {"wayland", "wayland-0", "", "KDE"}, true, Road::kwin},
        {"a Wayland session without KWin", {"wayland", "wayland-0", "", "GNOME"}, false, Road::unsupported},
        {"no session type, a Wayland display and KWin", {"", "wayland-0", "", ""}, true, Road::kwin},
        {"no session type, a Wayland display, no KWin", {"", "wayland-0", "", ""}, false, Road::unsupported},
        {"a tty session with a Wayland display", {"tty", "wayland-0", "", ""}, false, Road::unsupported},
        {"Qt told to use X11 in a Wayland session", {"wayland", "wayland-0", "xcb", ""}, false, Road::x11},
        {"Qt told to draw off screen", {"wayland", "wayland-0", "offscreen", ""}, true, Road::x11},
        {"Qt told to use Wayland with KWin", {"wayland", "wayland-0", "wayland", ""}, true, Road::kwin},
        {"Qt told to use Wayland (EGL) without KWin", {"", "wayland-0", "wayland-egl", ""}, false, Road::unsupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SessionChoice::road(c.signs, c.kwin), c.road);
    }
}

TEST(SessionChoice, TheRefusalNamesWhatIsSupportedAndTheDesktop) {
    const std::string named = SessionChoice::unsupportedText({"wayland", "wayland-0", "", "GNOME"});
    for (const char* part : {"(GNOME)", "X11 session", "Plasma", "KWin"}) EXPECT_NE(named.find(part), std::string::npos) << part << " in " << named;
    const std::string unnamed = SessionChoice::unsupportedText({"wayland", "wayland-0", "", ""});
    // With no desktop name the brackets have to go as well, not stay behind empty.
    EXPECT_EQ(unnamed.find("()"), std::string::npos) << unnamed;
    EXPECT_NE(unnamed.find("X11 session"), std::string::npos) << unnamed;
}

} // namespace
