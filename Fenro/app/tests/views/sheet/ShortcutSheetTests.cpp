/*
 * Tests the shortcut sheet and the panel that opens it, by typing and clicking in the real widgets
 * over a fake controller that records calls as text. Opening fixes which application and window a
 * command will act on; running a row closes the panel before the controller is called. Because a
 * new window is made at every opening, the helpers reach widgets through the panel's current
 * sheet. The opening helper toggles the panel, so it must be closed first.
 */
#include "fenro/app/sheet/ShortcutSheet.h"
#include "fenro/app/sheet/ShortcutSheetPanel.h"

#include "FakeSheetController.h"
#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/controls/SearchBox.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/workspace/Workspace.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimKeyLabels.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/ViewHarness.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace fenro {
namespace {

using Front = ShortcutSheetPanel::Front;
using testing::FakeSheetController;

// The tests tell layouts apart by id and name, so the shape is the same throughout. The id later
// appears after "custom." in row names and run requests.
CustomLayout layout(std::string id, std::string name) {
    return {std::move(id), std::move(name), LayoutShape::grid(Cell{3, 1, 0, 0, 2, 1}), std::nullopt};
}

// Members are built in the order written and destroyed in reverse. The panel comes last because it
// is constructed from the desktop and the key labels, and is therefore also the first to go.
struct SheetTest : ::testing::Test {
    wendrix::ViewHarness& harness = wendrix::ViewHarness::shared();
    FakeSheetController controller;
    platform::SimKeyLabels keys;
    platform::SimDesktop desktop;
    ShortcutSheetPanel panel{{desktop, desktop, keys}};

    void SetUp() override { harness.reset(); }
    void TearDown() override { harness.reset(); }

    // Without a front, the panel works out by itself what is in front; with one, the test decides.
    // If the panel were already open, toggling would close it and the expectation would fail. The
    // returned sheet belongs to this opening, so it should not be used after the next.
    ShortcutSheet& open(std::optional<Front> front = std::nullopt) {
        panel.toggle(controller, front);
        EXPECT_TRUE(panel.showing());
        return *panel.sheet();
    }
    QLineEdit* input() { return panel.sheet()->searchBox()->input(); }
    // Sends real key events that append to what the field already holds, so a test must empty the
    // field before typing a fresh query.
    void type(const QString& text) { QTest::keyClicks(input(), text); }
    template <class T = QWidget>
    T* find(const QString& name) {
        return panel.sheet()->findChild<T*>(name);
    }
    // Asks whether the widget would be visible within the sheet, whatever the state of the window
    // around it. A widget that does not exist counts as not shown.
    bool shown(const QString& name) {
        QWidget* w = find(name);
        return w && w->isVisibleTo(panel.sheet());
    }
};

TEST(ShortcutSheetCapture, TakesTheFrontApplicationThisApplicationsWindowOrTheTarget) {
    constexpr platform::Pid own = 1;
    const platform::RunningApp other{4242, "com.example.editor", "Editor"};
    const platform::RunningApp self{own, "app.fenro.Fenro", "Fenro"};
    const platform::OwnWindow settingsWindow{77, 77, {0, 0, 960, 640}, false, true, true};
    // Besides its id and size, this window differs from the settings window only in the last flag.
    // That flag decides whether a key window of this application becomes the target itself.
    const platform::OwnWindow panelWindow{78, 78, {0, 0, 300, 400}, false, true, false};
    struct Case {
        const char* what;
        std::optional<platform::RunningApp> front;
        std::optional<platform::OwnWindow> key;
        std::optional<platform::Pid> target;
        Front expected;
    };
    // Read from the top: without a front application nothing is targeted, even though target 9 is
    // given. Another application wins over key window and target. When this application is in
    // front, its settings window is taken as process 1 with window 77; otherwise the target is
    // used without a window, or nothing if there is none.
    const std::vector<Case> cases{
        {"no front application", std::nullopt, settingsWindow, 9, {}},
        {"another application", other, settingsWindow, 9, {4242, std::nullopt}},
        {"this one, settings window key", self, settingsWindow, 9, {own, 77}},
        {"this one, a panel key", self, panelWindow, 9, {9, std::nullopt}},
        {"this one, a panel key, no target", self, panelWindow, std::nullopt, {}},
        {"this one, no key window", self, std::nullopt, 9, {9, std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortcutSheetPanel::capture(c.front, own, c.key, c.target), c.expected) << c.what;
}

TEST_F(SheetTest, RunsOnWhatWasInFrontWhenItOpened) {
    const platform::Pid editor = desktop.addApp("com.example.editor", "Editor");
    desktop.launch(editor);
    desktop.activate(editor);
    open();
    EXPECT_EQ(panel.front(), (Front{editor, std::nullopt}));
    // What is in front afterwards does not matter.
    desktop.activate(platform::SimDesktop::kOwnPid);
    panel.run(Command::leftHalf);
    EXPECT_FALSE(panel.showing()) << "closed before the command runs";
    // The fake controller writes the command, the process and the window, with "none" where a part
    // is missing.
    EXPECT_EQ(controller.calls, std::vector<std::string>{"run leftHalf " + std::to_string(editor) + " none"});

    // The settings window is key: that window moves.
    controller.calls.clear();
    // This application is still in front from the step above, so making its own window key is
    // enough for the sheet to aim at process 1 and that window.
    const auto settingsWindow = desktop.addOwnWindow({100, 100, 960, 640});
    desktop.keyWindow = settingsWindow;
    open();
    panel.run(Command::rightHalf);
    EXPECT_EQ(controller.calls, std::vector<std::string>{"run rightHalf 1 " + std::to_string(settingsWindow.id)});

    // A panel of this application is key: the target application, or none.
    controller.calls.clear();
    // The same window stays key but no longer counts as a normal one, so it is treated like a
    // panel and the controller's target is used instead.
    desktop.window(settingsWindow).normal = false;
    controller.target = 4242;
    open();
    panel.run(Command::full);
    controller.target = std::nullopt;
    open();
    panel.run(Command::full);
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"run full 4242 none", "run full none none"}));
}

