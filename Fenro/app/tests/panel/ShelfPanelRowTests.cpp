/*
 * Tests the shelf's row in the panel at three levels. ShelfPanelRow::view is called as a function
 * of displays, settings and shelf state. Then a real row is built on the fixture's model, clicked
 * through its named child widgets, and judged by the settings it edits or the commands a scripted
 * runtime records. Last, the row is checked inside the whole panel and with displays that come and
 * go. Clicks may rebuild the row, so tests settle and look the widgets up again before reading
 * them.
 */
#include "fenro/app/panel/ShelfPanelRow.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/panel/Panel.h"
#include "fenro/app/controls/SizeChip.h"

#include "IdleShelf.h"
#include "ModelFixture.h"
#include "TestApp.h"
#include "platform/sim/SimKeyLabels.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/motion/RollingNumber.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fenro {
namespace {

// A shelf runtime whose state the test sets, recording the shelf commands it is handed.
class ScriptedShelf : public test::IdleShelf {
public:
    // Null stands for no shelf running. Otherwise it points into the member itself, so a later
    // edit by the test, such as setting paused, is seen through the same state.
    const ShelfState* state() const override { return state_ ? &*state_ : nullptr; }
    // Running while it has a state, on the displays that state has a shelf on.
    bool running() const override { return state_.has_value(); }
    std::set<std::string> displaysWithShelf() const override {
        std::set<std::string> out;
        if (state_)
            for (const auto& [display, set] : state_->sets) out.insert(display);
        return out;
    }
    // Only records: a command changes nothing in the state, so a test that needs its effect must
    // set it by hand. A missing display is kept as an empty string, which tells it apart from the
    // keys used here.
    void runShelfCommand(ShelfCommand command, std::optional<std::string> display) override {
        commands.emplace_back(command, display.value_or(""));
    }

