/*
 * Pins the texts and values of the enums behind the size choices. Raw texts are converted back and
 * forth, so a renamed or misspelt one shows up as a failed round trip or literal comparison.
 */
#include "fenro/geometry/Fraction.h"
#include "fenro/commands/PressAgain.h"
#include "fenro/commands/TilingShape.h"

#include <gtest/gtest.h>

using namespace fenro;

TEST(Fraction, RawValuesAndValues) {
    const auto all = allCases<Fraction>();
    ASSERT_EQ(all.size(), 5u);
    const double values[] = {0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75};
    // Values are matched by index, so this also fixes the order of allCases: ascending, from a
    // quarter to three quarters.
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_DOUBLE_EQ(value(all[i]), values[i]);
        EXPECT_EQ(fromRaw<Fraction>(rawValue(all[i])), all[i]);
    }
    EXPECT_EQ(fromRaw<Fraction>("twoThirds"), Fraction::twoThirds);
    EXPECT_EQ(rawValue(Fraction::threeQuarters), "threeQuarters");
    // Lookup is case-sensitive, and an unknown text gives an empty optional instead of a default.
    EXPECT_FALSE(fromRaw<Fraction>("TwoThirds"));
    EXPECT_FALSE(fromRaw<Fraction>(""));
}

TEST(PressAgain, RawValuesAndSizeList) {
    const auto all = allCases<PressAgain>();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(rawValue(all.back()), "flipSides");
    EXPECT_EQ(fromRaw<PressAgain>("sameLayoutNextDisplay"), PressAgain::sameLayoutNextDisplay);
    EXPECT_FALSE(fromRaw<PressAgain>("WalkGrid"));
    for (PressAgain p : all) {
        // Three of the seven choices use the size list; the other four must answer false.
        const bool expected = p == PressAgain::cycleSizes || p == PressAgain::sizesThenDisplay || p == PressAgain::walkGrid;
        EXPECT_EQ(usesCycleSizes(p), expected) << rawValue(p);
        EXPECT_EQ(fromRaw<PressAgain>(rawValue(p)), p);
    }
    EXPECT_EQ(fromRaw<Tiling::Shape>("rows"), Tiling::Shape::rows);
}
