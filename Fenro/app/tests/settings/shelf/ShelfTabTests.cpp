/*
 * Drives the shelf's settings tab against a simulated desktop and checks both directions: a click
 * must land in the model's settings, and a change in the model must show in the widgets. One model
 * serves a whole test, while a new tab can be built over it as often as a test likes. Desktop
 * state such as screens, refused keys or installed programs is set up first, then the tab is
 * built, then it is clicked or the model edited. Rows may be replaced after a change, so queued
 * deletions are delivered and the rows fetched again before they are read.
 */
#include "fenro/app/settings/shelf/ShelfTab.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/controls/KeyChip.h"
#include "fenro/app/settings/shelf/ShelfAppsCard.h"
#include "fenro/app/settings/shelf/ShelfDisplayRow.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/glyphs/ShelfGlyph.h"
#include "fenro/app/settings/shelf/ShelfLookSample.h"
#include "fenro/app/controls/SizeChip.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/controls/KeyCaps.h"
#include "fenro/words/PanelWords.h"
#include "fenro/words/ShelfWords.h"

#include "ModelFixture.h"
#include "PageLookup.h"
#include "TestApp.h"
#include "platform/DisplaySettings.h"
#include "platform/sim/SimDesktopCalls.h"
#include "platform/sim/SimInstalledApps.h"
#include "wendrix/views/controls/ChipRow.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/settings/SettingsRowTitle.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fenro {
namespace {

using Mods = wendrix::Shortcut::Modifiers;

// The tab refers to the model and writes its undo note back into the fixture, so the fixture has
// to outlive it. A test reaches the settings through the model and the widgets through the tab
// last built.
class ShelfTabTest : public test::ModelFixture {
protected:
    ShelfTabTest() { testing::testApp(); }
    // A derived destructor's body runs before any member or the base is torn down. Dropping the
    // tab here means the model, the fakes and the note are all still there while its widgets go.
    ~ShelfTabTest() override { tab_.reset(); }

    // The model is made on first use, not in the constructor, so that a test can first change the
    // fakes it will meet, as the held keys test does with the refused shortcuts.
    FenroModel& model() {
        if (!model_) {
            model_ = &make();
            // File panels and installed applications are answered by the two fakes below instead
            // of the real system. The fakes are passed by address, and this happens before any tab
            // can be built from the model.
            model_->dialogs.system = wendrix::SystemCalls::over({&panels, nullptr, nullptr, &apps}, false);
        }
        return *model_;
    }
    // Each call replaces the tab, and the new one is complete before the old one is destroyed.
    // Widget pointers taken from an earlier tab dangle afterwards, while the model's settings, the
    // note and the write count carry over.
    ShelfTab& tab() {
        FenroModel& m = model();
        tab_ = std::make_unique<ShelfTab>(m, std::nullopt,
                                          wendrix::Binding<std::optional<UndoNote>>{[this] { return note; },
                                                                                    [this](const std::optional<UndoNote>& n) {
                                                                                        note = n;
                                                                                        // Counting the writes, not just keeping the last
                                                                                        // note, lets a test show that an action left the
                                                                                        // undo line alone, or wrote it exactly once.
                                                                                        ++undoWrites;
                                                                                    }});
        return *tab_;
    }
    template <typename W>
    W* find(const QString& name) {
        // Searches the current tab only and dereferences it, so tab() has to be called first.
        return testing::named<W>(*tab_, name);
    }
    // Lets the rows that were built afresh take their place and the old ones go.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // This is a reference into the live settings. A test that needs the state from before a change
    // copies it, as the reset test does.
    const ShelfSettings& shelf() { return model().settings().shelf; }
    // Changes the shelf's part of the settings through the model, as one change, then clears away
    // replaced rows. It needs no tab, so it also serves to prepare settings before one is built.
    void edit(const std::function<void(ShelfSettings&)>& change) {
        model().change([&change](FenroSettings& s) { change(s.shelf); });
        settle();
    }
    static QString title(ShelfDisplayRow* row) { return row->switchRow()->rowTitle()->detailText()->text(); }
    // The order is kept, because the tests check which issue comes first as well as what it says.
    std::vector<QString> issueTexts() {
        std::vector<QString> out;
        for (SymbolText* row : tab_->issueRows()) out.push_back(row->text());
        return out;
    }
    // Applications that can be picked: a desktop entry each, all picked at once.
    void pick(const std::vector<std::pair<std::string, std::string>>& picked) {
        std::vector<std::filesystem::path> files;
        for (const auto& [id, name] : picked) {
            // The path is the key by which the fake knows the application: "org.x1" is filed under
            // /usr/share/applications/org.x1.desktop, and that same path is what the panel answers
            // with.
            const std::filesystem::path file = "/usr/share/applications/" + id + ".desktop";
            apps.entries[file] = platform::InstalledApp{id, name, ""};
            files.push_back(file);
        }
        // The answer is queued before addApps() opens the panel. All files go in as one answer, so
        // the tab handles them as a single choice of several applications.
        panels.openAnswers.push_back(files);
        tab_->appsCard()->addApps();
        settle();
    }