TEST_F(SheetTest, ToggleClosesAndItsOwnRowOnlyCloses) {
    open(Front{});
    QWidget* first = panel.window();
    panel.toggle(controller);
    EXPECT_FALSE(panel.showing());
    EXPECT_EQ(panel.window(), first) << "closing keeps the window until the next opening";
    open(Front{});
    EXPECT_NE(panel.window(), first) << "a new window at every opening";
    // The sheet's own command has nothing left to do once the sheet closes, so no call may reach
    // the controller.
    panel.run(Command::showShortcuts);
    EXPECT_FALSE(panel.showing());
    EXPECT_TRUE(controller.calls.empty());
}

TEST_F(SheetTest, TheWindowShowsTheWholeWidthOfTheSheet) {
    open(Front{});
    ASSERT_NE(panel.sheet(), nullptr);
    // Both sides are checked: the window is as wide as the sheet, and the sheet has its intended
    // width. Either check alone would miss a sheet that is cut off or squeezed.
    EXPECT_EQ(panel.window()->width(), panel.sheet()->geometry().width());
    EXPECT_EQ(panel.sheet()->geometry().width(), ShortcutSheet::width);
}

// A command with a second key lists it under its first; the row names both.
TEST_F(SheetTest, SecondKeysAreListedUnderTheirFirst) {
    const wendrix::Shortcut second{12, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option};
    controller.current.setSecondShortcut("leftHalf", second);
    ShortcutSheet& sheet = open(Front{});
    QWidget* row = sheet.findChild<QWidget*>(QStringLiteral("sheet.command.leftHalf"));
    ASSERT_NE(row, nullptr);
    auto* caps = row->findChild<KeyCaps*>(QStringLiteral("sheet.secondKey"));
    ASSERT_NE(caps, nullptr);
    QWidget* both = row->findChild<QWidget*>(QStringLiteral("sheet.bothKeys"));
    ASSERT_NE(both, nullptr);
    // Direct children only, so that key caps nested deeper cannot disturb the count of two.
    const auto all = both->findChildren<KeyCaps*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(all.size(), 2);
    // The order in which children are found says nothing about their place on screen, so the first
    // key is whichever of the two is not named as the second.
    const KeyCaps* first = all[0] == caps ? all[1] : all[0];
    // Both positions are mapped into the row, which gives the heights a common origin before they
    // are compared.
    EXPECT_GT(caps->mapTo(row, QPoint(0, 0)).y(), first->mapTo(row, QPoint(0, 0)).y()) << "under the first";
    EXPECT_TRUE(row->accessibleDescription().endsWith(QStringLiteral(", ") + KeyCaps::text(second, keys)))
        << row->accessibleDescription().toStdString();
    QWidget* other = sheet.findChild<QWidget*>(QStringLiteral("sheet.command.rightHalf"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->findChild<KeyCaps*>(QStringLiteral("sheet.secondKey")), nullptr);
}

// A "custom." id is looked up among the stored layouts and runs on the captured front. An unknown
// one is logged and answered with a beep, yet the panel still closes. A "workspace." id is passed
// on whole as a binding. The panel is opened again before each run because running closes it.
TEST_F(SheetTest, YoursRunsLayoutsOnTheFrontAndRefusesUnknownIds) {
    controller.current.customLayouts = {layout("0000000a", "Wide")};
    open(Front{4242, std::nullopt});
    panel.runYours("custom.0000000a");
    open(Front{4242, std::nullopt});
    panel.runYours("custom.0badc0de");
    EXPECT_FALSE(panel.showing());
    open(Front{4242, std::nullopt});
    panel.runYours("workspace.0000000c");
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"yours 0000000a 4242 none",
                                                          "log refused: no layout of yours with the id 0badc0de", "beep",
                                                          "binding workspace.0000000c"}));
}

