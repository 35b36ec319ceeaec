/*
 * Checks the two small drawings that stand for a shelf: a glyph that turns between overlapping
 * windows and columns, and a sample of three windows with a border and dimming. Shapes come first
 * as plain numbers from static functions; the same numbers then tell which pixels of a grabbed
 * picture to read. Most pixel checks compare two pictures that differ in one setting, so they do
 * not depend on the exact colours of the theme. Animation is checked by stepping the shared
 * harness's clock frame by frame and drawing at each step.
 */
#include "fenro/app/glyphs/ShelfGlyph.h"
#include "fenro/app/settings/shelf/ShelfLookSample.h"

#include "views/ViewFixture.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/ViewHarness.h"

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fenro {
namespace {

using Pieces = testing::ViewFixture;

// The sum of the three channels, from 0 to 765. Black laid over a colour scales all three alike,
// so the ratio of two sums gives the share of light left.
int brightness(QColor c) { return c.red() + c.green() + c.blue(); }

TEST_F(Pieces, TheGlyphsShapesAreColumnsOnAndOverlappingWindowsOff) {
    const auto on = ShelfGlyph::shapes(64, 40, true);
    // At 64 wide a column is 56 / 2.2, about 25.45. With gaps of 2 the third starts near 57.9 and
    // ends near 83.4, well past the edge at 64.
    const double c = (64 - 8) / 2.2;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(on[i].x, 3 + double(i) * (c + 2)) << i;
        EXPECT_EQ(on[i].y, 3) << i;
        EXPECT_DOUBLE_EQ(on[i].width, c) << i;
        EXPECT_EQ(on[i].height, 34) << i;
    }
    EXPECT_GT(on[2].maxX(), 64) << "the third column runs past the edge";
    const auto off = ShelfGlyph::shapes(64, 40, false);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(off[i], (wendrix::Rect{0.18 * 64 + 6.0 * double(i), 8 + 4.0 * double(i), 0.46 * 64, 20})) << i;
    // The ends of the turn must match the resting shapes exactly, or the glyph would jump as it
    // starts or stops.
    EXPECT_EQ(ShelfGlyph::shapesAt(64, 40, 0), off);
    EXPECT_EQ(ShelfGlyph::shapesAt(64, 40, 1), on);
}

TEST_F(Pieces, TheGlyphTurnsAtOnceUnderReducedMotionAndLightsItsFirstColumn) {
    ShelfGlyph glyph(false);
    stage(&glyph);
    glyph.resize(64, 40);
    const QImage before = wendrix::ViewHarness::grab(glyph);
    // Counted as on screen just for the turn, so that the jump to 1 is owed to reduced motion and
    // not to being offscreen.
    wendrix::ViewEnvironment::setOffscreen(&glyph, false);
    wendrix::ViewEnvironment::setReduceMotionOverride(&glyph, true);
    glyph.setOn(true);
    EXPECT_EQ(glyph.progress(), 1) << "no animation under reduced motion";
    wendrix::ViewEnvironment::setOffscreen(&glyph, true);
    const QImage after = wendrix::ViewHarness::grab(glyph);
    // Inside the first column (and left of where any window stood while off) the accent shows.
    const QColor lit = after.pixelColor(6, 30);
    EXPECT_NE(lit, before.pixelColor(6, 30));
    const QColor accent = wendrix::qColor(wendrix::ViewEnvironment::accent(&glyph).top, &glyph);
    // Only the hue is compared, so a paler or darker tint of the accent passes as well.
    EXPECT_LT(std::abs(lit.hue() - accent.hue()), 40) << "the first column is in the accent";
}

TEST_F(Pieces, TheSamplesWindowsAndBorder) {
    const auto windows = ShelfLookSample::windows(300, 54);
    // A margin of 6 at both ends and two gaps of 4 leave 280 of 300, so a window is about 93.3
    // wide; the height is 54 less 6 above and below.
    const double each = (300 - 12 - 8) / 3.0;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(windows[i], (wendrix::Rect{6 + double(i) * (each + 4), 6, each, 42})) << i;
    EXPECT_EQ(ShelfLookSample::borderRadius(6), 8);
    EXPECT_EQ(ShelfLookSample::borderRadius(2), 6);
}

TEST_F(Pieces, DimmingDarkensOnlyTheBackWindowsAndTheBorderIsAsWideAsSet) {
    // Makes a new sample for each picture, so nothing carries over from one setting to the next.
    const auto draw = [](bool border, int width, int dim) {
        ShelfLookSample sample(border, width, dim);
        stage(&sample);
        sample.resize(300, 54);
        return wendrix::ViewHarness::grab(sample);
    };
    const auto windows = ShelfLookSample::windows(300, 54);
    // Both points lie in the middle of their windows, clear of the border and of the names along
    // the foot.
    const QPoint front(int(windows[0].x + windows[0].width / 2), 27);
    const QPoint back(int(windows[1].x + windows[1].width / 2), 27);

    const QImage plain = draw(false, 2, 0);
    const QImage dimmed = draw(false, 2, 60);
    EXPECT_EQ(dimmed.pixelColor(front), plain.pixelColor(front)) << "the front window is never dimmed";
    EXPECT_LT(brightness(dimmed.pixelColor(back)), brightness(plain.pixelColor(back)) * 0.6) << "black at 60 %";
    // 60 % black leaves 40 % of the light; the margin of 0.03 takes up the rounding of channels to
    // whole numbers.
    EXPECT_NEAR(double(brightness(dimmed.pixelColor(back))) / brightness(plain.pixelColor(back)), 0.4, 0.03)
        << "what is left of the window under black at 60 %";
    {
        // Dimming taken back to 0 leaves nothing of the black behind.
        ShelfLookSample sample(false, 2, 60);
        stage(&sample);
        sample.resize(300, 54);
        sample.set(false, 2, 0);
        EXPECT_EQ(wendrix::ViewHarness::grab(sample).pixelColor(back), plain.pixelColor(back));
    }

    // A border 6 points wide: inside it at 5 points from the window's edge, past it at 7.
    const QImage bordered = draw(true, 6, 0);
    const int mid = 27;
    const int left = int(windows[0].x);
    const QColor accent = wendrix::qColor(wendrix::Accent(wendrix::AccentPair::fenro()).top, wendrix::Appearance::light);
    // The window starts at 6, so this reads x = 11, under a border that covers 6 to 12; the next
    // check reads x = 13, just past it.
    EXPECT_TRUE(testing::near(bordered.pixelColor(left + 5, mid), accent, 24));
    EXPECT_EQ(bordered.pixelColor(left + 7, mid), plain.pixelColor(left + 7, mid));
    // The width is still 6 here, which shows that it has no effect while the border is off.
    EXPECT_EQ(draw(false, 6, 0).pixelColor(left + 3, mid), plain.pixelColor(left + 3, mid)) << "border off: none drawn";
}

TEST_F(Pieces, TheSamplesWindowsAreNamedAlongTheirFeet) {
    EXPECT_EQ(ShelfLookSample::label(0), QStringLiteral("Front window"));
    EXPECT_EQ(ShelfLookSample::label(1), QStringLiteral("Other window"));
    EXPECT_EQ(ShelfLookSample::label(2), QStringLiteral("Other window"));
    ShelfLookSample sample(false, 2, 0);
    stage(&sample);
    sample.resize(420, 54);
    const QImage shown = wendrix::ViewHarness::grab(sample);
    // Each window's foot holds the name's ink; its middle row is the window's plain fill.
    for (const auto& w : ShelfLookSample::windows(420, 54)) {
        // Taken 3 in from the window's left edge at half height, as the plain fill the rest of the
        // window is measured against.
        const QColor middle = shown.pixelColor(int(w.x + 3), int(w.y + w.height / 2));
        int inked = 0;
        // Rows 31 to 45 of a window that spans 6 to 48: below the middle, and short of the bottom
        // edge so that the edge is not counted as ink.
        for (int y = int(w.y + w.height / 2) + 4; y < int(w.y + w.height) - 2; ++y)
            for (int x = int(w.x + 3); x < int(w.x + w.width - 3); ++x)
                if (!testing::near(shown.pixelColor(x, y), middle, 40)) ++inked;
        // A loose tolerance above and a count over 20 keep a few smoothed pixels from passing for
        // a name.
        EXPECT_GT(inked, 20) << "no name on the window at " << w.x;
        for (int x = int(w.x + 3); x < int(w.x + w.width - 3); ++x)
            EXPECT_EQ(shown.pixelColor(x, int(w.y + w.height / 2 - 6)), middle) << "the middle is left plain at " << x;
    }
}

// A spring carries the glyph's columns and the sample's border a little past their ends: every
// colour drawn on the way stays within range (Qt refuses an opacity past it with a warning, one
// for each such frame: two on turning a shelf on in the Shelf tab).
TEST_F(Pieces, SpringsThatOvershootDrawNoColourOutOfRange) {
    // Static because Qt takes a plain function as its handler, and a lambda that captures cannot
    // become one. It outlives the test, so it is cleared for a repeated run.
    static std::vector<std::string> warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { warnings.push_back(message.toStdString()); });
    ShelfGlyph glyph(false);
    ShelfLookSample sample(false, 2, 40);
    stage(&glyph);
    stage(&sample);
    glyph.resize(64, 40);
    sample.resize(300, 54);
    // Both must count as on screen with motion allowed, or the changes below would land at once
    // and no spring would run.
    for (QWidget* w : {static_cast<QWidget*>(&glyph), static_cast<QWidget*>(&sample)}) {
        wendrix::ViewEnvironment::setOffscreen(w, false);
        wendrix::ViewEnvironment::setReduceMotionOverride(w, false);
    }
    glyph.setOn(true);
    // The border comes in and widens while the dimming falls from 40 to 0, so several drawn values
    // are on the move together.
    sample.set(true, 4, 0);
    double most = 0;
    // Ninety frames at 60 a second make 1.5 seconds; both widgets are drawn in every one, since a
    // bad opacity is only reported when it is painted.
    for (int frame = 0; frame < 90; ++frame) {
        harness.advance(1.0 / 60);
        most = std::max(most, glyph.progress());
        wendrix::ViewHarness::grab(glyph);
        wendrix::ViewHarness::grab(sample);
    }
    // The handler is global to the process, so it is put back before the checks report anything.
    qInstallMessageHandler(previous);
    // Without a real overshoot the lack of warnings would prove nothing.
    EXPECT_GT(most, 1.0) << "the spring carries the columns past their places";
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.size() << " warnings, the first: " << warnings.front();
}

} // namespace
} // namespace fenro
