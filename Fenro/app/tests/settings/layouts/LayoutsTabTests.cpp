/*
 * Drives the layouts settings page through its controls and checks what reaches the model's stored
 * layout options. A test makes the model, sometimes writes options first, builds the page over it,
 * finds controls by object name, then clicks or steps them and reads both the options and the
 * page's texts back. The page and the test share the model and one undo note, so a change made on
 * either side has to show on the other. The model has to exist before the page is built, and the
 * page before a control is looked up.
 */
#include "fenro/app/settings/layouts/LayoutsTab.h"

#include "fenro/app/settings/cards/ChoiceRow.h"
#include "fenro/app/settings/layouts/DisplayMap.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/cards/PercentRow.h"
#include "fenro/app/controls/PointsField.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/controls/SizeChip.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/settings/cards/ValueRow.h"

#include "ModelFixture.h"
#include "PageLookup.h"
#include "TestApp.h"
#include "wendrix/views/controls/ChipRow.h"
#include "wendrix/views/controls/GlassSlider.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fenro {
namespace {

using F = Fraction;

class LayoutsTabTest : public test::ModelFixture {
protected:
    LayoutsTabTest() { testing::testApp(); }

    // Makes the model only if the test has not, so a test can call make() first and store options
    // for the page to start from. Another call replaces the page, and widget pointers taken from
    // the earlier one dangle after it.
    LayoutsTab& tab(std::optional<DisplayMap::Named> arrangement = std::nullopt) {
        if (!model) make();
        tab_ = std::make_unique<LayoutsTab>(*model, std::move(arrangement), wendrix::Binding<std::optional<UndoNote>>::over(note));
        return *tab_;
    }
    // Searches the current page by object name, so tab() has to run first: tab_ is null until
    // then.
    template <typename W>
    W* find(const QString& name) {
        return testing::named<W>(*tab_, name);
    }
    // isVisibleTo asks whether the widget would show if the page did. These tests do not show the
    // page, so plain isVisible would be false for its widgets.
    bool shown(const QString& name) { return find<QWidget>(name)->isVisibleTo(tab_.get()); }
    const Options& options() { return model->settings().layout; }
    // Clicks the real switch instead of writing the option, so the row's own wiring to the model
    // is what gets tested.
    void flip(const QString& row) { find<SwitchRow>(row)->glowSwitch()->click(); }
    QString detailOf(const QString& row) { return find<SwitchRow>(row)->rowTitle()->detailText()->text(); }

    // The page goes while the model and the note it is bound to still exist.
    ~LayoutsTabTest() override { tab_.reset(); }

