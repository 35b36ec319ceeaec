/*
 * Checks the controls of the settings cards by driving them as a user would and reading what they
 * write. Most of them edit a local variable through a wendrix::Binding: a commit, a slider step or
 * a switch flip goes through the binding into the variable, which the test then compares. A points
 * field shows a change made from outside once refresh() is called. Choice rows and size chips work
 * differently: a click only runs a callback, and setOn() is what changes their state. The last
 * tests lay out cards and columns and compare their geometry.
 */
#include "views/ViewFixture.h"
#include "fenro/app/settings/cards/CardColumn.h"
#include "fenro/app/settings/cards/ChoiceRow.h"
#include "fenro/app/settings/cards/Columns.h"
#include "fenro/app/settings/dragging/EdgeGaps.h"
#include "fenro/app/settings/cards/PercentRow.h"
#include "fenro/app/controls/PointsField.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/app/controls/SizeChip.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/settings/cards/ValueRow.h"
#include "wendrix/views/controls/GlassSlider.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace fenro {
namespace {

using Controls = testing::ViewFixture;

// A shown window holding one points field that can take keyboard focus.
struct FieldWindow {
    // What the field edits through its binding. It is declared before `window`, so it is destroyed
    // after it and outlives the field, which is a child of that window.
    std::int64_t value;
    QWidget window;
    PointsField* field;
    // A second place for the focus, so that leaving the field is a real move of focus to another
    // widget.
    QLineEdit* other;

    explicit FieldWindow(std::int64_t start) : value(start) {
        auto* column = new QVBoxLayout(&window);
        // The range 0 to 200 is what typed values are clamped to: 250 becomes 200 and -3 becomes
        // 0.
        field = new PointsField(QStringLiteral("Top"), wendrix::Binding<std::int64_t>::over(value), {0, 200}, &window);
        other = new QLineEdit(&window);
        column->addWidget(field);
        column->addWidget(other);
        // The window must be shown and active before focusField() runs, since setFocus() in an
        // inactive window does not give a widget the focus at once.
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // An ASSERT returns only from the function it stands in. Callers therefore wrap this call in
    // ASSERT_NO_FATAL_FAILURE, so that a test stops when the field did not get the focus.
    void focusField() {
        field->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(field->hasFocus());
    }
    void leaveField() { other->setFocus(Qt::OtherFocusReason); }
    // Sent straight to the field and handled before sendEvent returns, so the committed value can
    // be checked on the next line.
    void pressReturn() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &press);
    }
};

TEST_F(Controls, APointsFieldCommitsOnReturnAndOnLeavingAndSnapsBackWhenUnreadable) {
    FieldWindow w(12);
    EXPECT_EQ(w.field->text(), "12") << "shows the value as it comes on screen";
    EXPECT_EQ(w.field->placeholderText(), "Top");
    EXPECT_EQ(w.field->size(), QSize(62, 24));

    ASSERT_NO_FATAL_FAILURE(w.focusField());
    // setText alone leaves the value as it is; Return commits it. The text is rewritten too, so
    // the field shows the clamped 200 and not the 250 that was typed.
    w.field->setText("250");
    w.pressReturn();
    EXPECT_EQ(w.value, 200);
    EXPECT_EQ(w.field->text(), "200");

    w.field->setText("");
    w.leaveField();
    EXPECT_EQ(w.value, 200);
    EXPECT_EQ(w.field->text(), "200") << "an emptied field brings back the last good value";

    ASSERT_NO_FATAL_FAILURE(w.focusField());
    w.field->setText("-3");
    w.leaveField();
    EXPECT_EQ(w.value, 0);
}

TEST_F(Controls, WhileFocusedTypingSurvivesOutsideChangesAndDecidesTheValueOnLeaving) {
    FieldWindow w(10);
    ASSERT_NO_FATAL_FAILURE(w.focusField());
    w.field->setText("57");
    // The variable changes behind the field's back. refresh() must not overwrite the unfinished
    // "57", and on leaving the typed 57 wins over the outside 99.
    w.value = 99;
    w.field->refresh();
    EXPECT_EQ(w.field->text(), "57");
    w.leaveField();
    EXPECT_EQ(w.value, 57);
    // Not focused: outside changes show at once.
    w.value = 120;
    w.field->refresh();
    EXPECT_EQ(w.field->text(), "120");
    EXPECT_FALSE(w.field->ringShown());
}