    platform::SimDesktopCalls panels;
    platform::SimInstalledApps apps;
    // Not owned: make() hands out a reference and only its address is remembered here. Null means
    // that no test step has asked for the model yet.
    FenroModel* model_ = nullptr;
    std::optional<UndoNote> note;
    int undoWrites = 0;
    std::unique_ptr<ShelfTab> tab_;
};

// Beside openbox with its own rc.xml the shelf's focus keys Ctrl+Alt+arrows switch desktops: with
// the shelf on, the tab names them as openbox's, says what still works and how to free them, and
// shows each second key by its command.
TEST_F(ShelfTabTest, TheKeysTheWindowManagerHoldsAreNamedWithTheSecondKeys) {
    const Mods ctrlAlt = Mods::control | Mods::option;
    // The refusals are in place before the model is even made, so the first attempt to take these
    // keys already meets them.
    for (std::uint16_t arrow : {123, 124, 125, 126}) service.refused.insert(wendrix::Shortcut{arrow, ctrlAlt});
    model().start();
    tab();
    // The tab itself is not shown in this test, so isVisible() would be false for everything.
    // isVisibleTo() asks whether the card would appear if the tab did.
    EXPECT_FALSE(tab_->heldKeysCard()->isVisibleTo(tab_.get())) << "nothing is held while no shelf runs";

    edit([](ShelfSettings& s) { s.displays = {"main"}; });
    ASSERT_TRUE(tab_->heldKeysCard()->isVisibleTo(tab_.get()));
    // The card's text is itself in capitals, so the expected title is raised to capitals before
    // comparing.
    EXPECT_EQ(tab_->heldKeysCard()->findChild<wendrix::InkText*>(QStringLiteral("settingsCard.title"))->text(),
              QString::fromStdString(Words::keysTitle("Openbox")).toUpper());
    const QString text = find<wendrix::InkText>(QStringLiteral("shelf.heldKeys.text"))->text();
    EXPECT_TRUE(text.startsWith(QString::fromStdString(
        Words::keysHeldCombos("Openbox", "Ctrl+Alt+↓, Ctrl+Alt+←, Ctrl+Alt+→, and Ctrl+Alt+↑", "Fenro"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(Words::keysFree(ManagerKeys::Manager::openbox))));
    EXPECT_FALSE(text.contains(QString::fromStdString(Words::keysHeldPanel()))) << "no layout's keys are held";
    std::vector<std::pair<QString, QString>> seconds;
    // Each set of key caps sits beside its command's title under a common parent. The title is
    // found by walking that parent's widgets, and it stays empty if there is none, which would
    // fail the comparison below.
    for (auto* caps : tab_->findChildren<KeyCaps*>(QStringLiteral("shelf.heldKeys.second"))) {
        QString title;
        for (auto* child : caps->parentWidget()->findChildren<QWidget*>())
            if (auto* row = dynamic_cast<RowTitle*>(child)) title = row->titleText()->text();
        seconds.emplace_back(title, caps->text());
    }
    const std::vector<std::pair<QString, QString>> expected{
        {QString::fromStdString(Words::shelfCmd(ShelfCommand::focusDown)), "Ctrl+Alt+J"},
        {QString::fromStdString(Words::shelfCmd(ShelfCommand::focusLeft)), "Ctrl+Alt+H"},
        {QString::fromStdString(Words::shelfCmd(ShelfCommand::focusRight)), "Ctrl+Alt+L"},
        {QString::fromStdString(Words::shelfCmd(ShelfCommand::focusUp)), "Ctrl+Alt+K"},
    };
    // Comparing whole lists checks the order too: down, left, right, up, the same order in which
    // the sentence above names the held keys.
    EXPECT_EQ(seconds, expected);

    edit([](ShelfSettings& s) { s.displays = {}; });
    EXPECT_FALSE(tab_->heldKeysCard()->isVisibleTo(tab_.get())) << "the shelf's keys are let go with it";
}

// The way back for a window left at a corner names the Center layout by its keys.
TEST_F(ShelfTabTest, TheWayBackNamesTheCenterLayoutsKeys) {
    tab();
    const auto keys = model().settings().shortcut(Command::center);
    // The shortcut is dereferenced just below, so the test has to stop here if Center has no keys
    // at the start.
    ASSERT_TRUE(keys);
    EXPECT_EQ(find<wendrix::InkText>(QStringLiteral("shelf.byHand"))->text(),
              QString::fromStdString(Words::shelfByHand(keys->displayText("c"))));
    // The shortcut lies outside the shelf's settings, yet the tab already built has to pick up its
    // loss and switch to the sentence without keys.
    model().change([](FenroSettings& s) { s.setShortcut(Command::center, std::nullopt); });
    EXPECT_EQ(find<wendrix::InkText>(QStringLiteral("shelf.byHand"))->text(), QString::fromStdString(Words::shelfByHandNoKeys()));
}

TEST_F(ShelfTabTest, DisplayRowsAreTitledAndSizedByTheirScreens) {
    tab();
    // The number appears only when there is something to tell apart: "Main" alone, but "Display 1,
    // Main" once a second screen is attached.
    ASSERT_EQ(tab_->displayRows().size(), 1u);
    EXPECT_EQ(title(tab_->displayRows()[0]), QStringLiteral("Main")) << "one display: its name alone";
    EXPECT_EQ(tab_->displayRows()[0]->switchRow()->glowSwitch()->accessibleName(), QStringLiteral("Keep a shelf on this display, Main"));

    // The second screen is 1000 wide and 1 high, an extreme shape that tests the limit on the
    // glyph's width. The tab is built again afterwards to get rows for both screens.
    desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"},
                        platform::Screen{{1440, 0, 1000, 1}, {1440, 0, 1000, 1}, 0, "strip", "Strip"}});
    tab();
    ASSERT_EQ(tab_->displayRows().size(), 2u);
    EXPECT_EQ(title(tab_->displayRows()[0]), QStringLiteral("Display 1, Main"));
    EXPECT_EQ(title(tab_->displayRows()[1]), QStringLiteral("Display 2, Strip"));
    EXPECT_EQ(ShelfDisplayRow::ratio({0, 0, 1000, 1}), 1000.0) << "a frame 1 point high counts as 1";
    // The height is raised to 1 before dividing, so half a point gives 1000 / 1 = 1000 and not
    // 2000. A very flat frame therefore cannot push the ratio beyond its width.
    EXPECT_EQ(ShelfDisplayRow::ratio({0, 0, 1000, 0.5}), 1000.0);
    EXPECT_EQ(tab_->displayRows()[1]->glyph()->width(), 72);

    // The expected widths are 40 times the ratio, held between 48 and 72. So 1.78 gives 71.2 and
    // 1.8 gives exactly 72, while 1.0 would give 40 and is raised to 48, and 3.5 would give 140
    // and is cut to 72.
    const struct {
        double ratio;
        double width;
    } widths[] = {{1.0, 48}, {1.2, 48}, {1.78, 71.2}, {1.8, 72}, {3.5, 72}};
    for (const auto& c : widths) EXPECT_DOUBLE_EQ(ShelfDisplayRow::glyphWidth(c.ratio), c.width) << c.ratio;
}

TEST_F(ShelfTabTest, TheDisplaySwitchKeepsAShelfAndTheGlyphFollows) {
    tab();
    ShelfDisplayRow* row = tab_->displayRows()[0];
    EXPECT_FALSE(row->glyph()->isOn());
    EXPECT_FALSE(tab_->putBackButton()->isEnabled()) << "no display keeps a shelf";
    // The click changes the settings, which may replace the rows. The row pointer is not used
    // again after settling; the checks below fetch the row anew.
    row->switchRow()->glowSwitch()->click();
    settle();
    EXPECT_EQ(shelf().displays, std::vector<std::string>{"main"});
    ASSERT_EQ(tab_->displayRows().size(), 1u);
    EXPECT_TRUE(tab_->displayRows()[0]->glyph()->isOn());
    EXPECT_TRUE(tab_->putBackButton()->isEnabled());
    // Putting windows back also turns the shelf off on its display, and this does not offer an
    // undo: the write count stays at 0.
    tab_->putBackButton()->click();
    settle();
    EXPECT_TRUE(shelf().displays.empty());
    EXPECT_FALSE(tab_->displayRows()[0]->glyph()->isOn());
    EXPECT_EQ(undoWrites, 0);
}

TEST_F(ShelfTabTest, SetUpIssuesShowOnlyWithAShelfAndInTheirOrder) {
    const ShelfTab::Screens one{{"Main", Display{{0, 0, 1440, 900}, {0, 25, 1440, 875}, false}, "main"}};
    ShelfSettings none;
    // Another manager is passed in on purpose. Without a shelf there is nothing for it to fight
    // with, so even that issue is left out.
    EXPECT_TRUE(ShelfTab::issues(one, none, {"QuickTile"}).empty()) << "no display keeps a shelf";

    ShelfSettings kept;
    kept.displays = {"main"};
    // Each other manager gets a sentence of its own, in the order given, and the 2 in it counts
    // that manager and this program, not the managers found.
    const auto issues = ShelfTab::issues(one, kept, {"QuickTile", "Cortile"});
    std::vector<std::string> texts;
    for (const auto& issue : issues) texts.push_back(Words::shelfSetup(issue));
    EXPECT_EQ(texts, (std::vector<std::string>{"QuickTile also moves windows. Quit it, or the 2 will fight.",
                                               "Cortile also moves windows. Quit it, or the 2 will fight."}));

    // Side by side, each display keeps its bottom corners free: nothing to say.
    const ShelfTab::Screens two{one[0], {"Side", Display{{1440, 0, 1280, 800}, {1440, 0, 1280, 800}, false}, "side"}};
    for (const char* on : {"main", "side"}) {
        ShelfSettings s;
        s.displays = {on};
        EXPECT_TRUE(ShelfTab::issues(two, s, {}).empty()) << on;
    }
}

// The program an issue's button opens: the first installed of the desktops' display settings,
// for a display without a free corner only.
TEST(ShelfTabSetup, OnlyTheDisplaysArrangementOpensAnInstalledProgram) {
    using S = ShelfSetup;
    const struct {
        S::Issue issue;
        std::vector<std::string> installed;
        std::optional<std::string> opens;
    } cases[] = {
        {S::NoFreeCorner{}, {"xfce-display-settings"}, "xfce-display-settings"},
        {S::NoFreeCorner{}, {"arandr", "kcm_kscreen"}, "kcm_kscreen"}, // the desktop's own before a stand-alone one
        {S::NoFreeCorner{}, {"arandr"}, "arandr"},
        {S::NoFreeCorner{}, {"org.gnome.Nautilus"}, std::nullopt},
        {S::NoFreeCorner{}, {}, std::nullopt},
        {S::OtherManager{"QuickTile"}, {"quicktile", "arandr"}, std::nullopt},
    };
    // The table covers the choice among programs, no known program, nothing installed, and an
    // issue of another kind. In the second case arandr is listed first as installed, yet
    // kcm_kscreen wins, so the order of lookup decides and not the order of installation.
    for (const auto& c : cases) {
        std::vector<std::string> asked;
        // Stands in for the search of installed applications. It notes each id it is asked for and
        // finds only those the case lists.
        const auto find = [&](const std::string& id) -> std::optional<platform::InstalledApp> {
            asked.push_back(id);
            if (std::ranges::find(c.installed, id) == c.installed.end()) return std::nullopt;
            return platform::InstalledApp{id, "Displays", ""};
        };
        const auto app = ShelfTab::setupApp(c.issue, find);
        EXPECT_EQ(app ? std::optional(app->id) : std::nullopt, c.opens) << Words::shelfSetup(c.issue);
        // Whatever was looked up has to come from the platform's own list, so an unrelated program
        // such as a file manager cannot be opened by this button.
        for (const std::string& id : asked)
            EXPECT_NE(std::ranges::find(platform::displaySettingsApps, id), std::end(platform::displaySettingsApps)) << id;
    }
    // An empty function must be noticed before it is called, since calling an empty std::function
    // throws.
    EXPECT_EQ(ShelfTab::setupApp(S::NoFreeCorner{}, {}), std::nullopt) << "no way to look";
}

// Displays stacked so the lower one covers both bottom corners of the upper: the row says to move a
// display and, with a display settings program installed, its button opens that program; a start
// that fails is logged. Without one the row keeps its sentence and shows no button.
TEST_F(ShelfTabTest, TheNoFreeCornerIssueOpensTheDesktopsDisplaySettings) {
    // The upper display's bottom corners are at (0, 900) and (1440, 900). The lower one starts at
    // y 900 and spans x from -500 to 2060, so it touches both and neither is free.
    desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"},
                        platform::Screen{{-500, 900, 2560, 1440}, {-500, 900, 2560, 1440}, 0, "below", "Below"}});
    model().edits().setShelfDisplay("main", true);
    const QString sentence = QStringLiteral("Move a display so 1 bottom corner is free. Windows off to the side wait there.");

    tab();
    ASSERT_EQ(issueTexts(), std::vector<QString>{sentence});
    // The buttons run parallel to the issue rows, with null standing for a row that has none. The
    // search below confirms that no button was made at all, rather than one made and hidden.
    EXPECT_EQ(tab_->issueButtons()[0], nullptr) << "nothing installed to open";
    EXPECT_TRUE(tab_->findChildren<wendrix::PillButton*>(QStringLiteral("shelf.issueButton")).isEmpty());

    apps.add("xfce-display-settings", "Display");
    // The tab is built again after the program is installed, so its issue row is made with the
    // program there to be found.
    tab();
    ASSERT_EQ(issueTexts(), std::vector<QString>{sentence});
    wendrix::PillButton* button = tab_->issueButtons()[0];
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Open Displays"));
    button->click();
    EXPECT_EQ(apps.launches, std::vector<std::string>{"xfce-display-settings"});
    EXPECT_TRUE(panels.opened.empty()) << "no address is opened for it";

    // Registering the same id again, now with an error text, makes its next start fail. The button
    // from before is kept, so only the outcome of the click differs.
    apps.add("xfce-display-settings", "Display", {}, "no such program");
    // Earlier log lines are taken away first, so the count below covers this click alone.
    takeLines();
    button->click();
    // The fake records the attempt even though it fails, which shows that the click did reach the
    // program.
    EXPECT_EQ(apps.launches.size(), 2u);
    EXPECT_EQ(count("display settings not opened: no such program"), 1) << ::testing::PrintToString(lines);
}

