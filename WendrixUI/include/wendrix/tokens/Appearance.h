#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wendrix {

// The two looks every colour token has a value for.
enum class Appearance { dark, light };

// What the desktop tells about its look, each piece absent when the desktop does not say.
struct AppearanceSignals {
    // The desktop portal's "org.freedesktop.appearance" "color-scheme": 0 no preference, 1 dark,
    // 2 light.
    std::optional<std::uint32_t> portalColorScheme;
    // The XSETTINGS "Net/ThemeName" of the desktop's settings daemon.
    std::optional<std::string> themeName;
    // The lightness (0 to 255) of the application palette's window colour.
    std::optional<int> windowLightness;

    // The look to draw in: the portal's dark or light preference; else a theme whose name ends in
    // "-dark" (any case) is dark and any other theme light; else a window colour lighter than 127
    // is light and a darker one dark; with nothing to go by, light.
    Appearance decide() const;
};

} // namespace wendrix
