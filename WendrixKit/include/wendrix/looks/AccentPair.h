#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wendrix {

// One application's accent for the dark and the light appearance. Colours are 0xRRGGBB in sRGB.
struct AccentPair {
    struct Stops {
        std::uint32_t top = 0;     // accent gradient, top
        std::uint32_t bottom = 0;  // accent gradient, bottom
        std::uint32_t ink = 0;     // text and symbols drawn in the accent colour

        friend bool operator==(const Stops&, const Stops&) = default;
    };

    std::string name;  // the lower-case identifier of the application the accent belongs to
    Stops dark;
    Stops light;

    // This application's accent; the application takes it directly, not by name.
    static const AccentPair& fenro();
    // The neutral accent, used when a name is not known.
    static const AccentPair& pearl();
    // The accents of the family's applications, in a fixed order. The neutral accent is not one.
    static std::span<const AccentPair> all();
    // The first accent in `all` whose name is exactly `name` (case matters), else the neutral one.
    static AccentPair named(std::string_view name);

    friend bool operator==(const AccentPair&, const AccentPair&) = default;
};

} // namespace wendrix