TEST_F(SheetTest, FooterNamesTheSheetsShortcutOrEscapeAlone) {
    EXPECT_EQ(ShortcutSheet::closeText(controller.current, keys), "Press Ctrl+Alt+Super+/ or Escape to close");
    // Clearing the sheet's shortcut leaves Escape as the only key to name. It happens before
    // opening, so the footer is checked against the same settings as the text function.
    controller.current.cleared.insert(Command::showShortcuts);
    EXPECT_EQ(ShortcutSheet::closeText(controller.current, keys), "Press Escape to close");
    open(Front{});
    EXPECT_EQ(find<wendrix::InkText>("sheet.close")->text(), QStringLiteral("Press Escape to close"));
    EXPECT_EQ(find<wendrix::InkText>("sheet.hint")->text(), QStringLiteral("Click a layout to use it. Type to search every layout."));
}

// A keymap loaded while the sheet is open (the German one: Z and Y change places, the slash key
// gives a hyphen): once the views hear of it, the rows and the footer name the new layout's keys.
TEST_F(SheetTest, RowsAndFooterNameTheKeysOfANewKeyboardLayout) {
    open(Front{});
    // Finds the row anew at each call, since relabeling may replace it and a pointer from before
    // could be left dangling.
    const auto restore = [&] { return find("sheet.command.restore"); };
    const auto caps = [&] {
        auto* found = dynamic_cast<KeyCaps*>(restore()->findChild<QWidget*>(QStringLiteral("keyCaps")));
        return found ? found->text() : QStringLiteral("<none>");
    };
    ASSERT_NE(restore(), nullptr);
    EXPECT_EQ(caps(), QStringLiteral("Ctrl+Alt+Super+Z"));
    EXPECT_EQ(find<wendrix::InkText>("sheet.close")->text(), QStringLiteral("Press Ctrl+Alt+Super+/ or Escape to close"));

    // The labels are given in lower case and shown in capitals. Restore's key turns from Z into Y,
    // and the footer's slash becomes a hyphen.
    keys.overrides = {{6, "y"}, {16, "z"}, {44, "-"}};
    // Parts of earlier views wait to be deleted, over key labels that are gone: deleted first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    KeyCaps::relabelAll();
    ASSERT_NE(restore(), nullptr);
    EXPECT_EQ(caps(), QStringLiteral("Ctrl+Alt+Super+Y"));
    EXPECT_EQ(restore()->accessibleDescription(), QStringLiteral("Ctrl+Alt+Super+Y"));
    EXPECT_EQ(find<wendrix::InkText>("sheet.close")->text(), QStringLiteral("Press Ctrl+Alt+Super+- or Escape to close"));
}

