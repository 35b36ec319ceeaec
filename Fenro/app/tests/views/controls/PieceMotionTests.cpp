// The panel pieces and settings controls on screen: what moves with the kit's spring or rolls,
// what assistive technologies read of them and what they leave out, and the application mark's
// shadow outside its square.

#include "views/ViewFixture.h"

#include "fenro/app/glyphs/AppGlyph.h"
#include "fenro/app/settings/cards/ChoiceRow.h"
#include "fenro/app/settings/dragging/EdgeGaps.h"
#include "fenro/app/panel/GridPicker.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/settings/cards/ValueRow.h"
#include "wendrix/views/controls/GlassSlider.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/motion/RollingNumber.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace fenro {
namespace {

// Adds the moving counterpart of `stage`: after `live`, a change takes time and the test moves it
// on with `harness.advance`, while a view given to `stage` is expected to reach its end state at
// once.
struct OnScreen : testing::ViewFixture {
    // `view` shown as it is on screen, animations and all.
    static void live(QWidget* view, bool reduce = false) {
        wendrix::ViewEnvironment::setAccent(view, wendrix::Accent(wendrix::AccentPair::fenro()));
        // This is the setting that lets the animations run; with true, as in `stage`, the
        // in-between values looked for below would not appear.
        wendrix::ViewEnvironment::setOffscreen(view, false);
        wendrix::ViewEnvironment::setReduceMotionOverride(view, reduce);
        view->show();
    }
    // True only well away from both ends, so a value that has not started (0) or has jumped to its
    // end (1) fails.
    static bool between(double v) { return v > 0.02 && v < 0.98; }
};

TEST_F(OnScreen, AGridCellLightsAndAFamilyComesInWithTheSpring) {
    // Both rounds have the same expectations: with reduced motion the values still pass through
    // in-between amounts and do not jump.
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced motion" : "full motion");
        std::optional<Command> hovered;
        // The picker writes the hovered command through this binding, so `hovered` is declared
        // first and outlives it.
        GridPicker picker(wendrix::Binding<std::optional<Command>>::over(hovered), {});
        live(&picker, reduce);
        EXPECT_EQ(picker.cellLit(0), 0);
        EXPECT_EQ(picker.cellShown(0), 1) << "the first family is there from the start";

        testing::enter(picker.cells()[0]);
        // The binding is written as the pointer enters, before any time has passed; only the
        // lighting is animated.
        EXPECT_EQ(hovered, Command::sixth1);
        // A short step catches the motion under way, and the 1.5 that follows is long enough for
        // it to settle on exactly 1.
        harness.advance(0.05);
        EXPECT_TRUE(between(picker.cellLit(0))) << picker.cellLit(0);
        harness.advance(1.5);
        EXPECT_EQ(picker.cellLit(0), 1);
        testing::leave(picker.cells()[0]);
        harness.advance(1.5);
        EXPECT_EQ(picker.cellLit(0), 0);

        picker.familyButtons()[1]->click();
        EXPECT_EQ(picker.familyTitle(), "Ninths") << "the heading changes at once";
        harness.advance(0.05);
        // The new family rises while the old one falls, so both are in between at the same moment,
        // and the first cell comes in afresh with the new family.
        EXPECT_TRUE(between(picker.familyChosen(1))) << picker.familyChosen(1);
        EXPECT_TRUE(between(picker.familyChosen(0))) << picker.familyChosen(0);
        EXPECT_TRUE(between(picker.cellShown(0))) << picker.cellShown(0);
        harness.advance(1.5);
        EXPECT_EQ(picker.familyChosen(1), 1);
        EXPECT_EQ(picker.familyChosen(0), 0);
        EXPECT_EQ(picker.cellShown(8), 1);
    }
}

// There is no `advance` here on purpose: each value must already be at its end when the call that
// changed it returns.
TEST_F(OnScreen, OffScreenTheGridChangesAtOnce) {
    std::optional<Command> hovered;
    GridPicker picker(wendrix::Binding<std::optional<Command>>::over(hovered), {});
    stage(&picker);
    testing::enter(picker.cells()[2]);
    EXPECT_EQ(picker.cellLit(2), 1);
    picker.choose(3);
    EXPECT_EQ(picker.familyChosen(3), 1);
    EXPECT_EQ(picker.cellShown(0), 1);
}