TEST_F(ShelfTabTest, OtherManagersLeadTheIssueRowsWithoutButtons) {
    addSecondDisplay();
    model().edits().setShelfDisplay("side", true);
    tab();
    desktop.addApp("quicktile", "QuickTile");
    desktop.addApp("cortile", "Cortile");
    // The other programs appear only after the tab was built, so the model has to look again
    // before the tab can show them.
    model().checkOtherManagers();
    settle();
    EXPECT_EQ(issueTexts(), (std::vector<QString>{QStringLiteral("QuickTile also moves windows. Quit it, or the 2 will fight."),
                                                  QStringLiteral("Cortile also moves windows. Quit it, or the 2 will fight.")}));
    EXPECT_EQ(tab_->issueButtons(), (std::vector<wendrix::PillButton*>{nullptr, nullptr}));
}

TEST_F(ShelfTabTest, TheLastSwipeKeyStays) {
    edit([](ShelfSettings& s) { s.swipeKeys = Mods::control; });
    tab();
    const FenroSettings before = model().settings();
    // Control is the only key held for swiping, and switching it off would leave none. The click
    // must change nothing at all in the settings, so the whole of them is compared with the copy.
    tab_->swipeChip(0)->click();
    EXPECT_EQ(model().settings(), before);
    // Checked apart from the settings, because a button can change its own look on a click even
    // when the change is turned down.
    EXPECT_TRUE(tab_->swipeChip(0)->isOn());
    tab_->swipeChip(2)->click();
    EXPECT_EQ(shelf().swipeKeys, Mods::control | Mods::shift);
    EXPECT_TRUE(tab_->swipeChip(2)->isOn());
    EXPECT_EQ(tab_->swipeChip(2)->accessibleName(), QStringLiteral("Scroll sideways while holding, Shift"));
}

