/*
 * Holds the dark and light colour sets, each built on first use and then shared by reference. The
 * initialisers are designated, so entries must follow the order in which the struct declares its
 * fields.
 */
#include "wendrix/looks/Palette.h"

namespace wendrix {

const Palette& Palette::dark() {
    static const Palette p{
        .windowTop = 0x15132A,
        .windowBottom = 0x09080F,
        .card = {0xFFFFFF, 0.06},
        .cardStroke = {0xFFFFFF, 0.07},
        .hairline = {0xFFFFFF, 0.07},
        .primary = {0xFFFFFF, 0.92},
        .secondary = {0xFFFFFF, 0.62},
        .tertiary = {0xFFFFFF, 0.55},
        .onAccent = {0x000000, 0.8},
        .danger = {0xFF6B6B, 1.0},
        .name = "dark",
    };
    return p;
}

// The text levels step down as in the dark set: primary 1.0, secondary 0.62, tertiary 0.56.
const Palette& Palette::light() {
    static const Palette p{
        .windowTop = 0xF6F5FB,
        .windowBottom = 0xE8E6F0,
        .card = {0xFFFFFF, 0.72},
        .cardStroke = {0x000000, 0.13},
        .hairline = {0x000000, 0.08},
        .primary = {0x17161F, 1.0},
        .secondary = {0x000000, 0.62},
        .tertiary = {0x000000, 0.56},
        .onAccent = {0xFFFFFF, 1.0},
        .danger = {0xBE2E28, 1.0},
        .name = "light",
    };
    return p;
}

} // namespace wendrix