// One increment takes the value from 12 to 13, and the binding and the label's text have the new
// value at once. Only the drawing lags behind, so `text` cannot tell whether the roll is over;
// `rolling` and `progress` can.
TEST_F(OnScreen, AValueRollsToItsNewText) {
    std::int64_t value = 12;
    ValueRow row(QStringLiteral("Gap"), std::nullopt, [](std::int64_t v) { return QStringLiteral("%1 pt").arg(v); },
                 wendrix::Binding<std::int64_t>::over(value), {0, 200}, 1);
    live(&row);
    EXPECT_EQ(row.valueLabel()->text(), "12 pt");
    row.slider()->accessibleIncrement();
    EXPECT_EQ(value, 13);
    EXPECT_EQ(row.valueLabel()->text(), "13 pt");
    EXPECT_TRUE(row.valueLabel()->rolling());
    harness.advance(2);
    EXPECT_FALSE(row.valueLabel()->rolling());
    EXPECT_EQ(row.valueLabel()->progress(), 1);

    // Off screen the text changes at once.
    wendrix::ViewEnvironment::setOffscreen(&row, true);
    // The same row goes on from 13 to 14, now without a roll, so the setting is followed even when
    // it changes after the row was first shown.
    row.slider()->accessibleIncrement();
    EXPECT_FALSE(row.valueLabel()->rolling());
    EXPECT_EQ(row.valueLabel()->text(), "14 pt");
}

// What assistive technologies see of a widget.
QAccessibleInterface* seen(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

TEST_F(OnScreen, PicturesAreLeftOutOfWhatAssistiveTechnologiesRead) {
    // The gap fields write their values back when the holder hides them at its end: the values
    // outlive it.
    std::int64_t top = 4, left = 4, bottom = 4, right = 4;
    QWidget holder;
    // The layout is installed on `holder`, so adding a widget to it makes `holder` the parent,
    // which deletes the widgets made with `new` here.
    auto* box = new QVBoxLayout(&holder);
    auto* glyph = new LayoutGlyph(Command::leftHalf, true);
    auto* mark = new AppGlyph(26);
    using V = wendrix::Binding<std::int64_t>;
    auto* gaps = new EdgeGaps(V::over(top), V::over(left), V::over(bottom), V::over(right), {0, 200});
    for (QWidget* w : std::initializer_list<QWidget*>{glyph, mark, gaps}) box->addWidget(w);
    stage(&holder);
    holder.show();
    // The picture is a part inside `gaps`, found by its object name. It has to be left out while
    // the fields around it are still read, which the last check confirms.
    QWidget* picture = gaps->findChild<QWidget*>(QStringLiteral("edgeGaps.picture"));
    ASSERT_NE(picture, nullptr);
    for (QWidget* w : {static_cast<QWidget*>(glyph), static_cast<QWidget*>(mark), picture}) {
        SCOPED_TRACE(w->objectName().toStdString());
        QAccessibleInterface* a = seen(w);
        ASSERT_NE(a, nullptr);
        // All three count: the element is marked invisible, has no name to read and leads to no
        // children.
        EXPECT_TRUE(a->state().invisible);
        EXPECT_TRUE(a->text(QAccessible::Name).isEmpty());
        EXPECT_EQ(a->childCount(), 0);
    }
    EXPECT_FALSE(seen(gaps)->state().invisible) << "the gap fields stay";
}

// The interface is fetched once and read again after `setOn`, so the description and the selected
// state have to come from the row as it is now.
TEST_F(OnScreen, AChoiceIsOneElementWithItsDetailAndItsState) {
    ChoiceRow row(QStringLiteral("Tile"), QStringLiteral("Side by side."), false, {});
    stage(&row);
    QAccessibleInterface* a = seen(&row);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), "Tile");
    EXPECT_TRUE(a->text(QAccessible::Description).isEmpty()) << "no detail while off";
    EXPECT_FALSE(a->state().selected);
    // The row already gives "Tile" as its own name, so the inner title is hidden from assistive
    // technologies.
    EXPECT_TRUE(wendrix::KitAccessible::hidden(row.rowTitle())) << "the title is not read a second time";
    EXPECT_TRUE(seen(row.rowTitle())->state().invisible);

    row.setOn(true);
    EXPECT_EQ(a->text(QAccessible::Description), "Side by side.");
    EXPECT_TRUE(a->state().selected);
}

TEST_F(OnScreen, TheMarksShadowFallsOutsideItsSquare) {
    // This local name hides the fixture's `stage`, which is why the call below is fully qualified.
    QWidget stage;
    stage.setFixedSize(80, 80);
    // The white background has to be painted for real, since the checks below tell the shadow by
    // how far a pixel is from white.
    stage.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    stage.setPalette(palette);
    auto* mark = new AppGlyph(40, &stage);
    // The square covers x from 20 to 59 and y from 14 to 53. The pixel read below, at x 40 and y
    // 57, is therefore under its middle and outside it.
    mark->move(20, 14);
    testing::ViewFixture::stage(&stage);
    EXPECT_EQ(mark->size(), QSize(40, 40)) << "the square alone takes room";
    const QImage shot = stage.grab().toImage();
    // Just under the square, where only the shadow reaches: tinted by the accent, not white.
    const QColor under = shot.pixelColor(40, 14 + 40 + 3);
    EXPECT_LT(under.blue(), 250) << under.name().toStdString();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::white)) << "far away, nothing";
}

} // namespace
} // namespace fenro