// The swipes need the wheel and the keys held: where the session's input gives neither (Plasma's
// Wayland session, an X server without its input extension) their keys are not offered.
TEST_F(ShelfTabTest, TheSwipeKeysShowOnlyWhereTheInputGivesTheWheel) {
    for (const InputReach reach : {InputReach::everything(), InputReach::kwinScript(), InputReach::withoutInputExtension()}) {
        SCOPED_TRACE(static_cast<int>(reach.session));
        // The hook is set before the tab is built, and each round builds a new one. The expected
        // visibility is read from the reach itself, so the test ties the row to that one ability
        // and not to a named session.
        model().hooks.inputReach = reach;
        tab();
        EXPECT_EQ(find<QWidget>(QStringLiteral("shelf.swipeKeys"))->isVisibleTo(tab_.get()), reach.wheel);
        EXPECT_TRUE(find<QWidget>(QStringLiteral("shelf.movingCard"))->isVisibleTo(tab_.get())) << "its glide stays";
    }
}

TEST_F(ShelfTabTest, TheLastTwoWidthStepsAreFadedAndStay) {
    // The steps are stored out of order on purpose, to show below when they get sorted.
    edit([](ShelfSettings& s) { s.widthSteps = {Fraction::threeQuarters, Fraction::quarter}; });
    tab();
    for (Fraction f : {Fraction::quarter, Fraction::threeQuarters}) {
        EXPECT_EQ(tab_->stepChip(f)->opacity(), ShelfTab::lastTwoOpacity) << rawValue(f);
        EXPECT_EQ(tab_->stepChip(f)->toolTip(), QStringLiteral("Next Width needs at least 2 widths")) << rawValue(f);
    }
    EXPECT_EQ(tab_->stepChip(Fraction::half)->opacity(), 1.0) << "an unlit chip stays opaque";
    // With two widths left, the click is turned down and the list keeps even its odd order. Adding
    // a half is accepted, and the list then comes out sorted: a quarter, a half, three quarters.
    tab_->stepChip(Fraction::quarter)->click();
    EXPECT_EQ(shelf().widthSteps, (std::vector<Fraction>{Fraction::threeQuarters, Fraction::quarter}));
    tab_->stepChip(Fraction::half)->click();
    EXPECT_EQ(shelf().widthSteps, (std::vector<Fraction>{Fraction::quarter, Fraction::half, Fraction::threeQuarters}));
    // With three widths any one of them may go, so the fading and the explaining tooltip both
    // disappear.
    for (Fraction f : {Fraction::quarter, Fraction::half, Fraction::threeQuarters}) {
        EXPECT_EQ(tab_->stepChip(f)->opacity(), 1.0) << rawValue(f);
        EXPECT_TRUE(tab_->stepChip(f)->toolTip().isEmpty()) << rawValue(f);
    }
    EXPECT_EQ(undoWrites, 0);
}