TEST_F(SheetTest, SearchShowsColumnsYoursOrTheNoMatchLine) {
    controller.current.customLayouts = {layout("0000000a", "Quokka wide")};
    ShortcutSheet& sheet = open(Front{});
    EXPECT_EQ(find<wendrix::InkText>("sheet.title")->text(), QStringLiteral("Fenro shortcuts"));
    EXPECT_TRUE(shown("sheet.columns"));
    EXPECT_TRUE(shown("sheet.yours"));
    EXPECT_TRUE(shown("sheet.command.leftHalf"));

    // Blanks alone do not count as a search: nothing gets selected, while the hint's text gives
    // way to a single space.
    type(QStringLiteral("   "));
    EXPECT_EQ(sheet.model().selected(), std::nullopt);
    EXPECT_EQ(find<wendrix::InkText>("sheet.hint")->text(), QStringLiteral(" "));
    // Field and query are both emptied, since the next typed word would otherwise follow the three
    // blanks.
    input()->clear();
    sheet.setQuery(QString());

    // Lower case finds "Quokka wide", so the match ignores case. The rows of built-in commands
    // that do not match are hidden.
    type(QStringLiteral("quokka"));
    EXPECT_FALSE(shown("sheet.command.leftHalf"));
    EXPECT_TRUE(shown("sheet.yours.custom.0000000a"));
    EXPECT_FALSE(shown("sheet.noMatch"));

    sheet.setQuery(QStringLiteral("zz"));
    EXPECT_TRUE(shown("sheet.noMatch"));
    EXPECT_EQ(find<wendrix::InkText>("sheet.noMatchText")->text(), QStringLiteral("No layout matches \u201czz\u201d."));
    EXPECT_FALSE(shown("sheet.yours"));

    // A new layout shows at once, by the live settings.
    controller.change([](FenroSettings& s) { s.customLayouts.push_back(layout("0000000b", "zz top")); });
    EXPECT_FALSE(shown("sheet.noMatch"));
    EXPECT_TRUE(shown("sheet.yours.custom.0000000b"));
}

TEST_F(SheetTest, KeysMoveSelectRunAndClose) {
    ShortcutSheet& sheet = open(Front{4242, std::nullopt});
    // Return with nothing selected runs nothing and the sheet stays.
    QTest::keyClick(input(), Qt::Key_Return);
    EXPECT_TRUE(controller.calls.empty());
    EXPECT_TRUE(panel.showing());

    // Typing selects the first match by itself. Up from there stays put instead of wrapping to the
    // end, and Down moves to the next match, which Return then runs.
    type(QStringLiteral("left"));
    const Command first = sheet.model().sections().front().commands.front();
    EXPECT_EQ(sheet.model().selected(), first);
    QTest::keyClick(input(), Qt::Key_Up);
    EXPECT_EQ(sheet.model().selected(), first);
    QTest::keyClick(input(), Qt::Key_Down);
    const auto second = sheet.model().selected();
    ASSERT_TRUE(second);
    EXPECT_NE(*second, first);
    QTest::keyClick(input(), Qt::Key_Return);
    EXPECT_FALSE(panel.showing());
    EXPECT_EQ(controller.calls, std::vector<std::string>{"run " + std::string(second->rawValue()) + " 4242 none"});

    // Escape empties the search, then closes the sheet.
    open(Front{});
    // Escape has two stages: with text in the field it only clears, and a second press on the
    // empty field closes.
    type(QStringLiteral("half"));
    QTest::keyClick(input(), Qt::Key_Escape);
    EXPECT_TRUE(panel.showing());
    EXPECT_EQ(input()->text(), QString());
    QTest::keyClick(input(), Qt::Key_Escape);
    EXPECT_FALSE(panel.showing());
}

