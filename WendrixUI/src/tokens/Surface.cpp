/*
 * Hands out the shared surface colors as dark and light pairs, some read from the two palettes and
 * some fixed here. Each is built on its first call and the same object is returned from then on,
 * so the references stay valid while the program runs.
 */
#include "wendrix/tokens/Surface.h"

namespace wendrix::Surface {

namespace {
// Takes the given member from both palettes at full opacity, dark first.
DynamicColor opaque(std::uint32_t Palette::*hex) { return {{Palette::dark().*hex, 1}, {Palette::light().*hex, 1}}; }
} // namespace

const DynamicColor& windowTop() {
    static const DynamicColor c = opaque(&Palette::windowTop);
    return c;
}
const DynamicColor& windowBottom() {
    static const DynamicColor c = opaque(&Palette::windowBottom);
    return c;
}
const DynamicColor& card() {
    static const DynamicColor c = DynamicColor::ofPalettes(&Palette::card);
    return c;
}
const DynamicColor& cardStroke() {
    static const DynamicColor c = DynamicColor::ofPalettes(&Palette::cardStroke);
    return c;
}
const DynamicColor& hairline() {
    static const DynamicColor c = DynamicColor::ofPalettes(&Palette::hairline);
    return c;
}
const DynamicColor& fill() {
    static const DynamicColor c{{0xFFFFFF, 0.09}, {0x000000, 0.05}};
    return c;
}
const DynamicColor& stroke() {
    static const DynamicColor c{{0xFFFFFF, 0.12}, {0x000000, 0.10}};
    return c;
}
const DynamicColor& track() {
    static const DynamicColor c{{0xFFFFFF, 0.16}, {0x000000, 0.10}};
    return c;
}
const DynamicColor& cardSheen() {
    static const DynamicColor c{{0xFFFFFF, 0.12}, {0xFFFFFF, 0.95}};
    return c;
}
const DynamicColor& shadow() {
    // Zero opacity leaves the dark appearance without a shadow.
    static const DynamicColor c{{0x000000, 0}, {0x2A2160, 0.13}};
    return c;
}

} // namespace wendrix::Surface
