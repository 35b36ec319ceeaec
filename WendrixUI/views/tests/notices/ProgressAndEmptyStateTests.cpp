/*
 * Checks a progress bar and an empty-state panel by their geometry, their pixels and what they
 * tell assistive tools. The bar tests follow one value from the number set, through the clamped
 * fraction, to the width of the fill, with and without a spring in between. The panel tests
 * compare one with an action to one without, then check wrapping and centring in a wide area. Time
 * moves only when a test advances the harness, so states in mid-movement can be checked exactly.
 */
#include "ViewTest.h"

#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/lists/EmptyState.h"
#include "wendrix/views/notices/GlassProgress.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QAccessible>

#include <cmath>
#include <limits>

namespace wendrix {
namespace {

using ProgressAndEmptyState = ViewTest;

QString progressAccessibleValue(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Value); }

TEST_F(ProgressAndEmptyState, ProgressFillFollowsTheFraction) {
    struct Case {
        double value, width, height, fill;
        // The value as spoken, after clamping: 1.7 is read out as "1".
        const char* said;
    };
    // Comparisons with NaN are false, so it can slip through a plain clamp; here it has to count
    // as 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {Case{0, 200, 6, 6, "0"}, Case{0.5, 200, 6, 100, "0.5"}, Case{1.7, 200, 6, 200, "1"},
                          Case{-0.2, 200, 6, 6, "0"}, Case{nan, 200, 6, 6, "0"}, Case{0.3, 20, 10, 10, "0.3"}}) {
        SCOPED_TRACE(c.value);
        GlassProgress bar(c.value, QStringLiteral("Copying"), c.height);
        bar.resize(int(c.width), int(c.height));
        EXPECT_DOUBLE_EQ(bar.shownFillWidth(), c.fill);
        EXPECT_EQ(bar.height(), int(c.height));
        EXPECT_EQ(progressAccessibleValue(&bar), QString::fromLatin1(c.said));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&bar)->role(), QAccessible::ProgressBar);
    }
}

TEST_F(ProgressAndEmptyState, ProgressDrawsTheDotAndTheFilledPart) {
    GlassProgress bar(0, QStringLiteral("Copying"), 6);
    ViewEnvironment::setAccent(&bar, Accent(AccentPair::fenro()));
    ViewEnvironment::setAppearance(&bar, Appearance::dark);
    bar.resize(200, 6);
    // At value 0 only the dot of 6 at the left is filled, so x = 100 shows bare track and x = 3 is
    // the middle of the dot.
    const QColor track = harness.grab(bar).pixelColor(100, 3);
    EXPECT_NE(harness.grab(bar).pixelColor(3, 3), track);
    // Without this the fill would spring towards 100 and the picture below would catch it on its
    // way.
    ViewEnvironment::setReduceMotionOverride(&bar, true);
    bar.setValue(0.5);
    const QImage half = harness.grab(bar);
    // Half of 200 is 100, so x = 90 lies inside the fill and x = 150 beyond it.
    EXPECT_NE(half.pixelColor(90, 3), track);
    EXPECT_EQ(half.pixelColor(150, 3), track);
}

TEST_F(ProgressAndEmptyState, ProgressSettlesWithASpringUnlessMotionIsReduced) {
    GlassProgress bar(0.2, QStringLiteral("Copying"), 6);
    bar.resize(200, 6);
    ViewEnvironment::setReduceMotionOverride(&bar, true);
    // With motion reduced the fill jumps to 0.8 of 200, which is 160. That also gives the spring
    // below a known start.
    bar.setValue(0.8);
    EXPECT_DOUBLE_EQ(bar.shownFillWidth(), 160);

    ViewEnvironment::setReduceMotionOverride(&bar, false);
    bar.setValue(0.2);
    // The drawn width has not moved yet, while the spoken value is already the new one: only the
    // picture is animated.
    EXPECT_DOUBLE_EQ(bar.shownFillWidth(), 160);
    EXPECT_EQ(progressAccessibleValue(&bar), QStringLiteral("0.2"));
    harness.advance(0.1);
    EXPECT_LT(bar.shownFillWidth(), 160);
    EXPECT_GT(bar.shownFillWidth(), 40);
    harness.advance(3);
    // A spring closes in on its target, so the end is checked with a small tolerance: 0.2 of 200
    // is 40.
    EXPECT_NEAR(bar.shownFillWidth(), 40, 0.01);
}

