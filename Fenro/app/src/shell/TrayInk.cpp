/*
 * Decides the colour of ink drawn on the tray. `choose` takes the best evidence the tray gives:
 * its own colour, else the luminance of its background, else nothing. `ink` turns that choice into
 * a colour and `describe` into words, both ending at the desktop's look when nothing was read.
 */
#include "fenro/app/shell/TrayInk.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/QtTokens.h"

#include <cmath>
#include <cstdio>

namespace fenro {

namespace {

// Sixteen bits a channel to eight, rounded.
std::uint8_t eight(std::uint16_t v) { return static_cast<std::uint8_t>((std::uint32_t(v) * 255 + 32767) / 65535); }

// Undoes the sRGB curve, giving 0 to 1: a channel of 128 comes out near 0.216, not 0.5.
double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

// The weights add up to 1, so black gives 0 and white 1.
double TrayInk::luminance(platform::Rgb color) {
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

TrayInk::Choice TrayInk::choose(const platform::TrayAppearance& tray) {
    if (tray.colors) {
        const auto& c = *tray.colors;
        return Choice{Source::trayColor, platform::Rgb{eight(c[0]), eight(c[1]), eight(c[2])}};
    }
    // A luminance of exactly darkBelow counts as a light tray.
    if (tray.background) return Choice{luminance(*tray.background) < darkBelow ? Source::lightOnDark : Source::darkOnLight, std::nullopt};
    return Choice{};
}

std::string TrayInk::describe(const Choice& choice) {
    switch (choice.source) {
    case Source::trayColor: {
        // Room for the hash, six digits and the closing null.
        char hex[8];
        const platform::Rgb c = choice.color.value_or(platform::Rgb{});
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.red, c.green, c.blue);
        return std::string("the tray's own colour ") + hex;
    }
    case Source::lightOnDark: return "light, on a dark tray";
    case Source::darkOnLight: return "dark, on a light tray";
    case Source::desktopLook: break;
    }
    return "the desktop's look (nothing read of the tray)";
}

QColor TrayInk::ink(const Choice& choice, wendrix::Appearance desktop) {
    switch (choice.source) {
    case Source::trayColor:
        if (choice.color) return QColor(choice.color->red, choice.color->green, choice.color->blue);
        break;
    // The appearance is fixed by the tray here, whatever the desktop's own is.
    case Source::lightOnDark: return wendrix::qColor(wendrix::Ink::primary(), wendrix::Appearance::dark);
    case Source::darkOnLight: return wendrix::qColor(wendrix::Ink::primary(), wendrix::Appearance::light);
    case Source::desktopLook: break;
    }
    return wendrix::qColor(wendrix::Ink::primary(), desktop);
}

} // namespace fenro
