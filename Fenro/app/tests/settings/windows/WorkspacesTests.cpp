// The workspaces card, its editor sheet, the tiles of your layouts and the workspace list, over a
// simulated desktop's controller.

#include "fenro/app/controls/EditorSheet.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/app/controls/NameField.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/settings/windows/WorkspaceEditor.h"
#include "fenro/app/panel/WorkspaceList.h"
#include "fenro/app/settings/windows/WorkspaceRow.h"
#include "fenro/app/settings/windows/WorkspacesCard.h"
#include "fenro/app/panel/YourTile.h"
#include "fenro/app/panel/YoursTiles.h"

#include "ModelFixture.h"
#include "TestApp.h"
#include "platform/sim/SimKeyLabels.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/RowIconButton.h"
#include "wendrix/views/controls/ShortcutField.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fenro {
namespace {

using Entry = Workspace::Entry;
using Choice = WorkspaceEditor::AppChoice;

// Left half and no display are defaults for tests that don't care about the place. They differ
// from what the editor gives an added app, which is full.
Entry entry(std::string appId, std::string name, LayoutRef place = LayoutRef::command(Command::leftHalf),
            std::optional<int> display = std::nullopt) {
    return Entry{std::move(appId), std::move(name), std::move(place), display};
}

// Ids are eight lower-case hex digits padded with zeros: 10 gives "0000000a". The buffer holds
// those eight and the terminating null.
std::string hexId(int n) {
    char id[9];
    std::snprintf(id, sizeof id, "%08x", n);
    return id;
}

// Keeps one card in an offscreen host. Tests either change the model and read the card, or press
// the card's controls and read the stored workspaces back.
class WorkspacesTest : public test::ModelFixture {
protected:
    WorkspacesTest() { testing::testApp(); }
    // The card is built with the host as its parent and is also owned by a unique_ptr. It has to
    // go first, since a host deleted earlier would delete its child too and leave the pointer
    // dangling.
    ~WorkspacesTest() override {
        card.reset();
        host.reset();
    }

    // Creates and starts the model on the first call and returns the same one later, so store()
    // may come before or after show(). stored() uses the model directly and needs one of these
    // calls first.
    FenroModel& controller() {
        if (!model) make().start();
        return *model;
    }
    WorkspacesCard& show() {
        controller();
        host = std::make_unique<QWidget>();
        // Set on the host before the card is built inside it, so the card is already in an
        // offscreen environment when its controls are made.
        wendrix::ViewEnvironment::setOffscreen(host.get(), true);
        card = std::make_unique<WorkspacesCard>(*model, wendrix::Binding<std::optional<UndoNote>>::over(note), host.get());
        host->resize(700, 500);
        host->show();
        return *card;
    }
    // Adds the whole list within one change, so the card is brought up to date for the batch and
    // not for each workspace.
    void store(std::vector<Workspace> workspaces) {
        controller().change([&workspaces](FenroSettings& s) {
            for (auto& w : workspaces) s.addWorkspace(w);
        });
    }
    static Workspace workspace(int n, std::string name, std::vector<Entry> entries = {},
                               std::optional<wendrix::Shortcut> shortcut = std::nullopt) {
        return Workspace::make(hexId(n), std::move(name), shortcut, std::move(entries));
    }
    // Asks the card again at each use, because a sheet that was closed and reopened has a
    // different editor from the one a test saw before.
    WorkspaceEditor& editor() {
        EXPECT_NE(card->editor(), nullptr);
        return *card->editor();
    }
    // Null when no workspace has the id. The pointer looks into the live settings, so take a copy
    // to compare the state before and after a change.
    const Workspace* stored(const std::string& id) { return model->settings().workspace(id); }
    template <typename T = QWidget>
    static std::vector<T*> all(QWidget* in, const char* name) {
        return in->findChildren<T*>(QString::fromLatin1(name));
    }
    // Sends the press straight to the widget and handles it before returning, so neither keyboard
    // focus nor an active window is needed.
    static void key(QWidget* to, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
    }
    static QStringList titles(QMenu& menu) {
        QStringList out;
        for (QAction* action : menu.actions()) out << action->text();
        return out;
    }
    // Searches depth first and returns the first action with the title, so a test need not know
    // which submenu holds it. An action that opens a submenu is compared by its own title before
    // its content is searched. Null means no match at any depth.
    static QAction* action(QMenu& menu, const QString& title) {
        for (QAction* a : menu.actions()) {
            if (a->text() == title) return a;
            if (a->menu()) {
                if (QAction* inner = action(*a->menu(), title)) return inner;
            }
        }
        return nullptr;
    }
    // The rows' widgets of the entries, in order (the editor rebuilds them after each change).
    std::vector<QWidget*> entryRows() {
        std::vector<QWidget*> out;
        // The names count up from 0 without gaps, so the first missing one ends the list, and a
        // workspace with no entries gives an empty vector.
        for (int i = 0;; ++i) {
            auto* row = editor().body()->findChild<QWidget*>(QStringLiteral("workspaceEditor.entry.%1").arg(i));
            if (!row) return out;
            out.push_back(row);
        }
    }

