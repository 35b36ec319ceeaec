#pragma once

#include "wendrix/tokens/Appearance.h"
#include "wendrix/tokens/Color.h"
#include "wendrix/looks/Palette.h"

namespace wendrix {

// A colour token: one tone for the dark look and one for the light, resolved when drawn.
struct DynamicColor {
    Palette::Tone dark;
    Palette::Tone light;

    // A token whose two looks share one value.
    static constexpr DynamicColor fixed(Palette::Tone tone) { return DynamicColor{tone, tone}; }

    // The token of one tone of the kit's dark and light palettes.
    static DynamicColor ofPalettes(Palette::Tone Palette::*tone) { return {Palette::dark().*tone, Palette::light().*tone}; }

    Color in(Appearance appearance) const {
        const Palette::Tone& tone = appearance == Appearance::dark ? dark : light;
        return Color::fromHex(tone.hex, tone.alpha);
    }

    friend bool operator==(const DynamicColor&, const DynamicColor&) = default;
};

} // namespace wendrix
