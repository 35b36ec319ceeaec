/*
 * Calls the rules behind the controls directly with plain numbers and texts, and compares the
 * results with values worked out by hand. Most of them are sizes and positions in points: margins,
 * stacked cards, the widths of a line's parts, grid cells, an icon's outline and a fade. The
 * others cover how typed text becomes a stored number and what a few labels say. The tests share
 * no fixture and can run in any order; the one that changes the process's time zone puts it back
 * before it ends.
 */
#include "fenro/app/panel/AccessBanner.h"
#include "fenro/app/settings/cards/CardColumn.h"
#include "fenro/app/controls/ClosedRange.h"
#include "fenro/app/settings/dragging/EdgeGaps.h"
#include "fenro/app/panel/GridPicker.h"
#include "fenro/app/panel/HoverLine.h"
#include "fenro/app/shell/LogView.h"
#include "fenro/app/shell/MenuBarIcon.h"
#include "fenro/app/controls/PointsField.h"
#include "fenro/app/settings/cards/ScrollFade.h"
#include "fenro/app/settings/cards/ValueRow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

namespace fenro {
namespace {

TEST(PointsFieldRule, ACommitReadsAWholeNumberLimitedToTheRangeOrKeepsThePreviousValue) {
    const ClosedRange range{0, 200};
    struct Case {
        const char* text;
        // What a text that is no number falls back to; 42 in those rows, which no text in the
        // table spells, so a result of 42 can only come from here.
        std::int64_t previous;
        std::int64_t stored;
    };
    // Surrounding blanks are dropped, one sign is allowed and the rest must be digits; only then
    // is the number limited to 0 to 200. So "250" is stored as 200 and "-3" as 0, while "12a" is
    // refused as a whole instead of being read as 12.
    const Case cases[] = {
        {"250", 12, 200},  {" 12 ", 0, 12},    {"\t7\n", 0, 7},   {"+5", 0, 5},      {"-3", 9, 0},
        {"abc", 42, 42},   {"", 42, 42},        {"   ", 42, 42},   {"12a", 42, 42},   {"1 2", 42, 42},
        {"+", 42, 42},     {"-", 42, 42},       {"++5", 42, 42},   {"5.0", 42, 42},   {"0x10", 42, 42},
        // Beyond 64 bits: not a number at all, so the previous value stays.
        {"99999999999999999999", 42, 42},
        {"9223372036854775807", 42, 200},
        {"-9223372036854775808", 42, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PointsField::committed(c.text, c.previous, range), c.stored) << '"' << c.text << '"';
    // The table cannot show this, since every negative number ends as 0 there. The smallest 64-bit
    // value has no positive counterpart, so a parser that reads the digits first and negates
    // afterwards would overflow on it.
    EXPECT_EQ(PointsField::parse("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
}

TEST(ValueRowRule, SliderPositionsAreStoredTruncatedTowardsZero) {
    // 12.9 tells cutting from rounding, which would give 13, and -2.7 tells it from flooring,
    // which would give -3.
    const std::pair<double, std::int64_t> cases[] = {{12.9, 12}, {12.0, 12}, {0.999, 0}, {-2.7, -2}, {200, 200}};
    for (const auto& [position, stored] : cases) EXPECT_EQ(ValueRow::stored(position), stored) << position;
}

TEST(EdgeGapsRule, ThePictureMarginGrowsWithTheGapUpTo60Points) {
    // The margin is 4 + 14 × gap / 60 with the gap held at 60: 15 gives 4 + 3.5 = 7.5, 30 gives
    // 11, and 61 or 200 give the same 18 as 60.
    const std::pair<std::int64_t, double> cases[] = {{0, 4}, {30, 11}, {60, 18}, {61, 18}, {200, 18}, {15, 7.5}};
    for (const auto& [gap, margin] : cases) EXPECT_DOUBLE_EQ(EdgeGaps::margin(gap), margin) << gap;
    // Gaps of 0, 30 and 60 give margins of 4, 11 and 18. The second gap is the left one and the
    // third the bottom one, so of a picture 104 by 58 a rectangle of 89 by 36 remains.
    EXPECT_EQ(EdgeGaps::innerRect(0, 30, 60, 0), QRectF(11, 4, 104 - 11 - 4, 58 - 4 - 18));
}

TEST(CardColumnRule, MeasuringStacksTheChildrenTwelvePointsApart) {
    // With no children the content is 0 high, and a width that was not proposed counts as 0 as
    // well.
    EXPECT_EQ(CardColumn::measure({}, 300, std::nullopt), QSizeF(300, 0));
    EXPECT_EQ(CardColumn::measure({}, std::nullopt, 80), QSizeF(0, 80)) << "the finite proposed height";
    // An infinite proposal means "as much as you like" and must not become the size, so the height
    // of the content is used.
    EXPECT_EQ(CardColumn::measure({}, 300, std::numeric_limits<double>::infinity()), QSizeF(300, 0));
    // 50 + 12 + 70 = 132. A finite proposal can raise that, to 400 in the next check, but not
    // lower it: 100 still gives 132.
    EXPECT_EQ(CardColumn::measure({50, 70}, 300, std::nullopt), QSizeF(300, 132));
    EXPECT_EQ(CardColumn::measure({50, 70}, 300, 400), QSizeF(300, 400));
    EXPECT_EQ(CardColumn::measure({50, 70}, 300, 100), QSizeF(300, 132));
}

TEST(CardColumnRule, PlacingStretchesOnlyTheLastChildToTheBottom) {
    // Reaches from y 20 down to 420, the bottom the last child is stretched to.
    const QRectF bounds(10, 20, 300, 400);
    const auto one = CardColumn::place({50}, bounds);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], bounds) << "one child gets the whole height";
    const auto three = CardColumn::place({50, 60, 70}, bounds);
    ASSERT_EQ(three.size(), 3u);
    // Each child starts 12 below the one before: 20, then 20 + 50 + 12 = 82, then 82 + 60 + 12 =
    // 154. The first two keep their own heights, and the last takes 266 instead of its 70.
    EXPECT_EQ(three[0], QRectF(10, 20, 300, 50));
    EXPECT_EQ(three[1], QRectF(10, 82, 300, 60));
    EXPECT_EQ(three[2], QRectF(10, 154, 300, 420 - 154));
    // A last child taller than the room keeps its height.
    EXPECT_EQ(CardColumn::place({500}, bounds)[0].height(), 500);
    EXPECT_TRUE(CardColumn::place({}, bounds).empty());
}

TEST(ClosedRangeRule, MadeFromTheSettingsRangesAndLimitsValues) {
    // The depth range and the edge range come from two settings classes, and both must convert to
    // the range the controls use. A change to either limit in the settings shows up here.
    const ClosedRange fromDrag(DragSettings::depthRange);
    EXPECT_EQ(fromDrag, ClosedRange(2, 40));
    const ClosedRange fromOptions(Options::edgeRange);
    EXPECT_EQ(fromOptions.clamp(-5), 0);
    EXPECT_EQ(fromOptions.clamp(500), 200);
}

TEST(HoverLineRule, TheDetailGivesWayBeforeTheTitle) {
    // Room for both.
    auto w = HoverLine::widths(288, 80, 100, 40);
    EXPECT_EQ(w.title, 80);
    // The line has room for 148 points of detail beside this title, so 100 passes uncut.
    EXPECT_EQ(w.detail, 100);
    // A long detail is cut to what is left after the title, the caps and the spacer.
    w = HoverLine::widths(288, 80, 400, 40);
    EXPECT_EQ(w.title, 80);
    // Comes to 148: the 288 of the line less 8, the caps' 40 and the title's 80, with 6 taken off
    // twice between the parts.
    EXPECT_EQ(w.detail, 288 - 8 - 40 - 6 - 80 - 6);
    // A title longer than the line is cut too, and the detail gets nothing.
    w = HoverLine::widths(288, 500, 100, 0);
    // 288 - 8. With caps of 0 the gap beside them is not charged either, or the title would get
    // 274.
    EXPECT_EQ(w.title, 280);
    EXPECT_EQ(w.detail, 0);
}

TEST(GridPickerRule, CellsComeFromTheLayoutEngineOnTheBoard) {
    // The families are picked by position below, so a new one put in front of another moves these
    // indexes.
    const auto families = Command::gridFamilies();
    const auto& sixths = families[0];
    ASSERT_EQ(sixths.members.size(), 6u);
    for (Command c : sixths.members) {
        const QRectF cell = GridPicker::cellRect(c);
        // Three such cells and two gaps of 4 make a board 272 wide; two rows and one gap make it
        // 152 high.
        EXPECT_EQ(cell.size(), QSizeF(88, 74)) << c;
    }
    // The first cell starts 8 in from both edges. The members run row by row, so the fifth is one
    // step right and one down: 8 + 88 + 4 = 100 and 8 + 74 + 4 = 86.
    EXPECT_EQ(GridPicker::cellRect(sixths.members[0]).topLeft(), QPointF(8, 8));
    EXPECT_EQ(GridPicker::cellRect(sixths.members[4]).topLeft(), QPointF(100, 86)) << "cell 5: second row, middle";

    const auto& eighthColumns = families[6];
    ASSERT_EQ(eighthColumns.members.size(), 8u);
    for (Command c : eighthColumns.members) {
        const QRectF cell = GridPicker::cellRect(c);
        EXPECT_EQ(cell.height(), 152) << c;
        // Eight columns with seven gaps of 4 leave 244 of the 272 points, 30.5 for each. Cells
        // have whole-point edges, so some come out 30 wide and others 31.
        EXPECT_TRUE(cell.width() == 30 || cell.width() == 31) << c << " " << cell.width();
    }
    const std::pair<int, const char*> names[] = {{0, "Sixths"}, {3, "Twelfths"}, {5, "6 columns"}, {6, "8 columns"}};
    for (const auto& [index, name] : names) EXPECT_EQ(GridPicker::familyName(families[std::size_t(index)]), QString::fromUtf8(name));
}

TEST(AccessBannerRule, TheDetailSaysAWindowManagerThatMovesWindowsIsMissing) {
    EXPECT_EQ(AccessBanner::titleText("Fenro"), "Fenro can't move windows yet");
    EXPECT_EQ(AccessBanner::detailText("Fenro"),
              "Fenro works beside a window manager that moves windows when asked, and none does here now. Until then the "
              "shortcuts do nothing.");
}

TEST(MenuBarIconRule, TheDrawingSitsOnAnEighteenPointSquare) {
    // Leaves 0.75 left and right and 2.75 above and below, so the outline is centred on the 18
    // points.
    EXPECT_EQ(MenuBarIcon::strokeRect(), QRectF(0.75, 2.75, 16.5, 12.5));
    EXPECT_EQ(MenuBarIcon::widePanel(), QRectF(3, 5, 7.5, 8));
    // Starts 1.5 right of the wide panel, which ends at 10.5, and ends at 15, as far from the
    // right edge of the square as the wide panel is from the left.
    EXPECT_EQ(MenuBarIcon::narrowPanel(), QRectF(12, 5, 3, 8));
    EXPECT_EQ(MenuBarIcon::normal("Fenro").description, "Fenro");
    // The paused icon must be told apart by its description too, yet still begin with the
    // application's name.
    EXPECT_NE(MenuBarIcon::paused("Fenro").description, "Fenro");
    EXPECT_TRUE(QString::fromStdString(MenuBarIcon::paused("Fenro").description).startsWith("Fenro"));
    // A mask is drawn by its shape alone, so the platform can colour it to suit the bar it sits
    // on.
    EXPECT_TRUE(MenuBarIcon::normal("Fenro").icon.isMask());
}

TEST(ScrollFadeRule, OpaqueDownToTheLastEighteenPoints) {
    EXPECT_EQ(ScrollFade::opacityAt(0, 100), 1);
    EXPECT_EQ(ScrollFade::opacityAt(82, 100), 1);
    // The fade starts at 100 - 18 = 82 and falls evenly: at 91 there are 9 of the 18 points left,
    // so 0.5.
    EXPECT_DOUBLE_EQ(ScrollFade::opacityAt(91, 100), 0.5);
    EXPECT_EQ(ScrollFade::opacityAt(100, 100), 0);
    EXPECT_DOUBLE_EQ(ScrollFade::opacityAt(5, 10), 0.5) << "shorter than the fade: all of it fades";
}

TEST(LogViewRule, TheLocalOffsetFollowsTheProcessTimeZone) {
    const char* before = std::getenv("TZ");
    // Copied before the first setenv, which may invalidate the pointer getenv returned. From then
    // on `before` serves only to tell an unset variable from an empty one.
    const std::string saved = before ? before : "";
    ::setenv("TZ", "UTC-2", 1);  // two hours east of UTC
    ::tzset();
    // Neither zone has summer time, so the offsets hold on whatever day the test runs. In TZ the
    // sign counts westwards, the reverse of the offset returned.
    const auto now = std::chrono::system_clock::now();
    EXPECT_EQ(LogView::localOffset(now), std::chrono::hours{2});
    ::setenv("TZ", "UTC+5", 1);
    ::tzset();
    EXPECT_EQ(LogView::localOffset(now), std::chrono::hours{-5});
    // The zone belongs to the whole process, so later tests would see the change. A variable that
    // was unset is removed again, as an empty TZ does not mean the same as none.
    if (before) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

} // namespace
} // namespace fenro