    std::optional<UndoNote> note;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<WorkspacesCard> card;
};

TEST_F(WorkspacesTest, TheCreatingButtonsFollowHowManyWorkspacesThereAre) {
    WorkspacesCard& c = show();
    EXPECT_TRUE(c.rows().empty());
    // With nothing stored, saving the open windows is the suggested way to start. The first
    // workspace takes that emphasis away again, as checked after the store below.
    EXPECT_TRUE(c.saveOpenButton()->prominent());
    EXPECT_FALSE(c.newButton()->prominent());
    EXPECT_FALSE(c.importButton()->prominent());

    store({workspace(1, "Office")});
    EXPECT_EQ(c.rows().size(), 1u);
    EXPECT_FALSE(c.saveOpenButton()->prominent());

    std::vector<Workspace> more;
    // 2 to 39 adds 38 to the one already stored, which makes 39: one under the limit, so the
    // buttons must still be enabled.
    for (int n = 2; n <= 39; ++n) more.push_back(workspace(n, "W" + std::to_string(n)));
    store(more);
    ASSERT_EQ(model->settings().workspaces.size(), 39u);
    EXPECT_TRUE(c.buttonRow()->isEnabled());
    c.newButton()->click();
    EXPECT_EQ(model->settings().workspaces.size(), 40u);
    // Closing through setEditing() doesn't drop the new, empty workspace as Done would. It stays
    // stored, so the count remains at the limit of 40 and the row of buttons is disabled.
    c.setEditing(std::nullopt);
    EXPECT_FALSE(c.buttonRow()->isEnabled());
    EXPECT_FALSE(c.newButton()->isEnabled());
    EXPECT_EQ(c.buttonRow()->toolTip(), QStringLiteral("There can be at most 40."));
    // Back to 39, so the limit has to be evaluated again on removal and its tooltip cleared.
    c.rows().back()->removeButton()->click();
    EXPECT_TRUE(c.buttonRow()->isEnabled());
    EXPECT_TRUE(c.buttonRow()->toolTip().isEmpty());
}

TEST_F(WorkspacesTest, RowsSummariseTheirWorkspaceOrTheirClash) {
    // Given to two workspaces below, which is what makes them clash.
    const wendrix::Shortcut keys{3, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::command};
    Workspace twoAuto = workspace(3, "Studio", {entry("org.example.a", "A"), entry("org.example.b", "B")});
    // Stored displays are what make a workspace run by itself, and the summary mentions it for
    // that reason.
    twoAuto.displays = std::vector<std::string>{"1440x900"};
    store({workspace(1, "Empty"), workspace(2, "One", {entry("org.example.a", "A")}), twoAuto,
           workspace(4, "Left", {entry("org.example.a", "A")}, keys), workspace(5, "Right", {entry("org.example.a", "A")}, keys)});
    WorkspacesCard& c = show();
    ASSERT_EQ(c.rows().size(), 5u);
    struct Case {
        std::size_t row;
        QString summary;
        bool runs;
    };
    // Covers the plural at 0, the singular at 1 and the added words for stored displays. A
    // workspace without entries has nothing to run, so its button is disabled.
    for (const Case& k : std::vector<Case>{{0, "0 windows", false}, {1, "1 window", true}, {2, "2 windows, runs when the displays change", true}}) {
        EXPECT_EQ(c.rows()[k.row]->summary()->text(), k.summary);
        EXPECT_EQ(c.rows()[k.row]->runButton()->isEnabled(), k.runs);
        EXPECT_FALSE(c.rows()[k.row]->clashing());
    }
    // A clash takes the place of the window count, and each of the two rows names the other one.
    EXPECT_EQ(c.rows()[3]->summary()->text(), QStringLiteral("Also set for Right."));
    EXPECT_EQ(c.rows()[4]->summary()->text(), QStringLiteral("Also set for Left."));
    for (std::size_t i : {3u, 4u}) {
        EXPECT_TRUE(c.rows()[i]->clashing());
        EXPECT_TRUE(c.rows()[i]->shortcutField()->clashes());
        EXPECT_EQ(c.rows()[i]->summary()->ink(), wendrix::Ink::danger()) << "the clash in the danger ink";
    }
    EXPECT_EQ(c.rows()[1]->summary()->ink(), wendrix::Ink::tertiary());
    EXPECT_FALSE(c.rows()[1]->shortcutField()->clashes());
    EXPECT_EQ(c.rows()[1]->runButton()->accessibleName(), QStringLiteral("Run One"));

    // Run runs the row's workspace.
    takeLines();
    c.rows()[1]->runButton()->click();
    // The log was emptied just before the click, so these lines come from the run and not from the
    // setup.
    const auto ran = takeLines();
    // Matches the start of the line, up to the colon after the id: the test fixes which workspace
    // ran but not what the run reported about it.
    EXPECT_TRUE(std::any_of(ran.begin(), ran.end(), [](const std::string& l) { return l.starts_with("workspace workspace." + hexId(2) + ": "); }));
    // Clearing a shortcut stores the workspace without one, and the clash goes from both rows.
    c.rows()[3]->shortcutField()->clear();
    EXPECT_FALSE(stored(hexId(4))->shortcut.has_value());
    // The other row was not touched; its clash must go because the shortcut it shared is no longer
    // set twice.
    EXPECT_FALSE(c.rows()[4]->clashing());
    // Change opens the editor on the row's workspace.
    c.rows()[2]->changeButton()->click();
    ASSERT_TRUE(c.editing().has_value());
    EXPECT_EQ(c.editing()->id, hexId(3));
    // False for a workspace that was already stored. This flag decides whether closing the editor
    // may drop an empty one.
    EXPECT_FALSE(c.editing()->created);
    EXPECT_EQ(editor().nameField()->text(), QStringLiteral("Studio"));
    EXPECT_EQ(editor().width(), WorkspaceEditor::sheetWidth);
    EXPECT_EQ(c.sheet()->windowModality(), Qt::WindowModal);
}

TEST_F(WorkspacesTest, ANewWorkspaceLeftEmptyGoesButASavedOneEmptiedStays) {
    // Takes the name "Workspace 2" in advance. The new one must then get the free number 1; a name
    // made from the count plus one would be "Workspace 2" again.
    store({workspace(7, "Workspace 2")});
    WorkspacesCard& c = show();
    c.newButton()->click();
    ASSERT_TRUE(c.editing().has_value());
    EXPECT_TRUE(c.editing()->created);
    // Copied out because closing the editor clears editing(), and the id is needed afterwards to
    // see that the workspace is gone.
    const std::string fresh = c.editing()->id;
    ASSERT_NE(stored(fresh), nullptr);
    EXPECT_EQ(stored(fresh)->name, "Workspace 1");
    editor().doneButton()->click();
    EXPECT_FALSE(c.editing().has_value());
    EXPECT_EQ(stored(fresh), nullptr);

    // Escape does what Done does.
    c.newButton()->click();
    const std::string second = c.editing()->id;
    key(c.sheet(), Qt::Key_Escape);
    EXPECT_EQ(stored(second), nullptr);

    // A saved workspace whose entries were taken out keeps its name and shortcut.
    const wendrix::Shortcut keys{3, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::command};
    store({workspace(8, "Morning", {entry("org.example.a", "A")}, keys)});
    // Opened with created set to false, the one thing that sets this case apart from the new
    // workspaces above: it ends up just as empty but must be kept.
    card->setEditing(WorkspacesCard::Editing{hexId(8), false});
    editor().removeEntry(0);
    editor().finish();
    ASSERT_NE(stored(hexId(8)), nullptr);
    EXPECT_EQ(stored(hexId(8))->shortcut, keys);

    // A new one with a shelf plan and no entries stays too.
    c.newButton()->click();
    const std::string shelved = c.editing()->id;
    // The plan goes in through the model while the editor is open, so finish() has to judge the
    // workspace as stored now and not as it was when the sheet opened.
    model->change([&shelved](FenroSettings& s) {
        Workspace w = *s.workspace(shelved);
        // A plan without columns already counts as content: having a plan is what keeps the
        // workspace, not what is in it.
        w.shelf = ShelfPlan::make({}, std::nullopt, false);
        s.updateWorkspace(w);
    });
    editor().finish();
    EXPECT_NE(stored(shelved), nullptr);
}

TEST_F(WorkspacesTest, RemoveLeavesANoteWhoseUndoPutsTheRowBackInItsPlace) {
    store({workspace(1, "Home"), workspace(2, "Office"), workspace(3, "Travel")});
    WorkspacesCard& c = show();
    // The middle of three rows, so an undo that put it back at the start or at the end would fail
    // the position check.
    c.rows()[1]->removeButton()->click();
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(note->text, "\u201cOffice\u201d is removed.");
    EXPECT_EQ(c.rows().size(), 2u);
    note->undo();
    ASSERT_EQ(c.rows().size(), 3u);
    EXPECT_EQ(c.rows()[1]->workspace().name, "Office");
    // No workspace has this id. Whatever the undo left behind, such a removal must not leave a
    // note offering to undo something that didn't happen.
    c.remove("0000ffff");
    EXPECT_FALSE(note.has_value());
}

TEST_F(WorkspacesTest, AddAppOffersOrdinaryRunningAppsInAPersonsOrderUpToSixteenEntries) {
    // Seven apps give four choices. The one whose first flag is false, Fenro's own process and the
    // one without an id drop out, and the app without a name is listed under its id.
    const std::vector<platform::RunningApp> apps{
        {10, "org.example.editor10", "Editor 10", true, false}, {11, "org.example.agent", "Agent", false, false},
        {platform::SimDesktop::kOwnPid, "app.fenro.Fenro", "Fenro", true, false}, {12, std::nullopt, "No id", true, false},
        {13, "org.example.editor2", "Editor 2", true, false},   {14, "org.example.bare", std::nullopt, true, false},
        {15, "org.example.other", "Browser", true, false}};
    // Numbers within names compare by value, so Editor 2 comes before Editor 10. A plain character
    // comparison would swap them, since '1' sorts before '2'.
    EXPECT_EQ(WorkspaceEditor::runningChoices(apps, platform::SimDesktop::kOwnPid),
              (std::vector<Choice>{{"org.example.other", "Browser"},
                                   {"org.example.editor2", "Editor 2"},
                                   {"org.example.editor10", "Editor 10"},
                                   {"org.example.bare", "org.example.bare"}}));

    controller();
    desktop.launch(desktop.addApp("org.example.mail", "Mail"));
    store({workspace(1, "Desk")});
    WorkspacesCard& c = show();
    c.setEditing(WorkspacesCard::Editing{hexId(1), false});
    auto menu = editor().addAppMenu();
    EXPECT_TRUE(titles(*menu).contains(QStringLiteral("Mail")));
    action(*menu, QStringLiteral("Mail"))->trigger();
    ASSERT_EQ(stored(hexId(1))->entries.size(), 1u);
    // An app added from the menu starts at full size with no display number, which the row then
    // shows as its own display.
    EXPECT_EQ(stored(hexId(1))->entries[0], (Entry{"org.example.mail", "Mail", LayoutRef::command(Command::full), std::nullopt}));
    auto rows = entryRows();
    ASSERT_EQ(rows.size(), 1u);
    auto* place = rows[0]->findChild<wendrix::PillButton*>(QStringLiteral("workspaceEditor.entryLayout"));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->text(), QStringLiteral("Full"));
    EXPECT_EQ(place->findChild<LayoutGlyph*>()->face().command, Command::full);
    EXPECT_EQ(rows[0]->findChild<wendrix::PillButton*>(QStringLiteral("workspaceEditor.entryDisplay"))->text(),
              QStringLiteral("Its own display"));
    EXPECT_EQ(rows[0]->findChild<wendrix::InkText*>(QStringLiteral("workspaceEditor.entryName"))->text(), QStringLiteral("Mail"));