TEST_F(Controls, AFieldGoingAwayCommitsWhatWasTyped) {
    FieldWindow w(10);
    ASSERT_NO_FATAL_FAILURE(w.focusField());
    w.field->setText("33");
    // Hiding stands for a page being closed in the middle of typing. The commit has to happen
    // during hide() itself, as the value is checked right after it with no event loop turn
    // between.
    w.field->hide();
    EXPECT_EQ(w.value, 33);
}

TEST_F(Controls, EdgeGapsWriteEachSideAndThePictureFollows) {
    std::int64_t top = 0, left = 0, bottom = 0, right = 0;
    // Takes the variable by reference: the binding has to refer to the test's own variable, not to
    // a copy that ends with the lambda.
    auto over = [](std::int64_t& v) { return wendrix::Binding<std::int64_t>::over(v); };
    EdgeGaps gaps(over(top), over(left), over(bottom), over(right), {0, 200});
    stage(&gaps);
    EXPECT_EQ(gaps.topField()->placeholderText(), "Top");
    EXPECT_EQ(gaps.leftField()->placeholderText(), "Left");
    EXPECT_EQ(gaps.bottomField()->placeholderText(), "Bottom");
    EXPECT_EQ(gaps.rightField()->placeholderText(), "Right");
    EXPECT_EQ(gaps.picture()->size(), QSize(104, 58));
    gaps.adjustSize();
    const QImage before = wendrix::ViewHarness::grab(*gaps.picture());
    gaps.leftField()->setText("60");
    // The field never had the focus here, so commit() is called directly in place of Return or
    // leaving.
    gaps.leftField()->commit();
    EXPECT_EQ(left, 60);
    // An untouched side keeps its 0, which would show a binding wired to the wrong field.
    EXPECT_EQ(top, 0);
    const QImage after = wendrix::ViewHarness::grab(*gaps.picture());
    // The inner window's left edge moved in from 4 to 18 points: a pixel between is no longer in it.
    EXPECT_NE(before.pixelColor(10, 29), after.pixelColor(10, 29));
    // A pixel at x = 60 lies inside the inner window before and after, so only the edge moved and
    // the fill stayed the same.
    EXPECT_EQ(before.pixelColor(60, 29), after.pixelColor(60, 29));
}

TEST_F(Controls, AValueRowShowsTheCallersTextAndItsSliderWritesWholeSteps) {
    std::int64_t value = 40;
    PercentRow row(QStringLiteral("Almost full"), std::nullopt, wendrix::Binding<std::int64_t>::over(value), {10, 50}, 5);
    EXPECT_EQ(row.valueText(), "40%");
    EXPECT_EQ(row.slider()->valueText(), "40%");
    // One increment moves by the row's step of 5, from 40 to 45. The binding's variable and the
    // row's own text both follow without a refresh().
    row.slider()->accessibleIncrement();
    EXPECT_EQ(value, 45);
    EXPECT_EQ(row.valueText(), "45%");
    EXPECT_EQ(row.slider()->accessibleName(), "Almost full");

    std::int64_t step = 48;
    // The row formats nothing itself: the function passed in turns 48 into "48 pt", as a percent
    // row shows 40 as "40%".
    ValueRow detailOnly(std::nullopt, QStringLiteral("How far"), [](std::int64_t v) { return QStringLiteral("%1 pt").arg(v); },
                        wendrix::Binding<std::int64_t>::over(step), {8, 200}, 1);
    EXPECT_EQ(detailOnly.valueText(), "48 pt");
    EXPECT_EQ(detailOnly.slider()->accessibleName(), "How far") << "named by the detail without a title";
}

