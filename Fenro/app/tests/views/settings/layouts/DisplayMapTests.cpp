/*
 * Checks how a set of display frames becomes a small drawing, first as plain numbers and then as a
 * painted widget. The geometry tests hand frames, an order and a map size to the static tiles call
 * and compare the rectangles, numbers and flags it returns, so they need no widget. The view test
 * stages a DisplayMap, grabs its image and reads sample pixels, then looks at the accessible names
 * of its tile children before and after the order changes.
 */
#include "fenro/app/settings/layouts/DisplayMap.h"

#include "views/ViewFixture.h"
#include "wendrix/views/ViewHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace fenro {
namespace {

using Tile = DisplayMap::Tile;
using wendrix::Rect;

// The expected values are rounded to two decimals, hence the tolerance of 0.01 on each side.
void expectNear(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
    EXPECT_NEAR(got.width, want.width, 0.01) << what;
    EXPECT_NEAR(got.height, want.height, 0.01) << what;
}

TEST(DisplayMapTiles, OneDisplayFillsTheMapCentredWithItsMenuBarMark) {
    // A margin of 4 on each side leaves 292 × 142. The height limits the scale: 142/1080 = 0.1315,
    // so the display is 252.44 wide and starts at (300 - 252.44) / 2 = 23.78. Insetting by 2 gives
    // x 25.78 and width 248.44. The menu bar mark starts 10 further in and 5 further down.
    const auto tiles = DisplayMap::tiles({{0, 0, 1920, 1080}}, {0}, 300, 150);
    ASSERT_EQ(tiles.size(), 1u);
    expectNear(tiles[0].rect, {25.78, 6, 248.44, 138}, "tile");
    expectNear(tiles[0].menuBar, {35.78, 11, 228.44, 3}, "menu bar");
    EXPECT_EQ(tiles[0].number, 1);
    EXPECT_TRUE(tiles[0].main);
    EXPECT_TRUE(tiles[0].showsName);
}

TEST(DisplayMapTiles, DisplaysKeepTheirRelativeSizesAndTheDrawingIsCentred) {
    // The second display is taller and reaches above the first.
    const std::vector<Rect> frames{{0, 0, 1440, 900}, {1440, -200, 1280, 1200}};
    const auto tiles = DisplayMap::tiles(frames, {0, 1}, 300, 150);
    ASSERT_EQ(tiles.size(), 2u);
    // Union 2720 × 1200: across 292/2720 is the smaller scale.
    const double s = 292.0 / 2720.0;
    // The first display starts 200 below the top of the union, so its tile is moved down by s *
    // 200.
    expectNear(tiles[0].rect, Rect(4, (150 - s * 1200) / 2 + s * 200, s * 1440, s * 900).insetBy(2, 2), "first");
    expectNear(tiles[1].rect, Rect(4 + s * 1440, (150 - s * 1200) / 2, s * 1280, s * 1200).insetBy(2, 2), "second");
    EXPECT_NEAR(tiles[0].rect.minX() - 2, 300 - (tiles[1].rect.maxX() + 2), 0.01) << "as much room left as right";
    EXPECT_FALSE(tiles[1].main);
    EXPECT_EQ(tiles[1].menuBar, Rect{});

    // In a lower map the tiles shrink to 48 points or less and show no name.
    const auto low = DisplayMap::tiles(frames, {0, 1}, 300, 60);
    EXPECT_LE(low[0].rect.height, DisplayMap::nameHeight);
    EXPECT_FALSE(low[0].showsName);
    // Here the height limits the scale, 52/1200, and the second tile comes out at 52 - 4 = 48,
    // right on the limit. Rounding could tip it either way, so the flag is held against the tile's
    // own height.
    EXPECT_TRUE(low[1].showsName == (low[1].rect.height > 48));
}

TEST(DisplayMapTiles, NumbersFollowTheOrderAndAMissingDisplayKeepsItsPlace) {
    const std::vector<Rect> frames{{0, 0, 100, 100}, {100, 0, 100, 100}, {200, 0, 100, 100}};
    struct Case {
        std::vector<std::size_t> order;
        std::vector<std::int64_t> numbers;
    };
    // A tile's number is its display's position in the order plus one, and tiles stay in frame
    // order. With {2, 0, 1} display 0 is second, display 1 third and display 2 first. With {2, 0}
    // display 1 is missing and falls back to its own index plus one, so the number 2 appears
    // twice.
    const std::vector<Case> cases{{{0, 1, 2}, {1, 2, 3}}, {{2, 0, 1}, {2, 3, 1}}, {{2, 0}, {2, 2, 1}}, {{}, {1, 2, 3}}};
    for (const Case& c : cases) {
        std::vector<std::int64_t> numbers;
        for (const Tile& tile : DisplayMap::tiles(frames, c.order, 300, 150)) numbers.push_back(tile.number);
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST(DisplayMapTiles, NoDisplaysDrawNothingAndAFlatUnionStillScales) {
    EXPECT_TRUE(DisplayMap::tiles({}, {}, 300, 150).empty());
    // A display without height takes the view's own height less the margin as its scale.
    const auto flat = DisplayMap::tiles({{0, 0, 0, 0}}, {0}, 300, 150);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_NEAR(flat[0].rect.x, 152, 0.01);
    // Zero width less the inset of 2 on both sides. A scale divided by zero would give NaN here
    // and fail the comparison.
    EXPECT_NEAR(flat[0].rect.width, -4, 0.01);
}

struct DisplayMapView : testing::ViewFixture {};

TEST_F(DisplayMapView, PaintsTheMainTileInTheAccentAndNamesEveryTile) {
    DisplayMap map({{"Main", Display{{0, 0, 1440, 900}, {0, 25, 1440, 875}, false}},
                    {"Side", Display{{1440, 0, 1440, 900}, {1440, 0, 1440, 900}, false}}},
                   {1, 0});
    stage(&map);
    map.resize(300, DisplayMap::mapHeight);
    const QImage image = wendrix::ViewHarness::grab(map);
    const auto tiles = map.tiles();
    ASSERT_EQ(tiles.size(), 2u);
    // Inside each tile, away from its number: the main one tinted, the other on the plain fill.
    const QColor mainFill = image.pixelColor(int(tiles[0].rect.x + 6), int(tiles[0].rect.maxY() - 6));
    const QColor otherFill = image.pixelColor(int(tiles[1].rect.x + 6), int(tiles[1].rect.maxY() - 6));
    const QColor outside = image.pixelColor(1, 1);
    EXPECT_FALSE(testing::near(mainFill, outside, 4));
    EXPECT_FALSE(testing::near(otherFill, outside, 2));
    EXPECT_FALSE(testing::near(mainFill, otherFill, 8)) << "22 % of the accent against the control fill";

    std::vector<QString> names;
    for (QWidget* item : map.findChildren<QWidget*>(QStringLiteral("displayMap.tile"))) names.push_back(item->accessibleName());
    EXPECT_EQ(names, (std::vector<QString>{"Display 2, Main", "Display 1, Side"}));

    // The tiles must be renumbered on the existing map, without building a new one.
    map.setOrder({0, 1});
    names.clear();
    for (QWidget* item : map.findChildren<QWidget*>(QStringLiteral("displayMap.tile"))) names.push_back(item->accessibleName());
    EXPECT_EQ(names, (std::vector<QString>{"Display 1, Main", "Display 2, Side"}));

    DisplayMap empty({}, {});
    stage(&empty);
    empty.resize(300, DisplayMap::mapHeight);
    const QImage blank = wendrix::ViewHarness::grab(empty);
    bool plain = true;
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x) plain = plain && blank.pixel(x, y) == blank.pixel(0, 0);
    EXPECT_TRUE(plain) << "no displays, nothing drawn";
}

} // namespace
} // namespace fenro