    // Adds 14 to the Mail entry, which makes 15, so the button must still be enabled. The next one
    // is the sixteenth and disables it.
    for (int i = 1; i < 15; ++i) editor().addApp({"org.example.app" + std::to_string(i), "App"});
    EXPECT_EQ(stored(hexId(1))->entries.size(), 15u);
    EXPECT_TRUE(editor().addAppButton()->isEnabled());
    EXPECT_TRUE(editor().addAppButton()->toolTip().isEmpty());
    editor().addApp({"org.example.last", "Last"});
    EXPECT_FALSE(editor().addAppButton()->isEnabled());
    EXPECT_EQ(editor().addAppButton()->toolTip(), QStringLiteral("There can be at most 16."));
}

TEST_F(WorkspacesTest, TheLayoutMenuNamesAGonePlaceAsSavedAndReplacesIt) {
    store({});
    controller().change([](FenroSettings& s) {
        // This layout exists while the workspace is stored and is cleared afterwards, which leaves
        // the entry pointing at an id that no layout has.
        s.addCustomLayout({"0000abcd", "Quarter", LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 50), std::nullopt});
    });
    store({workspace(1, "Desk", {entry("org.example.a", "A", LayoutRef::custom("0000abcd"), 3)})});
    model->change([](FenroSettings& s) { s.customLayouts.clear(); });  // gone without the repair a removal makes
    WorkspacesCard& c = show();
    c.setEditing(WorkspacesCard::Editing{hexId(1), false});
    auto rows = entryRows();
    ASSERT_EQ(rows.size(), 1u);
    auto* place = rows[0]->findChild<wendrix::PillButton*>(QStringLiteral("workspaceEditor.entryLayout"));
    EXPECT_EQ(place->text(), QStringLiteral("As saved"));
    EXPECT_FALSE(place->findChild<LayoutGlyph*>()->face().shape->isValid()) << "an empty glyph frame";

    // Display menu: the entry's own number stays offered with one screen.
    auto displays = editor().displayMenu(0);
    // Display 3 comes from the entry, not from the attached screens: the menu runs to the larger
    // of the two, so a choice made with more displays attached isn't lost from it.
    EXPECT_EQ(titles(*displays), (QStringList{"Its own display", "Display 1", "Display 2", "Display 3"}));
    // Index 3 is Display 3, because the entry for its own display takes index 0.
    EXPECT_FALSE(displays->actions()[3]->icon().isNull()) << "the current one is checked";
    displays->actions()[0]->trigger();
    EXPECT_FALSE(stored(hexId(1))->entries[0].display.has_value());

    auto layouts = editor().layoutMenu(0);
    QAction* right = action(*layouts, QStringLiteral("Right half"));
    ASSERT_NE(right, nullptr);
    right->trigger();
    EXPECT_EQ(stored(hexId(1))->entries[0].place, LayoutRef::command(Command::rightHalf));
    // The earlier row and its button were replaced when the place changed, so both are looked up
    // again before the text is read.
    rows = entryRows();
    EXPECT_EQ(rows[0]->findChild<wendrix::PillButton*>(QStringLiteral("workspaceEditor.entryLayout"))->text(),
              QStringLiteral("Right half"));
}