TEST_F(Controls, AChoiceShowsItsDetailOnlyWhileOnAndTheOwnerMovesIt) {
    int chosen = -1;
    ChoiceRow first(QStringLiteral("Does nothing"), QStringLiteral("Stays."), true, [&chosen] { chosen = 0; });
    ChoiceRow second(QStringLiteral("Cycles"), QStringLiteral("Half, two thirds."), false, [&chosen] { chosen = 1; });
    // isHidden() is used because the rows are never shown: isVisible() would be false for both
    // details, whatever the rows had set.
    EXPECT_FALSE(first.rowTitle()->detailText()->isHidden());
    EXPECT_TRUE(second.rowTitle()->detailText()->isHidden());
    EXPECT_TRUE(first.isChecked());
    EXPECT_FALSE(second.isChecked());

    second.click();
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(second.isChecked()) << "the owner decides";
    // Neither row knows of the other, so the owner has to turn the old choice off as well as the
    // new one on.
    first.setOn(false);
    second.setOn(true);
    EXPECT_TRUE(first.rowTitle()->detailText()->isHidden());
    EXPECT_FALSE(second.rowTitle()->detailText()->isHidden());
    EXPECT_TRUE(second.isChecked());
}

TEST_F(Controls, AChosenRowStandsOnTheHighlight) {
    ChoiceRow on(QStringLiteral("On"), std::nullopt, true, [] {});
    ChoiceRow off(QStringLiteral("Off"), std::nullopt, false, [] {});
    for (ChoiceRow* row : {&on, &off}) {
        stage(row);
        // Both rows get the same width, so one point can be compared in both images.
        row->resize(200, row->sizeHint().height());
    }
    const QImage lit = wendrix::ViewHarness::grab(on);
    const QImage plain = wendrix::ViewHarness::grab(off);
    const QPoint inside(190, lit.height() / 2);
    // Far from the mark and the title only the highlight is drawn: there when on, not when off.
    EXPECT_NE(lit.pixelColor(inside), plain.pixelColor(inside));
    // Two distant points of the row that is off have the same colour, so the difference above
    // comes from the highlight and not from something else drawn at x = 190.
    EXPECT_EQ(plain.pixelColor(inside), plain.pixelColor(QPoint(150, plain.height() / 2)));
}

TEST_F(Controls, ASizeChipAnswersOnlyOnItsCapsule) {
    int clicks = 0;
    SizeChip chip(QStringLiteral("½"), false, [&clicks] { ++clicks; });
    EXPECT_EQ(chip.size(), QSize(44, 26));
    // Events sent this way skip Qt's search for the widget under the pointer, so it is the chip
    // itself that has to turn down a point outside its shape.
    auto click = [&chip](QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, chip.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, chip.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&chip, &press);
        QCoreApplication::sendEvent(&chip, &release);
    };
    click(QPoint(22, 13));
    EXPECT_EQ(clicks, 1);
    // At 44 × 26 the capsule's ends are half circles of radius 13. The corner is about 18 away
    // from the centre of the left one at (13, 13), so it falls outside although it is within the
    // widget's rectangle.
    click(QPoint(0, 0));
    EXPECT_EQ(clicks, 1) << "the corner lies outside the capsule";
    // One click has been counted by now, yet the chip is still off: as with a choice row, only
    // setOn() changes it.
    EXPECT_FALSE(chip.isChecked());
    chip.setOn(true);
    EXPECT_TRUE(chip.isChecked());
}

TEST_F(Controls, ASwitchRowFlipsFromAnywhereOnTheRow) {
    bool on = false;
    SwitchRow row(QStringLiteral("Explain refusals"), std::nullopt, wendrix::Binding<bool>::over(on));
    row.resize(300, row.sizeHint().height());
    EXPECT_EQ(row.glowSwitch()->accessibleName(), "Explain refusals");
    EXPECT_EQ(row.glowSwitch()->accessibleDescription(), "");
    const QPoint onTitle(5, 5);
    // The release alone is enough to flip the row; no press is sent before it.
    QMouseEvent release(QEvent::MouseButtonRelease, onTitle, row.mapToGlobal(onTitle), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&row, &release);
    EXPECT_TRUE(on);
    // Clicking the switch turns the value back off, so the switch had taken on the state set
    // through the row and both work on the same variable.
    row.glowSwitch()->click();
    EXPECT_FALSE(on);
}

