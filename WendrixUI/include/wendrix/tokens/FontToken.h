#pragma once

#include <optional>

namespace wendrix {

// The weights the kit's fonts name, as CSS-style numbers.
enum class FontWeight { medium = 500, semibold = 600, bold = 700, heavy = 800 };

// A named font of the kit: the system font at a size in design points (device-independent
// pixels), with a weight or the font's own, and whether the design asks for the rounded face.
struct FontToken {
    double size = 13;
    std::optional<FontWeight> weight;
    bool rounded = false;

    friend constexpr bool operator==(const FontToken&, const FontToken&) = default;
};

// The kit's named fonts.
namespace Font {
inline constexpr FontToken hero{42, FontWeight::bold, true};
inline constexpr FontToken pageTitle{26, FontWeight::bold, true};
inline constexpr FontToken bigNumber{24, FontWeight::bold, true};
inline constexpr FontToken roundedHeading{15, FontWeight::semibold, true};
inline constexpr FontToken heading{15, FontWeight::semibold, false};
inline constexpr FontToken rowTitle{13, FontWeight::semibold, false};
inline constexpr FontToken bodyText{13, std::nullopt, false};
inline constexpr FontToken control{12, FontWeight::medium, false};
inline constexpr FontToken chip{12, FontWeight::semibold, true};
inline constexpr FontToken detail{11.5, std::nullopt, false};
inline constexpr FontToken sectionLabel{11, FontWeight::semibold, false};
} // namespace Font

} // namespace wendrix