TEST_F(ShelfTabTest, ResetKeepsDisplaysAndRulesAndItsUndoKeepsLaterOnes) {
    edit([](ShelfSettings& s) {
        s.displays = {"main"};
        s.dim = 40;
        s.border = true;
        s.widthSteps = {Fraction::half, Fraction::third};
        s.rules = {ShelfRule{"org.a", "A", true, std::nullopt, std::nullopt}};
    });
    tab();
    // A copy, since the reset and its undo both change the settings that shelf() refers to.
    const ShelfSettings before = shelf();
    tab_->resetButton()->click();
    settle();
    // A default ShelfSettings is the measure of a full reset. Only the displays and the rules are
    // carried over, so dim, border and width steps have to be back at their defaults.
    ShelfSettings expected;
    expected.displays = before.displays;
    expected.rules = before.rules;
    EXPECT_EQ(shelf(), expected);
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(note->text, "Shelf settings are back to how they started.");
    EXPECT_EQ(undoWrites, 1);

    // A display turned on and a rule added after the reset outlive its undo.
    model().edits().setShelfDisplay("side", true);
    model().edits().addShelfRule("org.b", "B");
    note->undo();
    // The undo brings back the look from before the reset but leaves the displays and rules as
    // they are now. The rules are copied from the live settings here, so it is the size check
    // below that shows both are still listed.
    ShelfSettings undone = before;
    undone.displays = {"main", "side"};
    undone.rules = shelf().rules;
    EXPECT_EQ(shelf(), undone);
    EXPECT_EQ(shelf().rules.size(), 2u);
    EXPECT_EQ(undoWrites, 1) << "only the reset writes the undo line";
}