    std::optional<ShelfState> state_;
    std::vector<std::pair<ShelfCommand, std::string>> commands;
};

// A shelf of `count` columns a quarter wide with the focus on `focus`, on the display `key`.
ShelfState shelfOn(const std::string& key, int count, int focus, ShelfWidth focused) {
    std::vector<ShelfColumn> columns;
    // Column i holds the single number i + 1. With a count of 0 the loop adds nothing and the
    // focused width goes unused.
    for (int i = 0; i < count; ++i) columns.emplace_back(std::vector<int>{i + 1}, i == focus ? focused : ShelfWidth::share(0.25));
    Shelf shelf(std::move(columns));
    shelf.focus = focus;
    ShelfSet set;
    set.setCurrent(std::move(shelf));
    ShelfState state;
    state.sets[key] = std::move(set);
    return state;
}

// Identifiers go with displays by position: "main" is 0 to 1440 across and "side" starts at 1440.
// An empty pointer means its position is not known.
DisplaySnapshot twoDisplays(std::optional<wendrix::Point> pointer) {
    DisplaySnapshot d;
    d.desk.displays = {Display{{0, 0, 1440, 900}, {0, 25, 1440, 875}, false}, Display{{1440, 0, 1280, 800}, {1440, 0, 1280, 800}, false}};
    d.desk.pointer = pointer;
    d.identifiers = {"main", "side"};
    return d;
}

std::vector<bool> litChips(const ShelfPanelRow::View& view) {
    std::vector<bool> out;
    for (const auto& chip : view.chips) out.push_back(chip.lit);
    return out;
}

TEST(ShelfPanelRowView, TheDisplayUnderThePointerOrTheFirst) {
    const ShelfSettings settings;
    const struct {
        std::optional<wendrix::Point> pointer;
        const char* key;
    } cases[] = {{wendrix::Point{2000, 300}, "side"}, {wendrix::Point{100, 100}, "main"}, {wendrix::Point{5000, 5000}, "main"},
                 {std::nullopt, "main"}};
    // The third pointer lies on neither display and the fourth is absent; both fall back to the
    // first display instead of giving no row.
    for (const auto& c : cases) EXPECT_EQ(ShelfPanelRow::view(twoDisplays(c.pointer), settings, nullptr)->key, c.key);
    EXPECT_EQ(ShelfPanelRow::view(DisplaySnapshot{}, settings, nullptr), std::nullopt) << "no display, no row";
    // A display beyond the keys takes the first key.
    DisplaySnapshot fewer = twoDisplays(wendrix::Point{2000, 300});
    // The pointer is on the second display, index 1, but only one key is left, so the row takes
    // "main".
    fewer.identifiers = {"main"};
    EXPECT_EQ(ShelfPanelRow::view(fewer, settings, nullptr)->key, "main");
}

TEST(ShelfPanelRowView, PlaceChipsAndPauseComeFromTheRunningShelf) {
    ShelfSettings settings;
    settings.displays = {"main"};
    const auto d = twoDisplays(wendrix::Point{100, 100});

    // On comes from the settings alone, while place, pause and lit chips need a state. This is the
    // row of a shelf switched on but not running yet.
    const auto idle = *ShelfPanelRow::view(d, settings, nullptr);
    EXPECT_TRUE(idle.on);
    EXPECT_EQ(idle.place, std::nullopt);
    EXPECT_FALSE(idle.paused);
    EXPECT_EQ(litChips(idle), std::vector<bool>(5, false));
    EXPECT_EQ(idle.chips[1].text, "1/3");
    // Chips are numbered from 1, so index 1 is number 2, the same number that appears in the
    // widget's name and in the width2 command.
    EXPECT_EQ(idle.chips[1].number, 2);

    ShelfState state = shelfOn("main", 5, 2, ShelfWidth::share(0.5));
    state.paused = true;
    const auto running = *ShelfPanelRow::view(d, settings, &state);
    // The focus counts from 0 and the place from 1: focus 2 among five columns gives 3 of 5. The
    // lit chip follows the focused column's share of 0.5, not the 0.25 of its neighbours.
    EXPECT_EQ(running.place, (std::pair<std::int64_t, std::int64_t>{3, 5}));
    EXPECT_TRUE(running.paused);
    EXPECT_EQ(litChips(running), (std::vector<bool>{false, false, true, false, false}));

    // The same number in another unit. It must not light the chip for a half, so the kind of width
    // is compared as well as the value.
    const ShelfState points = shelfOn("main", 5, 2, ShelfWidth::points(0.5));
    EXPECT_EQ(litChips(*ShelfPanelRow::view(d, settings, &points)), std::vector<bool>(5, false)) << "a width in points";
    const ShelfState empty = shelfOn("main", 0, 0, ShelfWidth::share(0.5));
    EXPECT_EQ(ShelfPanelRow::view(d, settings, &empty)->place, std::nullopt) << "an empty shelf";
    // The shelf runs on "side" while the pointer picks "main", so its columns must not be reported
    // for this display.
    const ShelfState elsewhere = shelfOn("side", 5, 2, ShelfWidth::share(0.5));
    EXPECT_EQ(ShelfPanelRow::view(d, settings, &elsewhere)->place, std::nullopt) << "no set on this display";
}

class ShelfPanelRowTest : public test::ModelFixture {
protected:
    ShelfPanelRowTest() {
        testing::testApp();
        // Only stores the step that puts the scripted runtime among the services; it has to be in
        // place before make() builds the model.
        arrangeServices = [this](FenroModel::Services& s) { s.shelf = runtime; };
    }
    // The row was built on a reference to the model, so it goes here, while the base fixture still
    // holds it.
    ~ShelfPanelRowTest() override { row_.reset(); }

