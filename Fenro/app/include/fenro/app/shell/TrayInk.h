#pragma once

#include "platform/TrayLook.h"
#include "wendrix/tokens/Appearance.h"

#include <QColor>

#include <optional>
#include <string>

namespace fenro {

// The ink the tray icon is drawn in: the tray's own normal colour where the tray gives its
// colours; else light ink on a dark background and dark ink on a light one; else, with nothing
// read of the tray, the ink of the desktop's look.
struct TrayInk {
    enum class Source { trayColor, lightOnDark, darkOnLight, desktopLook };
    struct Choice {
        Source source = Source::desktopLook;
        // The tray's normal colour, for `trayColor`.
        std::optional<platform::Rgb> color;
        friend bool operator==(const Choice&, const Choice&) = default;
    };

    static Choice choose(const platform::TrayAppearance& tray);
    // The choice in words for the log: "the tray's colour #dcdcdc", "light, on the tray's #2b2b2b"...
    static std::string describe(const Choice& choice);
    // The choice as a colour; `desktop` is the desktop's look, for `desktopLook`.
    static QColor ink(const Choice& choice, wendrix::Appearance desktop);
    // The relative luminance of a colour (0 black to 1 white), its channels made linear first. Light
    // ink goes on a background below `darkBelow`, where white and black stand out from it equally.
    static double luminance(platform::Rgb color);
    static constexpr double darkBelow = 0.179;
};

} // namespace fenro