TEST_F(WorkspacesTest, TheDisplayMenuOffersAtMostNineDisplays) {
    struct Case {
        std::size_t screens;
        std::optional<int> display;
        int count;
    };
    // The count is the larger of the screens and the entry's number, held between 1 and 9. One
    // screen with display 3 gives 3, two screens with display 1 give 2, twelve give 9, and none
    // still gives 1.
    for (const Case& k : std::vector<Case>{{1, std::nullopt, 1}, {1, 3, 3}, {2, 1, 2}, {12, std::nullopt, 9}, {12, 9, 9}, {0, std::nullopt, 1}})
        EXPECT_EQ(WorkspaceEditor::displayCount(k.screens, k.display), k.count) << k.screens;
}

TEST_F(WorkspacesTest, RunningByItselfStoresTheDisplaysAttachedNow) {
    controller();
    // The two rectangles of the main screen differ, 982 high against 957, which lets the check
    // below show which one is stored.
    desktop.setScreens({platform::Screen{{0, 0, 1512, 982}, {0, 25, 1512, 957}, 0, "main", "Main"},
                        platform::Screen{{1512, 0, 2560, 1440}, {1512, 0, 2560, 1440}, 0, "side", "Side"}});
    store({workspace(1, "Desk", {entry("org.example.a", "A")})});
    WorkspacesCard& c = show();
    c.setEditing(WorkspacesCard::Editing{hexId(1), false});
    // Looks the row up again at each call, because an edit rebuilds it. The fallback text makes a
    // missing row fail as a readable mismatch instead of a crash.
    auto detail = [this] {
        auto* row = editor().body()->findChild<SwitchRow*>(QStringLiteral("workspaceEditor.auto"));
        return row ? row->glowSwitch()->accessibleDescription() : QStringLiteral("(no row)");
    };
    EXPECT_EQ(detail(), QStringLiteral("Keeps the displays you have now and runs when they connect again."));
    editor().body()->findChild<SwitchRow*>(QStringLiteral("workspaceEditor.auto"))->glowSwitch()->click();
    // Displays are kept as width by height of the first rectangle: the main one is 1512x982, not
    // 1512x957.
    EXPECT_EQ(stored(hexId(1))->displays, (std::vector<std::string>{"1512x982", "2560x1440"}));
    EXPECT_EQ(detail(), QStringLiteral("Runs by itself when you go back to these 2 displays, once they settle."));
    // Turning it off clears the stored list altogether. An empty list left in its place would
    // still count as having a value.
    editor().setRunsByItself(false);
    EXPECT_FALSE(stored(hexId(1))->displays.has_value());
    EXPECT_EQ(detail(), QStringLiteral("Keeps the displays you have now and runs when they connect again."));
    editor().setLaunch(true);
    EXPECT_TRUE(stored(hexId(1))->launch);
}