    // Builds the model unless the test already did. Tests that need settings, a pointer or a shelf
    // state beforehand call make() themselves and arrange those first.
    ShelfPanelRow& row() {
        if (!model) make();
        row_ = std::make_unique<ShelfPanelRow>(*model);
        return *row_;
    }
    template <typename W>
    W* find(const QString& name) {
        // Looked up as a plain QWidget and then cast by C++ type, so the wanted class needs no Qt
        // meta object of its own. A wrong type fails just like a missing name.
        W* w = dynamic_cast<W*>(row_->findChild<QWidget*>(name));
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // No event loop runs in these tests, so widgets given to deleteLater would linger. Deleting
    // them now keeps a lookup by name from finding the replaced ones.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::shared_ptr<ScriptedShelf> runtime = std::make_shared<ScriptedShelf>();
    std::unique_ptr<ShelfPanelRow> row_;
};

TEST_F(ShelfPanelRowTest, StartAndTurnOffEditTheDisplayList) {
    row();
    ASSERT_TRUE(row_->shown().has_value());
    EXPECT_FALSE(row_->shown()->on);
    find<QAbstractButton>(QStringLiteral("shelfRow.start"))->click();
    settle();
    // The click goes all the way to the model's settings; the row then shows what the settings
    // say, not a state of its own.
    EXPECT_EQ(model->settings().shelf.displays, std::vector<std::string>{"main"});
    ASSERT_TRUE(row_->shown()->on) << "built again with the settings";
    // No shelf runs yet: no place, no chip lit, the pause switch off.
    EXPECT_EQ(row_->findChild<QWidget*>(QStringLiteral("shelfRow.place")), nullptr);
    EXPECT_EQ(find<wendrix::GlowSwitch>(QStringLiteral("shelfRow.pause"))->knobPosition(), 0);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(find<SizeChip>(QStringLiteral("shelfRow.width%1").arg(n))->isOn()) << n;
    // Fetched after the rebuild, as this button belongs to the row in its switched-on form.
    auto* off = find<wendrix::PillButton>(QStringLiteral("shelfRow.turnOff"));
    EXPECT_EQ(off->accessibleName(), QStringLiteral("Put Every Window Back"));
    off->click();
    settle();
    EXPECT_TRUE(model->settings().shelf.displays.empty());
    EXPECT_FALSE(row_->shown()->on);
}

TEST_F(ShelfPanelRowTest, PauseAndWidthChipsSendShelfCommandsForTheRowsDisplay) {
    make();
    // The display is switched on and the state set before the row is built, so its first view
    // already shows a running shelf.
    model->edits().setShelfDisplay("main", true);
    runtime->state_ = shelfOn("main", 5, 2, ShelfWidth::share(0.5));
    row();
    auto* place = find<wendrix::RollingNumber>(QStringLiteral("shelfRow.place"));
    EXPECT_EQ(place->text(), QStringLiteral("3 of 5"));
    EXPECT_EQ(place->accessibleName(), QStringLiteral("Column 3 of 5"));
    EXPECT_TRUE(find<SizeChip>(QStringLiteral("shelfRow.width3"))->isOn());
    EXPECT_EQ(find<SizeChip>(QStringLiteral("shelfRow.width2"))->accessibleName(), QStringLiteral("Column width, 1/3"));

    auto* pause = find<wendrix::GlowSwitch>(QStringLiteral("shelfRow.pause"));
    EXPECT_EQ(pause->accessibleName(), QStringLiteral("Pause the shelf"));
    pause->click();
    // The runtime only noted the click, so the test plays the shelf's part: it changes the state
    // and then reports the event that makes the row read it again.
    runtime->state_->paused = true;
    model->shelfControl().shelfEventDone();
    settle();
    EXPECT_EQ(find<wendrix::GlowSwitch>(QStringLiteral("shelfRow.pause"))->knobPosition(), 1) << "the row shows the shelf paused";
    // Looked up again because the update may have replaced the switch, leaving the earlier pointer
    // dangling.
    find<wendrix::GlowSwitch>(QStringLiteral("shelfRow.pause"))->click();
    find<SizeChip>(QStringLiteral("shelfRow.width2"))->click();
    using C = std::pair<ShelfCommand, std::string>;
    // Pausing and resuming send the same command, so the list holds pause twice; the row leaves it
    // to the shelf which way it goes.
    EXPECT_EQ(runtime->commands, (std::vector<C>{{ShelfCommand::pause, "main"}, {ShelfCommand::pause, "main"}, {ShelfCommand::width2, "main"}}));
}

TEST_F(ShelfPanelRowTest, TheRowFollowsThePointerAmongDisplaysEachTimeItShows) {
    make();
    ASSERT_FALSE(model->settings().layout.pointerPicksDisplay) << "the row follows the pointer whatever the layout options say";
    addSecondDisplay();
    // Only the second display has a shelf, so the on state shows which display the row has taken
    // as well as the key does.
    model->edits().setShelfDisplay("side", true);
    desktop.setPointer(wendrix::Point{2000, 300});
    row();
    ASSERT_TRUE(row_->shown().has_value());
    EXPECT_EQ(row_->shown()->key, "side");
    EXPECT_TRUE(row_->shown()->on);

    // Moved to the main display while the panel was closed: the row is taken again as it shows.
    desktop.setPointer(wendrix::Point{100, 100});
    // Moving the pointer alone does not prompt the row here; showing it is what takes the display
    // anew.
    row_->show();
    settle();
    EXPECT_EQ(row_->shown()->key, "main");
    EXPECT_FALSE(row_->shown()->on);
    find<QAbstractButton>(QStringLiteral("shelfRow.start"))->click();
    // The new display is added after the existing one, and the shelf on "side" stays on although
    // the row now stands for "main".
    EXPECT_EQ(model->settings().shelf.displays, (std::vector<std::string>{"side", "main"}));
}

TEST_F(ShelfPanelRowTest, ThePanelHoldsTheRowOnItsMainPage) {
    make();
    platform::SimKeyLabels keys;
    Panel panel(*model, Panel::Actions{[] {}, [] {}, [] {}}, keys);
    // Asks isHidden and not isVisible, because the panel itself is not shown here and its children
    // would all count as invisible. The cast leaves out other widgets that share the name.
    const auto rows = [&panel] {
        int shown = 0;
        for (QWidget* w : panel.findChildren<QWidget*>(QStringLiteral("shelfPanelRow")))
            if (dynamic_cast<ShelfPanelRow*>(w) && !w->isHidden()) ++shown;
        return shown;
    };
    EXPECT_EQ(rows(), 1);
    panel.moreButton()->click();
    // Removes what the page change put up for deletion before the rows are counted again.
    settle();
    EXPECT_EQ(rows(), 0) << "the second page has none";
}

TEST_F(ShelfPanelRowTest, NoDisplayNoRow) {
    make();
    desktop.setScreens({});
    row();
    // The row object still exists without a display; it has no view and hides itself, so it can
    // come back later.
    EXPECT_EQ(row_->shown(), std::nullopt);
    EXPECT_TRUE(row_->isHidden());
}

// A desktop that tells its screens only after the panel was made (KWin's script reports them
// after the program has started): the row hidden for want of one comes then, with no show of its own.
TEST_F(ShelfPanelRowTest, ARowMadeBeforeAnyDisplayComesWithTheFirst) {
    make();
    desktop.setScreens({});
    row();
    ASSERT_TRUE(row_->isHidden());
    // The test calls neither show nor settle after this, so the row has to react to the change of
    // screens itself.
    desktop.setScreens({platform::Screen{{0, 0, 1280, 800}, {0, 0, 1280, 800}, 0, "main", "Main"}});
    ASSERT_TRUE(row_->shown().has_value());
    EXPECT_EQ(row_->shown()->key, "main");
    EXPECT_FALSE(row_->isHidden());
}

} // namespace
} // namespace fenro