    std::optional<UndoNote> note;
    std::unique_ptr<LayoutsTab> tab_;
};

TEST_F(LayoutsTabTest, SizeChipsShowOnlyForModesThatStepThroughSizes) {
    tab();
    for (const PressAgain mode : allCases<PressAgain>()) {
        // Row names are built from the mode's raw value, so the two have to change together.
        // fromUtf8 is given a bare pointer and reads up to a null, so raw values must be
        // null-terminated.
        auto* choice = find<ChoiceRow>(QStringLiteral("again.") + QString::fromUtf8(rawValue(mode).data()));
        choice->click();
        EXPECT_EQ(options().pressAgain, mode);
        EXPECT_TRUE(choice->isOn());
        EXPECT_EQ(shown(QStringLiteral("again.sizes")), usesCycleSizes(mode)) << rawValue(mode);
    }
    // The loop ends with the last listed mode chosen, so this check needs "nothing" to stand
    // earlier in the list.
    EXPECT_FALSE(find<ChoiceRow>(QStringLiteral("again.nothing"))->isOn()) << "one mode lit at a time";
}

TEST_F(LayoutsTabTest, SizeChipsEditTheCycleKeepingTwoSizes) {
    struct Case {
        std::vector<F> before;
        QString chip;
        std::vector<F> after;
    };
    // With two sizes left, a click on a lit chip changes nothing. With three, it removes that size
    // and keeps the order of the others, here two thirds before third. Adding a size puts the list
    // in ascending order: quarter joins {twoThirds, half} and gives quarter, half, twoThirds.
    const std::vector<Case> cases{
        {{F::half, F::third}, QStringLiteral("half"), {F::half, F::third}},
        {{F::half, F::twoThirds, F::third}, QStringLiteral("half"), {F::twoThirds, F::third}},
        {{F::twoThirds, F::half}, QStringLiteral("quarter"), {F::quarter, F::half, F::twoThirds}},
    };
    make();
    model->edits().optionBinding(&Options::pressAgain).set(PressAgain::cycleSizes);
    for (const Case& c : cases) {
        model->edits().optionBinding(&Options::cycleSizes).set(c.before);
        tab();
        auto* chip = find<SizeChip>(QStringLiteral("again.size.") + c.chip);
        chip->click();
        EXPECT_EQ(options().cycleSizes, c.after) << c.chip.toStdString();
        // Goes through each size, so a chip that lights or goes out by mistake is caught as well
        // as the clicked one.
        for (const F f : allCases<F>()) {
            const bool listed = std::find(c.after.begin(), c.after.end(), f) != c.after.end();
            EXPECT_EQ(find<SizeChip>(QStringLiteral("again.size.") + QString::fromUtf8(rawValue(f).data()))->isOn(), listed);
        }
    }
}

// No display here has a notch and no stage strip takes room: neither the notch gap nor the stage
// card is offered, and their stored settings stay as they were.
TEST_F(LayoutsTabTest, TheNotchGapAndTheStageCardAreNotOfferedAndTheirSettingsStay) {
    make();
    model->edits().setNotchTop(30);
    model->edits().optionBinding(&Options::stageWidth).set(220);
    auto& page = tab();
    // findChild gives null for a name that is not there, which is the wanted result here.
    for (const char* name : {"layouts.notchTop", "layouts.notchTopField", "layouts.notchTopRow", "layouts.stageCard", "layouts.stage",
                             "layouts.stageWidth"})
        EXPECT_EQ(page.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(options().notchTop, 30);
    EXPECT_EQ(options().stageWidth, 220);
    // Nothing above writes this one: it has to keep the value it started with.
    EXPECT_TRUE(options().stageRoom);
}

TEST_F(LayoutsTabTest, ResetKeepsTheSideAppAndItsUndoKeepsOneChosenSince) {
    make();
    model->edits().optionBinding(&Options::sideApp).set(SideApp{"org.example.notes", "Notes", true, 400, false, true});
    auto& page = tab();
    EXPECT_FALSE(page.resetButton()->isEnabled()) << "nothing but the side app differs";
    model->edits().optionBinding(&Options::gap).set(8);
    EXPECT_TRUE(page.resetButton()->isEnabled());

    page.resetButton()->click();
    EXPECT_EQ(options().gap, 0);
    EXPECT_EQ(options().sideApp->appId, "org.example.notes");
    EXPECT_FALSE(page.resetButton()->isEnabled());
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(note->text, "Layouts are back to how they started.");

    // A side application chosen between the reset and its undo survives the undo.
    const SideApp chosen{"org.example.mail", "Mail", false, 30, true, true};
    model->edits().optionBinding(&Options::sideApp).set(chosen);
    // Only part of the options may be put back: the gap returns to 8, but restoring the whole
    // earlier set would bring back org.example.notes.
    note->undo();
    EXPECT_EQ(options().gap, 8);
    EXPECT_EQ(options().sideApp, chosen);
    EXPECT_TRUE(page.resetButton()->isEnabled());
}

TEST_F(LayoutsTabTest, ScreensOfOneSizeShareWhereHalvesMeet) {
    // Both screens measure 1440 by 900, while their second rectangles differ in height, 875 and
    // 900. The split is therefore shared by full size, the key that split(1440, 900) asks for.
    desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"},
                        platform::Screen{{1440, 0, 1440, 900}, {1440, 0, 1440, 900}, 0, "side", "Side"}});
    tab();
    auto across = tab_->findChildren<PercentRow*>(QStringLiteral("split.across"));
    auto down = tab_->findChildren<PercentRow*>(QStringLiteral("split.down"));
    ASSERT_EQ(across.size(), 2);
    ASSERT_EQ(down.size(), 2);
    // One step is 5 points: across goes from 50 to 55 here, and down from 50 to 45 below.
    QMetaObject::invokeMethod(across[0]->slider(), "accessibleIncrement");
    EXPECT_EQ(options().split(1440, 900), (Options::Split{55, 50}));
    EXPECT_EQ(across[1]->valueText(), QStringLiteral("55%")) << "the other screen of that size moves too";
    QMetaObject::invokeMethod(down[1]->slider(), "accessibleDecrement");
    EXPECT_EQ(down[0]->valueText(), QStringLiteral("45%"));