TEST_F(WorkspacesTest, TheNameIsStoredWhenCommittedAndNeverBlank) {
    store({workspace(1, "Morning", {entry("org.example.a", "A")})});
    WorkspacesCard& c = show();
    c.setEditing(WorkspacesCard::Editing{hexId(1), false});
    NameField* name = editor().nameField();
    // Backspacing to nothing stores nothing on the way, and nothing when the sheet closes.
    for (int n = 6; n >= 0; --n) name->setText(QStringLiteral("Morning").left(n));
    // The loop cut the text from "Mornin" down to nothing, and no step of it reached the model:
    // typing alone doesn't store a name.
    EXPECT_EQ(stored(hexId(1))->name, "Morning");
    // Committing a blank field is refused and the old name stays, so a workspace can't end up
    // without one.
    editor().commitName();
    EXPECT_EQ(stored(hexId(1))->name, "Morning");
    editor().doneButton()->click();
    EXPECT_EQ(stored(hexId(1))->name, "Morning");

    c.setEditing(WorkspacesCard::Editing{hexId(1), false});
    editor().nameField()->setText(QStringLiteral("  Plan  "));
    // Emitted by hand because setText() doesn't count as finishing an edit. The commit trims the
    // spaces at both ends, so "  Plan  " is stored as "Plan".
    Q_EMIT editor().nameField()->editingFinished();
    EXPECT_EQ(stored(hexId(1))->name, "Plan");
    // Ten over the limit: the stored name is cut to 40 characters.
    const QString fifty(50, QLatin1Char('p'));
    editor().nameField()->setText(fifty);
    key(c.sheet(), Qt::Key_Return);
    EXPECT_EQ(stored(hexId(1))->name, std::string(40, 'p')) << "closing commits the name";
    EXPECT_FALSE(c.editing().has_value());

    // The field keeps what was typed while the stored name is cut.
    c.setEditing(WorkspacesCard::Editing{hexId(1), false});
    editor().nameField()->setText(fifty);
    editor().commitName();
    // The field still holds 50 characters while 40 are stored, so the commit must not write the
    // cut name back into the field.
    EXPECT_EQ(editor().nameField()->text(), fifty);
}