TEST_F(SheetTest, ClickingARowRunsItAndTheSelectedRowIsLit) {
    controller.current.customLayouts = {layout("0000000a", "<b>Wide</b>")};
    ShortcutSheet& sheet = open(Front{4242, std::nullopt});
    QWidget* row = find("sheet.command.rightHalf");
    ASSERT_TRUE(row);
    // Four pixels from the right edge at half height. The same point is sampled before and after,
    // so a changed color comes from the highlight.
    const QPoint inside(row->width() - 4, row->height() / 2);
    const QColor plain = harness.grab(*row).pixelColor(inside);
    sheet.hover(Command::rightHalf, {-1, -1});
    EXPECT_EQ(sheet.model().selected(), Command::rightHalf);
    EXPECT_NE(harness.grab(*row).pixelColor(inside), plain) << "the highlight shows behind it";

    QTest::mouseClick(row, Qt::LeftButton, {}, inside);
    // The click ran the command and closed the panel, so it is opened again, and the row of the
    // custom layout is looked up in the new sheet.
    open(Front{4242, std::nullopt});
    QWidget* yours = find("sheet.yours.custom.0000000a");
    ASSERT_TRUE(yours);
    // Outside names are plain text.
    EXPECT_EQ(yours->accessibleName(), QStringLiteral("<b>Wide</b>"));
    QTest::mouseClick(yours, Qt::LeftButton, {}, QPoint(4, yours->height() / 2));
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"run rightHalf 4242 none", "yours 0000000a 4242 none"}));
}

TEST_F(SheetTest, YoursAndColumnsScrollPastTheirLimits) {
    // Stores the given number of layouts, opens the sheet to measure the height of their scroll
    // area, and closes it again so that the next opening does not toggle it shut.
    const auto withYours = [this](int rows) {
        controller.current.customLayouts.clear();
        for (int i = 0; i < rows; ++i) {
            // Eight hexadecimal digits and the terminator. Row 18, for example, gets the id
            // "00000012".
            char id[9];
            std::snprintf(id, sizeof id, "%08x", i);
            controller.current.customLayouts.push_back(layout(id, "Layout " + std::to_string(i)));
        }
        open(Front{});
        const int height = find("sheet.yoursScroll")->height();
        panel.toggle(controller);
        return height;
    };
    // Three layouts need 48, while nineteen stop at the limit of 192 and the rest is reached by
    // scrolling.
    EXPECT_EQ(withYours(19), 192);
    EXPECT_EQ(withYours(3), 48);

    // Every command with keys: the columns scroll exactly when the heavier one weighs 25 or more.
    std::set<bool> seen;
    for (const std::string query : {"", "third", "left"}) {
        ShortcutSheet& sheet = open(Front{});
        sheet.setQuery(QString::fromStdString(query));
        seen.insert(sheet.columnsScroll() != nullptr);
        // The widget tree has to agree with the model's own decision: a scroll view exists exactly
        // when the model asks for one, and then has the fixed height of 560.
        EXPECT_EQ(sheet.columnsScroll() != nullptr, sheet.model().columnsScroll()) << query;
        if (sheet.columnsScroll()) {
            EXPECT_EQ(sheet.columnsScroll()->height(), 560) << query;
        }
        panel.toggle(controller);
    }
    EXPECT_EQ(seen.size(), 2u) << "both with and without the scroll view";
}

} // namespace
} // namespace fenro