    // Each share is stepped back from the other screen's row, 55 to 50 and 45 to 50, so either row
    // must edit the same entry.
    QMetaObject::invokeMethod(across[1]->slider(), "accessibleDecrement");
    QMetaObject::invokeMethod(down[0]->slider(), "accessibleIncrement");
    EXPECT_TRUE(options().splits.empty()) << "both shares at 50 leave no entry";
}

TEST_F(LayoutsTabTest, DetailsAndRowsFollowTheirSwitchesAtOnce) {
    tab();
    const QString centres = QStringLiteral("layouts.moveCentres");
    EXPECT_EQ(detailOf(centres), QStringLiteral("Move left puts the window halfway down the left edge."));
    flip(centres);
    EXPECT_FALSE(options().moveCentres);
    EXPECT_EQ(detailOf(centres), QStringLiteral("Move left keeps the window at its height on the screen."));

    EXPECT_FALSE(note.has_value()) << "only the reset writes the undo line";
}

TEST_F(LayoutsTabTest, TheMapDrawsAnArrangementAndRenumbersWithTheOrder) {
    const DisplayMap::Named arrangement{{"Left", Display{{-1920, 200, 1920, 1080}, {-1920, 200, 1920, 1080}, false}},
                                        {"Main", Display{{0, 0, 1440, 900}, {0, 25, 1440, 875}, false}},
                                        {"Top", Display{{200, -1080, 1920, 1080}, {200, -1080, 1920, 1080}, false}}};
    tab(arrangement);
    auto* map = find<DisplayMap>(QStringLiteral("displayMap"));
    ASSERT_EQ(map->displays().size(), 3u);
    EXPECT_EQ(map->displays()[0].first, "Left");
    EXPECT_EQ(tab_->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^split\\.screen"))).size(), 1)
        << "the halves card lists the live screen";

    map->resize(300, DisplayMap::mapHeight);
    const auto numbers = [&] {
        std::vector<std::int64_t> out;
        for (const auto& tile : map->tiles()) out.push_back(tile.number);
        return out;
    };
    // Numbers are listed in the order Left, Main, Top. Top, at y -1080, forms the first row and
    // gets 1. Left and Main overlap in height and count as one row, though Left starts 200 lower,
    // so Left is 2 and Main 3.
    EXPECT_EQ(numbers(), (std::vector<std::int64_t>{2, 3, 1})) << "row by row: the top row first";
    auto* detail = find<wendrix::InkText>(QStringLiteral("displays.order.detail"));
    const QString rows = detail->text();
    find<wendrix::ChipRow>(QStringLiteral("displays.order"))->chip(1)->click();
    EXPECT_EQ(options().displayOrder, DisplayOrder::byX);
    // Only left edges count now: -1920, 0 and 200 give 1, 2 and 3, which puts Top last.
    EXPECT_EQ(numbers(), (std::vector<std::int64_t>{1, 2, 3})) << "left to right";
    EXPECT_NE(detail->text(), rows);
    EXPECT_TRUE(detail->text().startsWith(QStringLiteral("By left edge only")));
}

// The desktops of an X11 session span every monitor: the switch is always there to turn.
TEST_F(LayoutsTabTest, AllDisplaysAsOneShowsAndTurnsTheStoredValue) {
    make();
    model->edits().optionBinding(&Options::combineDisplays).set(true);
    tab();
    auto* row = find<SwitchRow>(QStringLiteral("displays.asOne"));
    EXPECT_TRUE(row->isEnabled());
    EXPECT_TRUE(row->glowSwitch()->isChecked());
    EXPECT_TRUE(row->rowTitle()->detailText()->text().startsWith(QStringLiteral("Halves, thirds")));
    row->glowSwitch()->click();
    EXPECT_FALSE(options().combineDisplays);
    row->glowSwitch()->click();
    EXPECT_TRUE(options().combineDisplays);
}

} // namespace
} // namespace fenro