TEST_F(WorkspacesTest, RemovingAnAppsFirstEntryMakesItsSecondTheFirst) {
    // The same app appears at positions 0 and 2 with different places, so removing by app id
    // instead of by position would take out both or the wrong one.
    store({workspace(1, "Desk",
                     {entry("org.example.a", "A", LayoutRef::command(Command::leftHalf)), entry("org.example.b", "B"),
                      entry("org.example.a", "A", LayoutRef::command(Command::rightHalf))})});
    WorkspacesCard& c = show();
    c.setEditing(WorkspacesCard::Editing{hexId(1), false});
    entryRows()[0]->findChild<wendrix::RowIconButton*>(QStringLiteral("workspaceEditor.entryRemove"))->click();
    const auto& entries = stored(hexId(1))->entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].appId, "org.example.b");
    EXPECT_EQ(entries[1].place, LayoutRef::command(Command::rightHalf));
    // A copy, not the pointer: stored() looks into the live settings and would compare equal to
    // itself whatever changed.
    const Workspace before = *stored(hexId(1));
    // Two entries are left, so position 9 lies outside the list. Both calls have to check it
    // before they index.
    editor().removeEntry(9);
    editor().setPlace(9, LayoutRef::command(Command::full));
    EXPECT_EQ(*stored(hexId(1)), before) << "a position outside the list changes nothing";
}

