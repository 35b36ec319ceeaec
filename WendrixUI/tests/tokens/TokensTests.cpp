/*
 * Pins the design tokens to exact values and checks the rules that derive them. Colour tokens are
 * resolved for the dark and the light look and compared with a hex value and an opacity. Further
 * tests cover how accents compare and build their gradient, what fonts and shadows hold, and how
 * desktop signals are reduced to one look. A deliberate change to a token's value has to be made
 * here as well.
 */
#include "wendrix/tokens/Accent.h"
#include "wendrix/tokens/Appearance.h"
#include "wendrix/tokens/Color.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Shadow.h"
#include "wendrix/tokens/Surface.h"

#include <gtest/gtest.h>

#include <string>

namespace wendrix {
namespace {

// token is a reference, so the colour it names has to live as long as the row.
struct TokenRow {
    const char* name;
    const DynamicColor& token;
    Palette::Tone dark;
    Palette::Tone light;
};

TEST(Tokens, EveryInkAndSurfaceRowResolvesToItsValueInBothLooks) {
    const TokenRow rows[] = {
        {"Ink.primary", Ink::primary(), {0xFFFFFF, 0.92}, {0x17161F, 1}},
        {"Ink.secondary", Ink::secondary(), {0xFFFFFF, 0.62}, {0x000000, 0.62}},
        {"Ink.tertiary", Ink::tertiary(), {0xFFFFFF, 0.55}, {0x000000, 0.56}},
        {"Ink.onAccent", Ink::onAccent(), {0x000000, 0.8}, {0xFFFFFF, 1}},
        {"Ink.danger", Ink::danger(), {0xFF6B6B, 1}, {0xBE2E28, 1}},
        {"Ink.onDanger", Ink::onDanger(), {0x000000, 0.8}, {0xFFFFFF, 1}},
        {"Surface.windowTop", Surface::windowTop(), {0x15132A, 1}, {0xF6F5FB, 1}},
        {"Surface.windowBottom", Surface::windowBottom(), {0x09080F, 1}, {0xE8E6F0, 1}},
        {"Surface.card", Surface::card(), {0xFFFFFF, 0.06}, {0xFFFFFF, 0.72}},
        {"Surface.cardStroke", Surface::cardStroke(), {0xFFFFFF, 0.07}, {0x000000, 0.13}},
        {"Surface.hairline", Surface::hairline(), {0xFFFFFF, 0.07}, {0x000000, 0.08}},
        {"Surface.fill", Surface::fill(), {0xFFFFFF, 0.09}, {0x000000, 0.05}},
        {"Surface.stroke", Surface::stroke(), {0xFFFFFF, 0.12}, {0x000000, 0.10}},
        {"Surface.track", Surface::track(), {0xFFFFFF, 0.16}, {0x000000, 0.10}},
        {"Surface.cardSheen", Surface::cardSheen(), {0xFFFFFF, 0.12}, {0xFFFFFF, 0.95}},
        {"Surface.shadow", Surface::shadow(), {0x000000, 0}, {0x2A2160, 0.13}},
    };
    for (const auto& row : rows) {
        // The rows share the same two expectations, so the trace is what names the failing token.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.token.in(Appearance::dark), Color::fromHex(row.dark.hex, row.dark.alpha));
        EXPECT_EQ(row.token.in(Appearance::light), Color::fromHex(row.light.hex, row.light.alpha));
    }
    EXPECT_EQ(Surface::shadow().in(Appearance::dark).alpha, 0);
}

TEST(Tokens, FromHexDividesEachChannelBy255) {
    const Color c = Color::fromHex(0xFF6B6B, 1);
    // 0xFF is 255 and 255 / 255 is exactly 1, so a strict comparison works; 0x6B is 107 and gives
    // about 0.4196, compared with room for rounding.
    EXPECT_EQ(c.red, 1.0);
    EXPECT_DOUBLE_EQ(c.green, 107.0 / 255);
    EXPECT_DOUBLE_EQ(c.blue, 107.0 / 255);
    EXPECT_EQ(c.alpha, 1.0);
}

TEST(Tokens, AccentsAreEqualByNameOnly) {
    const Accent fenro(AccentPair::fenro());
    AccentPair repainted = AccentPair::fenro();
    // Only a colour changes and the name stays, so the accents still compare equal. Code that must
    // notice a repainted accent cannot rely on ==.
    repainted.dark.top = 0x123456;
    EXPECT_EQ(fenro, Accent(repainted));
    AccentPair renamed = AccentPair::fenro();
    renamed.name = "other";
    EXPECT_NE(fenro, Accent(renamed));
    // An accent made without a pair is the pearl one.
    EXPECT_EQ(Accent(), Accent(AccentPair::pearl()));
}

TEST(Tokens, ApplicationAccentTakesItsPairsStops) {
    const Accent a(AccentPair::fenro());
    EXPECT_EQ(a.top.in(Appearance::dark), Color::fromHex(0xFFB870, 1));
    EXPECT_EQ(a.top.in(Appearance::light), Color::fromHex(0xC2410C, 1));
    EXPECT_EQ(a.bottom.in(Appearance::dark), Color::fromHex(0xFF7A45, 1));
    EXPECT_EQ(a.bottom.in(Appearance::light), Color::fromHex(0xA8360A, 1));
    EXPECT_EQ(a.ink.in(Appearance::dark), Color::fromHex(0xFFA76B, 1));
    EXPECT_EQ(a.ink.in(Appearance::light), Color::fromHex(0xA8360A, 1));
    EXPECT_EQ(a.gradient().top, a.top);
    EXPECT_EQ(a.gradient().bottom, a.bottom);
}

TEST(Tokens, FontsKeepTheirSizeWeightAndFace) {
    EXPECT_EQ(Font::detail.size, 11.5);
    EXPECT_FALSE(Font::detail.weight);
    EXPECT_EQ(Font::bodyText.size, 13);
    EXPECT_FALSE(Font::bodyText.weight);
    EXPECT_EQ(Font::rowTitle, (FontToken{13, FontWeight::semibold, false}));
    EXPECT_TRUE(Font::hero.rounded);
}

TEST(Tokens, ShadowsMultiplyTheColoursOpacity) {
    const Accent a(AccentPair::fenro());
    const Shadow shadow = Shadow::accentShadow(a.top);
    EXPECT_EQ(shadow.radius, 8);
    EXPECT_EQ(shadow.y, 2);
    // The fenro top stop is fully opaque, so 0.35 × 1 leaves the shadow's own factor.
    EXPECT_DOUBLE_EQ(shadow.colorIn(Appearance::dark).alpha, 0.35);
    const Shadow glow = Shadow::accentGlow(Ink::primary());
    EXPECT_EQ(glow.radius, 16);
    EXPECT_EQ(glow.y, 0);
    // Ink::primary already has opacity 0.92 in the dark look, so the glow ends at 0.75 × 0.92 =
    // 0.69.
    EXPECT_DOUBLE_EQ(glow.colorIn(Appearance::dark).alpha, 0.75 * 0.92);
}

TEST(Appearance, DecidesByPortalThenThemeThenWindowColour) {
    struct Case {
        const char* what;
        AppearanceSignals signals;
        Appearance expected;
    };
    // The signals are the portal's number, the theme name and the window's brightness, and the
    // first one that decides wins. Portal 1 is dark and 2 is light, while 0 passes the choice on.
    // A theme name settles it either way, so Adwaita is light even over a window of 20. Without a
    // theme, 127 is dark and 128 is light, and with no signal at all the look is light.
    const Case cases[] = {
        {"portal dark", {1u, std::nullopt, std::nullopt}, Appearance::dark},
        {"portal light beats a dark theme", {2u, "Adwaita-dark", std::nullopt}, Appearance::light},
        {"portal without preference falls to the theme", {0u, "Adwaita-dark", std::nullopt}, Appearance::dark},
        {"dark theme in any case", {std::nullopt, "Adwaita-DARK", std::nullopt}, Appearance::dark},
        {"other theme is light over a dark window", {std::nullopt, "Adwaita", 20}, Appearance::light},
        {"theme merely holding dark", {std::nullopt, "darkroom", std::nullopt}, Appearance::light},
        {"light window", {std::nullopt, std::nullopt, 200}, Appearance::light},
        {"dark window", {std::nullopt, std::nullopt, 127}, Appearance::dark},
        {"window at the middle", {std::nullopt, std::nullopt, 128}, Appearance::light},
        {"nothing", {}, Appearance::light},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.signals.decide(), c.expected);
    }
}

} // namespace
} // namespace wendrix