TEST_F(ShelfTabTest, RowsThatDependOnASwitchComeAndGo) {
    tab();
    // These two pointers are kept through all the changes below: the rows are hidden and shown in
    // place, not built anew.
    auto* where = find<QWidget>(QStringLiteral("shelf.indicatorAtTop"));
    auto* width = find<QWidget>(QStringLiteral("shelf.borderWidth"));
    // isHidden() tells whether the row itself was hidden, and so works although the tab is not on
    // screen yet.
    EXPECT_FALSE(where->isHidden());
    EXPECT_TRUE(width->isHidden()) << "the border starts off";
    find<wendrix::ChipRow>(QStringLiteral("shelf.indicator"))->chip(0)->click();
    EXPECT_EQ(shelf().indicator, ShelfSettings::Indicator::off);
    EXPECT_TRUE(where->isHidden());
    model().edits().shelfBinding(&ShelfSettings::border).set(true);
    EXPECT_FALSE(width->isHidden());
    EXPECT_TRUE(tab_->lookSample()->border());
    model().edits().shelfBinding(&ShelfSettings::border).set(false);
    EXPECT_TRUE(width->isHidden());

    EXPECT_TRUE(tab_->screenReaderLine()->isHidden());
    desktop.screenReaderOn = true;
    // The motion setting has nothing to do with the screen reader. It only supplies a settings
    // change, the moment at which the tab reads the screen reader's state again.
    model().edits().shelfBinding(&ShelfSettings::motion).set(false);
    EXPECT_FALSE(tab_->screenReaderLine()->isHidden()) << "read again with the settings";
    tab_->hide();
    desktop.screenReaderOn = false;
    tab_->show();
    EXPECT_TRUE(tab_->screenReaderLine()->isHidden()) << "read again as the tab shows";
    EXPECT_EQ(undoWrites, 0);
}