TEST_F(WorkspacesTest, TheShelfPartShowsOnlyWithAShelfPlan) {
    Workspace shelved = workspace(1, "Shelf", {entry("org.example.a", "A")});
    // Three default columns are enough, as the line in the editor reports just their number.
    shelved.shelf = ShelfPlan::make({ShelfPlan::Column{}, ShelfPlan::Column{}, ShelfPlan::Column{}}, std::nullopt, false);
    store({shelved, workspace(2, "Plain", {entry("org.example.a", "A")})});
    WorkspacesCard& c = show();
    c.setEditing(WorkspacesCard::Editing{hexId(1), false});
    auto* line = editor().body()->findChild<wendrix::InkText*>(QStringLiteral("workspaceEditor.shelfLine"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(),
              QStringLiteral("A shelf of 3 columns, kept by app and order. Running it lines them up again."));
    ASSERT_NE(editor().body()->findChild<SwitchRow*>(QStringLiteral("workspaceEditor.hideOthers")), nullptr);
    editor().setHideOthers(true);
    EXPECT_TRUE(stored(hexId(1))->shelf->hideOthers);

    // Moves the open editor from a workspace with a plan to one without, so the shelf line and its
    // switch have to disappear and not linger from the first.
    c.setEditing(WorkspacesCard::Editing{hexId(2), false});
    EXPECT_EQ(editor().body()->findChild<QWidget*>(QStringLiteral("workspaceEditor.shelfLine")), nullptr);
    EXPECT_EQ(editor().body()->findChild<QWidget*>(QStringLiteral("workspaceEditor.hideOthers")), nullptr);
    const FenroSettings before = model->settings();
    // With no plan there is nothing to hold the flag. The call must not create a plan for it, and
    // comparing the whole settings would reveal one.
    editor().setHideOthers(true);
    EXPECT_EQ(model->settings(), before);
}

TEST_F(WorkspacesTest, AMissingWorkspaceShowsOnlyTheFooter) {
    WorkspacesCard& c = show();
    c.setEditing(WorkspacesCard::Editing{"0000ffff", false});
    // isHidden() reads the widget's own hidden state, so it tells a part that was hidden on
    // purpose from one that is merely not on screen.
    EXPECT_TRUE(editor().nameField()->isHidden());
    EXPECT_TRUE(editor().body()->isHidden());
    const FenroSettings before = model->settings();
    // Calls that edit or export need a stored workspace. Here they have to return without adding
    // one under the unknown id.
    editor().addApp({"org.example.a", "A"});
    editor().exportFile();
    EXPECT_EQ(model->settings(), before);
    // Done must keep working without a workspace, since it is the way out of this sheet.
    editor().doneButton()->click();
    EXPECT_FALSE(c.editing().has_value());
}

// ---- the tiles of your layouts and the workspace list ----

TEST_F(WorkspacesTest, TilesComeInRowsOfSixAndOnlyTheHoveredOneIsLit) {
    std::vector<CustomLayout> layouts;
    for (int i = 0; i < 13; ++i)
        layouts.push_back({hexId(i + 1), "L" + std::to_string(i), LayoutShape::grid(Cell{3, 1, i % 3, 0, 1, 1}), std::nullopt});
    const auto rows = YoursTiles::rowsOf(layouts);
    std::vector<std::size_t> sizes;
    for (const auto& row : rows) sizes.push_back(row.size());
    // Thirteen tiles fill two rows of six and leave one over. The order is kept across rows, so
    // the second row starts with the seventh layout.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{6, 6, 1}));
    EXPECT_EQ(rows[1][0].id, hexId(7));

    // Runs once with motion and once with it reduced: the hovered tile is lit in both, but it
    // grows to 1.06 just in the first.
    for (bool reduce : {false, true}) {
        std::optional<std::string> chosen;
        YoursTiles tiles(QStringLiteral("Yours"), layouts, [&chosen](const CustomLayout& l) { chosen = l.id; });
        wendrix::ViewEnvironment::setOffscreen(&tiles, true);
        wendrix::ViewEnvironment::setReduceMotionOverride(&tiles, reduce);
        ASSERT_EQ(tiles.tiles().size(), 13u);
        // Enters the next tile before leaving the previous one, an order in which hover events can
        // arrive. The late leave of tile 2 must not clear the hover that tile 3 has taken over.
        tiles.tiles()[2]->setHover(true);
        tiles.tiles()[3]->setHover(true);
        tiles.tiles()[2]->setHover(false);
        EXPECT_EQ(tiles.hovered(), hexId(4)) << "leaving a tile after entering the next keeps the next";
        for (std::size_t i = 0; i < 13; ++i) {
            EXPECT_EQ(tiles.tiles()[i]->lit(), i == 3) << i;
            EXPECT_DOUBLE_EQ(tiles.tiles()[i]->currentScale(), i == 3 && !reduce ? 1.06 : 1.0) << i;
        }
        tiles.tiles()[3]->setHover(false);
        EXPECT_FALSE(tiles.hovered().has_value());
        tiles.tiles()[12]->click();
        // Ids were counted from 1 and names from 0, so the tile at index 12 has id 13 and the name
        // L12.
        EXPECT_EQ(chosen, hexId(13));
        EXPECT_EQ(tiles.tiles()[12]->accessibleName(), QStringLiteral("L12"));
    }

    // Kept by a host, which reads the layout hovered and may change it itself.
    std::optional<CustomLayout> held;
    // The hovered layout lives in held, outside the tiles, and the tiles read and write it through
    // the binding. No action is passed, as nothing is clicked here.
    YoursTiles hosted(QStringLiteral("Yours"), layouts, YoursTiles::Hovered::over(held), {});
    hosted.tiles()[5]->setHover(true);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->name, "L5");
    held = layouts[0];
    // held was assigned directly, which the tiles have no way of noticing, so they must be told to
    // read it again before their lit state is checked.
    hosted.refresh();
    EXPECT_TRUE(hosted.tiles()[0]->lit());
    EXPECT_FALSE(hosted.tiles()[5]->lit());
    hosted.tiles()[5]->setHover(false);
    EXPECT_EQ(held->id, hexId(1)) << "leaving a tile no longer hovered keeps the host's choice";
}

