/*
 * Hands out shared ink colors, each built on its first call and kept for the program's run; all
 * but the last come from the palette member named in the call.
 */
#include "wendrix/tokens/Ink.h"

namespace wendrix::Ink {

const DynamicColor& primary() {
    static const DynamicColor c = DynamicColor::ofPalettes(&Palette::primary);
    return c;
}
const DynamicColor& secondary() {
    static const DynamicColor c = DynamicColor::ofPalettes(&Palette::secondary);
    return c;
}
const DynamicColor& tertiary() {
    static const DynamicColor c = DynamicColor::ofPalettes(&Palette::tertiary);
    return c;
}
const DynamicColor& onAccent() {
    static const DynamicColor c = DynamicColor::ofPalettes(&Palette::onAccent);
    return c;
}
const DynamicColor& danger() {
    static const DynamicColor c = DynamicColor::ofPalettes(&Palette::danger);
    return c;
}
const DynamicColor& onDanger() {
    // Black at 0.8 opacity when dark, solid white when light.
    static const DynamicColor c{{0x000000, 0.8}, {0xFFFFFF, 1}};
    return c;
}

} // namespace wendrix::Ink
