#pragma once

#include <cstdint>
#include <string>

namespace wendrix {

// The family's neutral colours for one appearance. A colour is 0xRRGGBB in sRGB (top byte zero);
// the interface kit turns these numbers into its design tokens.
struct Palette {
    // A colour with an opacity from 0 to 1.
    struct Tone {
        std::uint32_t hex = 0;
        double alpha = 1;

        friend bool operator==(const Tone&, const Tone&) = default;
    };

    std::uint32_t windowTop = 0;     // top of a window's background gradient, opaque
    std::uint32_t windowBottom = 0;  // bottom of that gradient, opaque
    Tone card;
    Tone cardStroke;
    Tone hairline;
    Tone primary;    // text and symbols, falling emphasis: primary, secondary, tertiary
    Tone secondary;
    Tone tertiary;
    Tone onAccent;   // text and symbols on an accent-coloured fill
    Tone danger;     // destructive actions and errors
    std::string name;

    static const Palette& dark();
    static const Palette& light();

    friend bool operator==(const Palette&, const Palette&) = default;
};

} // namespace wendrix