TEST_F(WorkspacesTest, TheListShowsFourRowsAtMostAndRunsAWorkspace) {
    // Rows are 36 high and at most four count: five give 4 x 36 = 144, one gives 36 and none gives
    // 0.
    EXPECT_EQ(WorkspaceList::listHeight(5), 144);
    EXPECT_EQ(WorkspaceList::listHeight(1), 36);
    EXPECT_EQ(WorkspaceList::listHeight(0), 0);

    const wendrix::Shortcut keys{3, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::command};
    store({workspace(1, "Empty"), workspace(2, "One", {entry("org.example.a", "A")}, keys), workspace(3, "Two", {entry("org.example.a", "A")}),
           workspace(4, "Three", {entry("org.example.a", "A")}), workspace(5, "Four", {entry("org.example.a", "A")})});
    platform::SimKeyLabels labels;
    WorkspaceList list(*model, labels);
    wendrix::ViewEnvironment::setOffscreen(&list, true);
    // Far taller than the rows need, so the 144 checked below comes from the row limit and not
    // from a lack of room.
    list.resize(300, 300);
    list.show();
    ASSERT_EQ(list.rows().size(), 5u);
    EXPECT_EQ(list.scroller()->height(), 144);
    // Five rows of 36 need 180 in a view of 144, so the last one has to be reached by scrolling.
    EXPECT_GT(list.scroller()->verticalScrollBar()->maximum(), 0) << "five rows scroll";
    // The first workspace has no entries, so there is nothing for its row to run.
    EXPECT_FALSE(list.rows()[0]->isEnabled());
    EXPECT_TRUE(list.rows()[1]->isEnabled());
    // The key label is built just for a workspace that has a shortcut. The row after it has none,
    // and the widget must be absent there.
    EXPECT_NE(list.rows()[1]->findChild<QWidget*>(QStringLiteral("workspaceList.keys")), nullptr);
    EXPECT_EQ(list.rows()[2]->findChild<QWidget*>(QStringLiteral("workspaceList.keys")), nullptr);
    EXPECT_EQ(list.rows()[1]->accessibleName(), QStringLiteral("Run One"));
    // Throws away the lines logged so far, so that a match below can come from the click alone.
    takeLines();
    list.rows()[1]->click();
    const auto ran = takeLines();
    EXPECT_TRUE(std::any_of(ran.begin(), ran.end(), [](const std::string& l) { return l.starts_with("workspace workspace." + hexId(2) + ": "); }));

    // The same list object has to follow the model as workspaces go: down to one row of 36, then
    // to no height at all once none is left.
    model->change([](FenroSettings& s) { s.workspaces.resize(1); });
    EXPECT_EQ(list.scroller()->height(), 36);
    model->change([](FenroSettings& s) { s.workspaces.clear(); });
    EXPECT_EQ(list.scroller()->height(), 0);
}

} // namespace
} // namespace fenro
