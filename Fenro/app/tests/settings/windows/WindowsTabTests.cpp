/*
 * Builds the windows settings tab over a fixture model and works its controls by object name, then
 * reads the layout options and the shown texts back. Data runs both ways: clicks and slider steps
 * go through the tab into the model, while helpers that write the model directly check that the
 * rows follow it. A change of side app or of its unit builds rows afresh, so settle() has to run
 * before the next lookup by name. The undo binding handed to the tab counts its writes, which lets
 * several tests show that the edits they make leave the undo line alone.
 */
#include "fenro/app/settings/windows/WindowsTab.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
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

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fenro {
namespace {

class WindowsTabTest : public test::ModelFixture {
protected:
    // Qt needs its application object before the first widget is constructed, so this comes ahead
    // of any call to tab().
    WindowsTabTest() { testing::testApp(); }
    // The tab goes first, while the model it was built on and the note its undo callbacks write to
    // are still alive.
    ~WindowsTabTest() override { tab_.reset(); }

    // Makes the model unless the test already did, then replaces any earlier tab. A reference from
    // a previous call is dead after the next one, so fetch it again when a test builds the tab
    // more than once.
    WindowsTab& tab() {
        if (!model) make();
        // The setter counts as well as stores: a write of an empty note would leave note looking
        // untouched, but undoWrites would still show it.
        wendrix::Binding<std::optional<UndoNote>> undo{[this] { return note; },
                                                       [this](const std::optional<UndoNote>& n) {
                                                           note = n;
                                                           ++undoWrites;
                                                       }};
        tab_ = std::make_unique<WindowsTab>(*model, undo);
        return *tab_;
    }
    // Looks the widget up in the current tab at the time of the call. Don't keep the result across
    // settle(), since the row it belongs to may have been replaced and deleted by then.
    template <typename W>
    W* find(const QString& name) {
        return testing::named<W>(*tab_, name);
    }
    // Lets the side app's rows that were built afresh take their place and the old ones go.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Finds hidden widgets too, so a false result means the control was not built at all. Use
    // isVisibleTo() where a card exists but is hidden.
    bool has(const QString& name) { return tab_->findChild<QWidget*>(name) != nullptr; }
    template <typename W>
    static std::vector<W*> all(QWidget* in) {
        return testing::allOf<W>(*in);
    }
    // Writes straight to the model, past the slider and its limits, to put the width close to a
    // bound. It dereferences sideApp, so a side app must be set first.
    void setWidth(std::int64_t width) {
        model->change([width](FenroSettings& s) { s.layout.sideApp->width = width; });
    }
    const Options& options() { return model->settings().layout; }
    // Settles at once because the card swaps its explanation for the detail rows, or back, when a
    // side app comes or goes.
    void setSide(SideApp side) {
        model->edits().optionBinding(&Options::sideApp).set(side);
        settle();
    }
    // The sign picks the direction and the size the number of presses: -2 presses decrement twice,
    // 0 does nothing. The slider's accessibility methods are invoked by name, and the row is
    // looked up again for each press in case the last one rebuilt it.
    void step(const QString& row, int times) {
        for (int i = 0; i < std::abs(times); ++i)
            QMetaObject::invokeMethod(find<ValueRow>(row)->slider(), times > 0 ? "accessibleIncrement" : "accessibleDecrement");
    }

    std::optional<UndoNote> note;
    int undoWrites = 0;
    std::unique_ptr<WindowsTab> tab_;
};

TEST_F(WindowsTabTest, WithoutASideAppTheCardOnlyExplains) {
    tab();
    EXPECT_EQ(all<wendrix::InkText>(find<QWidget>(QStringLiteral("side.steps"))).size(), 3u);
    EXPECT_TRUE(has(QStringLiteral("glyph.sideAppLeft")));
    EXPECT_TRUE(has(QStringLiteral("glyph.sideAppRight")));
    EXPECT_EQ(find<wendrix::InkText>(QStringLiteral("side.none"))->text(), QStringLiteral("No side app yet"));
    // These must be absent and not just hidden, because has() would find a hidden control as well.
    for (const char* control : {"side.details", "side.on", "side.unit", "side.width", "side.refit", "side.forget"})
        EXPECT_FALSE(has(QString::fromLatin1(control))) << control;
}

TEST_F(WindowsTabTest, TheWidthFollowsItsUnitAndTheLitUnitKeepsIt) {
    make();
    tab();
    // Starts in points at 400, on the left. The left start matters at the end of the test, where
    // the second chip has to turn right on.
    setSide(SideApp{"org.example.notes", "Notes", false, 400, false, true});
    ASSERT_TRUE(has(QStringLiteral("side.details")));
    EXPECT_FALSE(has(QStringLiteral("side.none")));
    EXPECT_EQ(find<wendrix::InkText>(QStringLiteral("side.name"))->text(), QStringLiteral("Notes"));

    // Chip 1 is percent. The switch doesn't convert the old width: 400 points become 30 percent.
    find<wendrix::ChipRow>(QStringLiteral("side.unit"))->chip(1)->click();
    settle();
    EXPECT_TRUE(options().sideApp->percent);
    EXPECT_EQ(options().sideApp->width, 30);
    EXPECT_EQ(find<ValueRow>(QStringLiteral("side.width"))->valueText(), QStringLiteral("30%"));
    step(QStringLiteral("side.width"), 1);
    EXPECT_EQ(options().sideApp->width, 31) << "percent steps by 1";
    // One below the upper bound, then two steps up: 49, 50, and the second step stays at 50. The
    // lower bound is tried the same way from 16, which stops at 15.
    setWidth(49);
    step(QStringLiteral("side.width"), 2);
    EXPECT_EQ(options().sideApp->width, 50);
    setWidth(16);
    step(QStringLiteral("side.width"), -2);
    EXPECT_EQ(options().sideApp->width, 15);

    find<wendrix::ChipRow>(QStringLiteral("side.unit"))->chip(0)->click();
    settle();
    EXPECT_FALSE(options().sideApp->percent);
    EXPECT_EQ(options().sideApp->width, 400);
    EXPECT_EQ(find<ValueRow>(QStringLiteral("side.width"))->valueText(), QStringLiteral("400 px"));
    step(QStringLiteral("side.width"), 2);
    EXPECT_EQ(options().sideApp->width, 420) << "points step by 10";
    // Two steps of 10 would reach 1210 but stop at 1200; from 210, two steps down would reach 190
    // but stop at 200.
    setWidth(1190);
    step(QStringLiteral("side.width"), 2);
    EXPECT_EQ(options().sideApp->width, 1200);
    setWidth(210);
    step(QStringLiteral("side.width"), -2);
    EXPECT_EQ(options().sideApp->width, 200);
    // 600 differs from the 400 that a switch to points gives, so a press of the lit unit that
    // reset the width would show.
    setWidth(600);

    // Pressing the lit unit again keeps the width the user set.
    find<wendrix::ChipRow>(QStringLiteral("side.unit"))->chip(0)->click();
    settle();
    EXPECT_EQ(options().sideApp->width, 600);

    find<wendrix::ChipRow>(QStringLiteral("side.side"))->chip(1)->click();
    EXPECT_TRUE(options().sideApp->right);
}

TEST_F(WindowsTabTest, KeepingTheStripEnablesReFitAndForgetDropsEverything) {
    make();
    tab();
    setSide(SideApp{"org.example.notes", "Notes", true, 30, true, false});
    // Held across the switch click with no settle() in between: the same button has to become
    // enabled in place.
    auto* refit = find<wendrix::PillButton>(QStringLiteral("side.refit"));
    EXPECT_FALSE(refit->isEnabled());
    find<SwitchRow>(QStringLiteral("side.on"))->glowSwitch()->click();
    EXPECT_TRUE(options().sideApp->on);
    EXPECT_TRUE(refit->isEnabled());
    refit->click();
    EXPECT_TRUE(options().sideApp.has_value()) << "a re-fit changes no setting";

    // Forgetting swaps the card's content, so the deferred deletes must run before the lookups
    // below, or the old details would still be found.
    find<wendrix::PillButton>(QStringLiteral("side.forget"))->click();
    settle();
    EXPECT_EQ(options().sideApp, std::nullopt);
    EXPECT_TRUE(has(QStringLiteral("side.none")));
    EXPECT_FALSE(has(QStringLiteral("side.details")));
    EXPECT_EQ(undoWrites, 0) << "no edit of this tab writes the undo line";
}

TEST_F(WindowsTabTest, SideFieldsFallBackAndIgnoreWritesWithoutASideApp) {
    make();
    // The reader guards against a missing side app but the writer doesn't. sideBinding must
    // therefore skip the writer while sideApp is empty, or it would dereference an empty optional.
    // Keep that check there when adding fields.
    const auto right = WindowsTab::sideBinding<bool>(*model, [](const Options& o) { return o.sideApp && o.sideApp->right; },
                                                    [](Options& o, bool v) { o.sideApp->right = v; });
    EXPECT_FALSE(right());
    right.set(true);
    EXPECT_EQ(options().sideApp, std::nullopt);
    // The binding made before the side app existed is reused, so it has to read the options live
    // and not capture them when created.
    setSide(SideApp{"org.example.notes", "Notes", false, 400, false, true});
    right.set(true);
    EXPECT_TRUE(right());
}

TEST_F(WindowsTabTest, ManyWindowsShowsFiveGlyphsAndItsRowsKeepTheirRanges) {
    tab();
    std::vector<QString> glyphs;
    for (auto* glyph : all<LayoutGlyph>(find<QWidget>(QStringLiteral("windows.manyCard"))))
        glyphs.push_back(glyph->objectName());
    EXPECT_EQ(glyphs, (std::vector<QString>{"glyph.tileAll", "glyph.tileApp", "glyph.tileColumns", "glyph.tileRows",
                                            "glyph.cascadeAll"}));
    EXPECT_EQ(find<LayoutGlyph>(QStringLiteral("glyph.tileAll"))->toolTip().isEmpty(), false);

    struct Case {
        QString row;
        // A pointer to member lets one loop set, step and read either option.
        std::int64_t Options::*field;
        std::int64_t start;
        int steps;
        std::int64_t want;
        QString text;
    };
    // The first row steps by 1 within 2 to 8, the second by 2 within 8 to 80. From 78, two steps
    // would give 82 and stop at 80; from 10, two steps down would give 6 and stop at 8.
    const std::vector<Case> cases{
        {QStringLiteral("windows.perLine"), &Options::tilePerLine, 3, 1, 4, QStringLiteral("4")},
        {QStringLiteral("windows.perLine"), &Options::tilePerLine, 7, 2, 8, QStringLiteral("8")},
        {QStringLiteral("windows.perLine"), &Options::tilePerLine, 3, -2, 2, QStringLiteral("2")},
        {QStringLiteral("windows.cascadeStep"), &Options::cascadeStep, 28, 1, 30, QStringLiteral("30 px")},
        {QStringLiteral("windows.cascadeStep"), &Options::cascadeStep, 78, 2, 80, QStringLiteral("80 px")},
        {QStringLiteral("windows.cascadeStep"), &Options::cascadeStep, 10, -2, 8, QStringLiteral("8 px")},
    };
    for (const Case& c : cases) {
        // The start value goes in through the model, so the row must have followed it before
        // step() presses the slider; otherwise the result would count from the old value.
        model->edits().optionBinding(c.field).set(c.start);
        step(c.row, c.steps);
        EXPECT_EQ(options().*c.field, c.want) << c.row.toStdString() << " from " << c.start;
        EXPECT_EQ(find<ValueRow>(c.row)->valueText(), c.text);
    }
    EXPECT_EQ(undoWrites, 0);
}

TEST_F(WindowsTabTest, TheOtherCardsEditTheirSwitchesAndTheClickCardsAreInTheirPlaces) {
    tab();
    const auto switchIn = [&](const char* card) {
        return all<SwitchRow>(find<QWidget>(QString::fromLatin1(card))).at(0)->glowSwitch();
    };
    // The window manager draws the frames: no green button to watch, so no card for it.
    EXPECT_FALSE(has(QStringLiteral("green.card")));
    switchIn("windows.neighboursCard")->click();
    EXPECT_TRUE(options().resizeNeighbours);
    const auto stacks = all<SwitchRow>(find<QWidget>(QStringLiteral("windows.stacksCard")));
    // Ends the test here if a row is missing, before stacks[0] and stacks[1] index past the end.
    ASSERT_EQ(stacks.size(), 2u);
    stacks[0]->glowSwitch()->click();
    stacks[1]->glowSwitch()->click();
    EXPECT_TRUE(options().stackSameSize);
    EXPECT_TRUE(options().stackList);
    EXPECT_TRUE(has(QStringLiteral("workspacesCard")));
    for (const char* place : {"newWindowsCard", "mouseCard", "titleBarCard"})
        EXPECT_TRUE(has(QString::fromLatin1(place))) << place;
    EXPECT_EQ(undoWrites, 0);
}

// Mouse buttons, title-bar clicks and the stack list need every press and the pointer's moves:
// where the session's input does not give them (Plasma's Wayland session, an X server without its
// input extension) their cards and row are not shown, and the stored settings stay.
TEST_F(WindowsTabTest, ClicksAndTheStackListShowOnlyWhereTheInputGivesEveryPress) {
    make();
    // Stored as on before any tab is built, so the last check can tell a hidden row from a setting
    // that was cleared along with it.
    model->edits().optionBinding(&Options::stackList).set(true);
    for (const InputReach reach : {InputReach::everything(), InputReach::kwinScript(), InputReach::withoutInputExtension()}) {
        SCOPED_TRACE(static_cast<int>(reach.session));
        // Set before tab(), which builds a new tab for each reach, so the cards are laid out for
        // the reach under test.
        model->hooks.inputReach = reach;
        WindowsTab& t = tab();
        const bool shown = reach.buttons;
        // The tab itself is not shown here, so isVisible() would be false throughout.
        // isVisibleTo() asks whether the widget would show if the tab did.
        for (const char* name : {"mouseCard", "titleBarCard", "windows.stackList"})
            EXPECT_EQ(find<QWidget>(QString::fromLatin1(name))->isVisibleTo(&t), shown) << name;
        EXPECT_TRUE(find<QWidget>(QStringLiteral("newWindowsCard"))->isVisibleTo(&t));
        EXPECT_TRUE(find<QWidget>(QStringLiteral("windows.stacksCard"))->isVisibleTo(&t));
    }
    EXPECT_TRUE(options().stackList) << "the stored setting stays";
}

} // namespace
} // namespace fenro
