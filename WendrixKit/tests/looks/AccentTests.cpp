/*
 * Pins the colour values of the accent rows and of the dark and light palettes, and the lookup of
 * an accent by name. The objects come back as shared constants by reference and are compared with
 * literals, so a change to a pinned colour must be made here too.
 */
#include "wendrix/looks/AccentPair.h"
#include "wendrix/looks/Palette.h"

#include <gtest/gtest.h>

using wendrix::AccentPair;
using wendrix::Palette;

TEST(AccentPair, NamedFindsAnExactNameElseTheNeutralAccent) {
    EXPECT_EQ(AccentPair::named("fenro"), AccentPair::fenro());
    // A different case, an empty name and a trailing blank all miss, because the match is on the
    // exact text. "pearl" gives the same answer whether it matches or falls back.
    for (const char* name : {"Fenro", "", "fenro ", "pearl"})
        EXPECT_EQ(AccentPair::named(name), AccentPair::pearl()) << '"' << name << '"';
}

TEST(AccentPair, FenroAndPearlColours) {
    const AccentPair& f = AccentPair::fenro();
    EXPECT_EQ(f.name, "fenro");
    EXPECT_EQ(f.dark, (AccentPair::Stops{0xFFB870, 0xFF7A45, 0xFFA76B}));
    EXPECT_EQ(f.light, (AccentPair::Stops{0xC2410C, 0xA8360A, 0xA8360A}));
    const AccentPair& p = AccentPair::pearl();
    EXPECT_EQ(p.name, "pearl");
    EXPECT_EQ(p.dark, (AccentPair::Stops{0xFFFFFF, 0xD6D1EE, 0xECE9FA}));
    EXPECT_EQ(p.light, (AccentPair::Stops{0x34304F, 0x242138, 0x2B2840}));
    // Every row's name is unique, so `named` reaches each of them.
    for (const AccentPair& a : AccentPair::all()) EXPECT_EQ(AccentPair::named(a.name), a);
}

TEST(Palette, DarkAndLightDifferWhereTheLookNeedsThem) {
    const Palette& d = Palette::dark();
    const Palette& l = Palette::light();
    EXPECT_EQ(d.name, "dark");
    EXPECT_EQ(l.name, "light");
    EXPECT_EQ(d.windowTop, 0x15132Au);
    EXPECT_EQ(l.windowBottom, 0xE8E6F0u);
    EXPECT_EQ(l.primary, (Palette::Tone{0x17161F, 1.0}));  // not black
    EXPECT_EQ(d.onAccent, (Palette::Tone{0x000000, 0.8}));  // black, not fully opaque
    EXPECT_EQ(l.cardStroke, (Palette::Tone{0x000000, 0.13}));
    EXPECT_EQ(d.danger, (Palette::Tone{0xFF6B6B, 1.0}));
    EXPECT_EQ(l.danger, (Palette::Tone{0xBE2E28, 1.0}));
}