TEST_F(ProgressAndEmptyState, EmptyStateWithoutActionKeepsNoRoomForOne) {
    int runs = 0;
    EmptyState with("tray", QStringLiteral("No layouts"), QStringLiteral("Make one"), EmptyState::Action{QStringLiteral("New"), [&] { ++runs; }},
                    true);
    EmptyState without("tray", QStringLiteral("No layouts"), QStringLiteral("Make one"), std::nullopt, false);
    // heightForWidth() is negative for a widget whose height does not depend on its width; the
    // size hint is used then.
    with.resize(480, with.heightForWidth(480) > 0 ? with.heightForWidth(480) : with.sizeHint().height());
    without.resize(480, without.sizeHint().height());
    EXPECT_EQ(without.button(), nullptr);
    EXPECT_TRUE(without.findChildren<QAbstractButton*>().isEmpty());
    ASSERT_NE(with.button(), nullptr);
    EXPECT_TRUE(with.button()->prominent());
    EXPECT_FALSE(with.button()->large());
    with.button()->click();
    EXPECT_EQ(runs, 1);
    // The action adds a gap of 16 and the button's own height, and nothing else, so a panel
    // without one keeps no empty space.
    EXPECT_EQ(with.sizeHint().height() - without.sizeHint().height(), 16 + with.button()->sizeHint().height());

    EXPECT_DOUBLE_EQ(without.artRect().height(), EmptyState::artHeight);
    harness.grab(without);
    // The title sits 8 below the art. Widget positions are whole pixels, hence the cast.
    EXPECT_EQ(without.titleText()->y(), int(EmptyState::padding + EmptyState::artHeight + 8));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(without.titleText())->role(), QAccessible::Heading);
    EXPECT_EQ(without.title(), QStringLiteral("No layouts"));
}

TEST_F(ProgressAndEmptyState, EmptyStateWrapsALongLineWithin340) {
    const QString longLine = QStringLiteral(
        "Layouts you save from the settings window appear here, each with its own shortcut and a picture of where its "
        "windows go on the screen.");
    EmptyState state("rectangle.split.3x1", QStringLiteral("No layouts yet"), longLine, EmptyState::Action{QStringLiteral("New"), {}}, false);
    ViewEnvironment::setAccent(&state, Accent(AccentPair::fenro()));
    state.resize(600, 400);
    harness.grab(state);
    InkText* line = state.lineText();
    // The panel is 600 wide, yet the line stops at 340 and has to wrap.
    EXPECT_LE(line->width(), 340);
    EXPECT_GT(line->linesAt(line->width()).size(), 1);
    // A tolerance of 1 allows for the half pixel lost when an odd width is centred in an even one.
    EXPECT_NEAR(line->x() + line->width() / 2.0, state.width() / 2.0, 1);
    // QRect::bottom() is the last row inside the rectangle, one less than y plus height.
    EXPECT_GE(state.button()->y(), line->geometry().bottom() + 16);
    EXPECT_NEAR(state.button()->x() + state.button()->width() / 2.0, state.width() / 2.0, 1);
    state.setLine(QStringLiteral("Short"));
    EXPECT_EQ(state.line(), QStringLiteral("Short"));
    // The description follows the line, so a screen reader does not go on reading the old text.
    EXPECT_EQ(state.accessibleDescription(), QStringLiteral("Short"));
}

} // namespace
} // namespace wendrix