TEST_F(ShelfTabTest, AddAppTakesUnlistedAppsUpToForty) {
    edit([](ShelfSettings& s) {
        // With 38 rules, two places are left below the limit of 40.
        for (int i = 0; i < 38; ++i) s.rules.push_back(ShelfRule{"org.app" + std::to_string(i), "App", false, Fraction::third, std::nullopt});
    });
    tab();
    ShelfAppsCard* card = tab_->appsCard();
    EXPECT_TRUE(card->addButton()->isEnabled());
    EXPECT_TRUE(card->addButton()->toolTip().isEmpty());
    pick({{"org.app0", "Again"}});
    EXPECT_EQ(shelf().rules[0], (ShelfRule{"org.app0", "App", false, Fraction::third, std::nullopt})) << "a listed app stays as it was";
    // One choice mixes all the outcomes: X1 and X2 take places 39 and 40, the already listed
    // org.app1 is passed over without using one up, and X3 and X4 find the list full and are
    // dropped.
    pick({{"org.x1", "X1"}, {"org.app1", "Again"}, {"org.x2", "X2"}, {"org.x3", "X3"}, {"org.x4", "X4"}});
    ASSERT_EQ(shelf().rules.size(), 40u);
    EXPECT_EQ(shelf().rules[38].appId, "org.x1");
    EXPECT_EQ(shelf().rules[39].appId, "org.x2");
    EXPECT_FALSE(card->addButton()->isEnabled());
    EXPECT_EQ(card->addButton()->toolTip(), QStringLiteral("There can be at most 40."));
    EXPECT_EQ(card->rows().size(), 40u);
    EXPECT_EQ(panels.openAsks[0], Dialogs::applicationAsk(true));
}