TEST_F(Controls, ACardColumnGivesOneChildTheWholeHeightAndColumnsEndTogether) {
    QWidget host;
    auto* column = new CardColumn(&host);
    auto* only = new QWidget;
    only->setMinimumHeight(40);
    column->addWidget(only);
    host.resize(300, 400);
    wendrix::ViewHarness::grab(host);
    // The child asks for a height of only 40 but fills the full 300 × 400, so the column adds no
    // margins and leaves no space under a single child.
    EXPECT_EQ(only->geometry(), QRect(0, 0, 300, 400));

    auto card = [](int rows) {
        auto* content = new QWidget;
        auto* box = new QVBoxLayout(content);
        for (int i = 0; i < rows; ++i) box->addWidget(new RowTitle(QStringLiteral("Row"), QStringLiteral("Detail")));
        return new SettingsCard(QStringLiteral("Card"), content);
    };
    SettingsCard* shortLast = card(1);
    SettingsCard* tall = card(6);
    // The left column holds two cards of one row each against six rows on the right, so its last
    // card has to stretch for both to end on one line.
    Columns columns({card(1), shortLast}, {tall});
    columns.resize(600, columns.heightForWidth(600));
    wendrix::ViewHarness::grab(columns);
    EXPECT_EQ(shortLast->mapTo(&columns, QPoint(0, shortLast->height())).y(), tall->mapTo(&columns, QPoint(0, tall->height())).y());
    EXPECT_EQ(columns.leftColumn()->width(), columns.rightColumn()->width());
    // QRect::right() is the last pixel inside, x + width - 1, hence the extra 1. A left column 100
    // wide at x = 0 has right() = 99, and with a right column at 100 + spacing the difference
    // comes out as exactly the spacing.
    EXPECT_EQ(columns.rightColumn()->x() - columns.leftColumn()->geometry().right() - 1, Columns::spacing);
}

TEST_F(Controls, ColumnsNarrowerThanTheirHintTakeTheHeightTheirWrappedTextNeeds) {
    // Long details wrap onto more lines at a width below the row's own hint; the page's layout
    // must give the row that taller height, not the height of its hint.
    QWidget page;
    auto* stack = new QVBoxLayout(&page);
    const QString detail = QStringLiteral("A detail long enough to wrap onto several lines once the column is narrow.");
    auto* left = new SettingsCard(QStringLiteral("Left"), new RowTitle(QStringLiteral("Row"), detail));
    // The right card's detail is twice as long, so that card is the taller one and sets the height
    // of the row.
    auto* right = new SettingsCard(QStringLiteral("Right"), new RowTitle(QStringLiteral("Row"), detail + QStringLiteral(" ") + detail));
    auto* columns = new Columns({left}, {right});
    stack->addWidget(columns);
    // The stretch takes what is left of the page's 900, so the columns get just the height they
    // need and the comparison below is exact.
    stack->addStretch(1);
    page.resize(360, 900);
    wendrix::ViewHarness::grab(page);
    EXPECT_GT(columns->heightForWidth(columns->width()), columns->sizeHint().height()) << "the case needs text that wraps more";
    EXPECT_EQ(columns->height(), columns->heightForWidth(columns->width()));
    EXPECT_EQ(right->height(), columns->height());
}

TEST_F(Controls, ASettingsCardPadsItsContentUnderItsTitle) {
    auto* content = new RowTitle(QStringLiteral("Title"), QStringLiteral("Detail"));
    SettingsCard card(QStringLiteral("Windows"), content);
    card.resize(300, 200);
    wendrix::ViewHarness::grab(card);
    EXPECT_EQ(content->x(), 16);
    // Only a lower bound, since the height of the title line above depends on the font. The sides
    // are exact: 16 on each leaves 300 - 32 = 268 for the content.
    EXPECT_GT(content->y(), 16 + 12);
    EXPECT_EQ(content->width(), 300 - 32);
    EXPECT_EQ(content->titleText()->text(), "Title");
}

} // namespace
} // namespace fenro
