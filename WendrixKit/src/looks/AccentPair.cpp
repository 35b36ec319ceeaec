/*
 * Holds accent colours as constants with a dark and a light variant, and finds them by name. The
 * entries are function-local statics, so references to them stay valid once handed out.
 */
#include "wendrix/looks/AccentPair.h"

#include <array>

namespace wendrix {

const AccentPair& AccentPair::fenro() {
    static const AccentPair a{
        .name = "fenro",
        .dark = {.top = 0xFFB870, .bottom = 0xFF7A45, .ink = 0xFFA76B},
        .light = {.top = 0xC2410C, .bottom = 0xA8360A, .ink = 0xA8360A},
    };
    return a;
}

const AccentPair& AccentPair::pearl() {
    static const AccentPair a{
        .name = "pearl",
        .dark = {.top = 0xFFFFFF, .bottom = 0xD6D1EE, .ink = 0xECE9FA},
        .light = {.top = 0x34304F, .bottom = 0x242138, .ink = 0x2B2840},
    };
    return a;
}

std::span<const AccentPair> AccentPair::all() {
    // Only this application's row: the other family members' accents belong to their own builds.
    static const std::array<AccentPair, 1> table{fenro()};
    return table;
}

// An unknown name gives pearl rather than an error. Pearl is not in the table, so asking for it by
// name also ends at the fallback.
AccentPair AccentPair::named(std::string_view name) {
    for (const AccentPair& a : all())
        if (a.name == name) return a;
    return pearl();
}

} // namespace wendrix