TEST_F(ShelfTabTest, ARuleReadsItsSummaryAndChangesThroughItsMenu) {
    tab();
    pick({{"org.example.notes", "Notes"}});
    ASSERT_EQ(tab_->appsCard()->rows().size(), 1u);
    // Looks the menu button up anew each time, because a change to the rule may replace the row
    // and its button with it.
    const auto menuOf = [this] { return tab_->appsCard()->rows()[0]->findChild<ShelfRuleMenu*>(); };
    EXPECT_EQ(menuOf()->text(), QStringLiteral("Always floats"));
    EXPECT_EQ(menuOf()->accessibleName(), QStringLiteral("Rule for Notes"));
    QMenu* menu = menuOf()->makeMenu();
    const QList<QAction*> items = menu->actions();
    // The items are used by position from here on: 0 switches floating, 1 holds the widths and 2
    // holds the places to open at.
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[0]->isChecked()) << "a new rule floats";

    // Choosing a width while floating stores it; the summary keeps to floating.
    items[1]->menu()->actions()[2]->trigger();
    settle();
    EXPECT_EQ(shelf().rules[0].width, Fraction::third);
    EXPECT_EQ(menuOf()->text(), QStringLiteral("Always floats"));

    // With floating off, the summary joins what is set, width first and then place. A rule that
    // sets nothing points to the general settings instead.
    const struct {
        const char* what;
        std::function<void(ShelfRule&)> change;
        const char* summary;
    } cases[] = {
        {"nothing set", [](ShelfRule& r) { r = {r.appId, r.name, false, std::nullopt, std::nullopt}; }, "As set above"},
        {"a third and the end", [](ShelfRule& r) { r = {r.appId, r.name, false, Fraction::third, ShelfRule::OpensAt::end}; },
         "1/3, Opens at the end"},
        {"the start", [](ShelfRule& r) { r = {r.appId, r.name, false, std::nullopt, ShelfRule::OpensAt::start}; },
         "Opens at the start"},
    };
    for (const auto& c : cases) {
        // Each case replaces the whole rule but carries over its id and name, since the rule is
        // found again by its id in the next round.
        model().edits().changeShelfRule("org.example.notes", c.change);
        settle();
        EXPECT_EQ(menuOf()->text(), QString::fromUtf8(c.summary)) << c.what;
    }
    // The menu's items each set one field.
    QMenu* again = menuOf()->makeMenu();
    // The last case left the rule opening at the start, so choosing the item at position 2 shows a
    // real change to the end.
    again->actions()[2]->menu()->actions()[2]->trigger();
    settle();
    EXPECT_EQ(shelf().rules[0].opensAt, ShelfRule::OpensAt::end);
    menuOf()->makeMenu()->actions()[1]->menu()->actions()[0]->trigger();
    settle();
    EXPECT_EQ(shelf().rules[0].width, std::nullopt);
    // The cases above turned floating off, so triggering the item turns it on again.
    menuOf()->makeMenu()->actions()[0]->trigger();
    settle();
    EXPECT_TRUE(shelf().rules[0].floats);
    EXPECT_EQ(undoWrites, 0);
}

TEST_F(ShelfTabTest, RemovingARuleRemovesEveryCopy) {
    edit([](ShelfSettings& s) {
        // The two entries for org.a differ in name and in floating, so only the shared id can lead
        // to both being removed.
        s.rules = {ShelfRule{"org.a", "A", true, std::nullopt, std::nullopt}, ShelfRule{"org.b", "B", true, std::nullopt, std::nullopt},
                   ShelfRule{"org.a", "A again", false, std::nullopt, std::nullopt}};
    });
    tab();
    QWidget* first = tab_->appsCard()->rows()[0];
    // The button is searched for by object name as a plain widget, then cast to reach click(). The
    // check below covers both a missing widget and one of another type.
    auto* remove = dynamic_cast<QAbstractButton*>(first->findChild<QWidget*>(QStringLiteral("shelfRule.remove")));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->accessibleName(), QStringLiteral("Remove A"));
    remove->click();
    settle();
    ASSERT_EQ(shelf().rules.size(), 1u);
    EXPECT_EQ(shelf().rules[0].appId, "org.b");
    EXPECT_EQ(tab_->appsCard()->rows().size(), 1u);

    // A removal or a change for an application no longer listed saves nothing.
    QObject watch;
    bool changed = false;
    // The model outlives this test's body, while the lambda refers to a local variable. With watch
    // as the context object, the connection ends when watch is destroyed.
    QObject::connect(&model(), &FenroModel::settingsChanged, &watch, [&changed] { changed = true; });
    model().edits().removeShelfRule("org.a");
    model().edits().changeShelfRule("org.a", [](ShelfRule& r) { r.floats = false; });
    EXPECT_FALSE(changed);
    EXPECT_EQ(shelf().rules[0].appId, "org.b");
}

} // namespace
} // namespace fenro
