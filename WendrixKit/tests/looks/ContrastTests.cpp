/*
 * Checks luminance, contrast ratio and blending of packed RGB integers, with colours whose results
 * can be worked out by hand.
 */
#include "wendrix/looks/Contrast.h"

#include <gtest/gtest.h>

using wendrix::Contrast;

TEST(Contrast, RatiosFollowTheLegibilityFormula) {
    EXPECT_DOUBLE_EQ(Contrast::ratio(0x000000, 0xFFFFFF), 21.0);
    EXPECT_DOUBLE_EQ(Contrast::ratio(0xFFFFFF, 0x000000), 21.0);
    EXPECT_DOUBLE_EQ(Contrast::ratio(0x3366CC, 0x3366CC), 1.0);
    EXPECT_NEAR(Contrast::ratio(0x767676, 0xFFFFFF), 4.54, 0.01); // the well-known 4.5 threshold grey
    // 10/255 is about 0.0392, so the linear part applies; equal channels make the weights sum to
    // 1.
    EXPECT_NEAR(Contrast::luminance(0x0A0A0A), 10 / 255.0 / 12.92, 1e-12); // below the 0.04045 knee
    EXPECT_DOUBLE_EQ(Contrast::luminance(0xFF0000), 0.2126);
}

TEST(Contrast, BlendRoundsHalvesAwayFromZero) {
    // Red and blue each come to 127.5, which rounds to 128, or 0x80.
    EXPECT_EQ(Contrast::blend(0xFF0000, 0x0000FF, 0.5), 0x800080u);
    EXPECT_EQ(Contrast::blend(0x123456, 0xABCDEF, 1.0), 0x123456u);
    EXPECT_EQ(Contrast::blend(0x123456, 0xABCDEF, 0.0), 0xABCDEFu);
    EXPECT_EQ(Contrast::blend(0xFF123456, 0x00000000, 1.0), 0x123456u); // the top byte is dropped
    EXPECT_EQ(Contrast::blend(0x123456, 0xABCDEF, 7.0), 0x123456u);     // weights clamp to 0…1
}
