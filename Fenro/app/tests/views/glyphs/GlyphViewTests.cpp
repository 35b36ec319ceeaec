/*
 * Tests the drawn glyphs: the layout pictures on tiles, the app's own glyph and the tray icon. The
 * glyphs are rendered to images and single pixels are sampled at places known to lie on a border,
 * a panel or empty ground. For layout glyphs a rough colour test stands in for the exact accent,
 * and a picture with a zero-sized layout serves as the blank to compare with. The tray pictures
 * are judged by alpha, and by colour where an ink is given.
 */
#include "views/ViewFixture.h"
#include "fenro/app/glyphs/AppGlyph.h"
#include "fenro/app/glyphs/GlyphGeometry.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/app/shell/MenuBarIcon.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/QtTokens.h"

namespace fenro {
namespace {

using Glyphs = testing::ViewFixture;

// Stages a glyph with the given face, sets the dark appearance and the size, and only then takes
// the picture. The glyph dies on return, so callers keep nothing but the image.
QImage draw(LayoutGlyph::Face face, QSize size = QSize(43, 31)) {
    LayoutGlyph glyph(std::move(face));
    testing::ViewFixture::stage(&glyph);
    wendrix::ViewEnvironment::setAppearance(&glyph, wendrix::Appearance::dark);
    glyph.resize(size);
    return wendrix::ViewHarness::grab(glyph);
}

// Takes a colour for the accent when red exceeds blue by more than 60: (200, 120, 40) passes,
// while a grey, with equal channels, does not.
bool accentish(QColor c) { return c.alpha() > 0 && c.red() > c.blue() + 60; }

TEST_F(Glyphs, LitChangesTheBorderNotTheGeometry) {
    const QImage unlit = draw({Command::leftHalf, false, std::nullopt});
    const QImage lit = draw({Command::leftHalf, true, std::nullopt});
    // Column 21 is the middle of a width of 43 and row 0 is the top edge, so this samples the
    // border.
    EXPECT_FALSE(accentish(unlit.pixelColor(21, 0)));
    EXPECT_TRUE(accentish(lit.pixelColor(21, 0))) << "the lit border is the accent";
    // The lit part sits in the same place either way: inside the left half, not in the right.
    const auto after = *GlyphGeometry::afterRect(Command::leftHalf, GlyphGeometry::metrics(43, 31).area);
    const QPoint inLeft(int(after.midX()), int(after.midY()));
    EXPECT_TRUE(accentish(unlit.pixelColor(inLeft)));
    EXPECT_TRUE(accentish(lit.pixelColor(inLeft)));
    // Column 33 is in the right half, where a left-half layout must leave the screen unlit even
    // when the border is lit.
    EXPECT_FALSE(accentish(lit.pixelColor(33, 15)));
}

TEST_F(Glyphs, AnUnknownLayoutDrawsTheScreenAlone) {
    const auto unknown = LayoutGlyph::initForRef(LayoutRef::custom("ffffffff"), false, {});
    const QImage empty = draw(unknown->face());
    // A frame of zero width and height lights nothing, so this picture is the screen by itself.
    EXPECT_EQ(empty, draw({Command::full, false, LayoutShape::frame(LayoutUnit::percent, 0, 0, 0, 0)}));
    EXPECT_FALSE(accentish(empty.pixelColor(21, 15)));
    // The same pixel is lit for a full-screen layout, which shows that the check above samples a
    // place where a lit part would be seen.
    EXPECT_TRUE(accentish(draw({Command::full, false, std::nullopt}).pixelColor(21, 15)));
    EXPECT_EQ(unknown->accessibleName(), QString()) << "the container names it";
}

TEST_F(Glyphs, SymbolsAndPicturesPaintSomethingForEveryCommand) {
    const QImage blank = draw({Command::full, false, LayoutShape::frame(LayoutUnit::percent, 0, 0, 0, 0)});
    for (Command command : Command::allCases()) {
        EXPECT_NE(draw({command, false, std::nullopt}), blank) << command;
    }
}

TEST_F(Glyphs, TheAppGlyphIsExactlyItsSide) {
    AppGlyph glyph(28);
    stage(&glyph);
    EXPECT_EQ(glyph.size(), QSize(28, 28));
    const QImage image = wendrix::ViewHarness::grab(glyph);
    const auto [wide, narrow] = AppGlyph::panels(28);
    // At side 28 the margin is 6.16, so the wide panel starts there and the narrow one, 4.76 wide,
    // runs from 17.08 to 21.84.
    EXPECT_NEAR(wide.left(), 0.22 * 28, 1e-9);
    EXPECT_NEAR(narrow.right(), 28 - 0.22 * 28, 1e-9);
    EXPECT_NEAR(narrow.width(), 0.17 * 28, 1e-9);
    // Column 3 lies left of the panels, which start at 6.16, so nothing but the square is sampled.
    EXPECT_TRUE(accentish(image.pixelColor(3, 14))) << "the gradient square";
}

TEST_F(Glyphs, TheTrayPicturesDrawTheOutlineAndPanelsAndThePausedOneItsHole) {
    const QImage normal = MenuBarIcon::render(18);
    EXPECT_EQ(normal.pixelColor(9, 2).alpha(), 255) << "the outline";
    EXPECT_EQ(normal.pixelColor(6, 9).alpha(), 255) << "the wide panel";
    EXPECT_EQ(normal.pixelColor(13, 9).alpha(), 255) << "the narrow panel";
    EXPECT_EQ(normal.pixelColor(11, 9).alpha(), 0) << "between the panels";
    EXPECT_EQ(normal.pixelColor(9, 0).alpha(), 0) << "above the outline";
    EXPECT_EQ(normal.pixelColor(9, 17).alpha(), 0) << "below the outline";

    const QImage paused = MenuBarIcon::paused("Fenro").icon.pixmap(18, 18).toImage();
    EXPECT_EQ(paused.pixelColor(6, 9).alpha(), 255);
    EXPECT_EQ(paused.pixelColor(13, 10).alpha(), 0) << "knocked out by the badge, above its bars";

    const QColor ink(200, 40, 90);
    const QImage inked = MenuBarIcon::inInk(MenuBarIcon::normal("Fenro").icon, ink).pixmap(18, 18).toImage();
    // Recolouring must change the drawn parts and keep the clear ones clear, as the gap at column
    // 11 shows.
    EXPECT_TRUE(testing::near(inked.pixelColor(6, 9), ink));
    EXPECT_EQ(inked.pixelColor(11, 9).alpha(), 0);
}

// The shelf's count on the tray icon: the focused column's number inside the outline, in the ink
// given, and nothing of the panels.
TEST_F(Glyphs, TheTrayIconWithACountDrawsTheFocusedNumberInTheInk) {
    const QColor ink(200, 40, 90);
    const QImage three = MenuBarIcon::renderNumber(72, 3, ink);
    const QImage seven = MenuBarIcon::renderNumber(72, 7, ink);
    // At 72, four times the size of 18, (36, 8) is the spot that (9, 2) samples on the outline
    // above.
    EXPECT_TRUE(testing::near(three.pixelColor(36, 8), ink)) << "the outline";
    EXPECT_NE(three, seven) << "each number draws its own digit";
    EXPECT_NE(three, MenuBarIcon::render(72)) << "no panels";
    int inked = 0;
    std::optional<QColor> other;
    for (int y = 14; y < 58; ++y)
        for (int x = 8; x < 64; ++x) {
            const QColor c = three.pixelColor(x, y);
            // Partly covered edge pixels are skipped, so that fully opaque ones alone are held to
            // the ink.
            if (c.alpha() < 255) continue;
            ++inked;
            if (!testing::near(c, ink) && !other) other = c;
        }
    // Without a minimum count the colour check below would also pass on an empty icon.
    EXPECT_GT(inked, 40) << "the digit inside the outline";
    EXPECT_FALSE(other.has_value()) << "a pixel of another colour: " << (other ? other->name().toStdString() : std::string());
}

} // namespace
} // namespace fenro
