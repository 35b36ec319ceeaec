/*
 * Drives the settings cards for mouse buttons, title bar double-clicks and new windows through
 * their real switches, menus and chips, then compares the rows shown and the triggers stored in
 * the model. The model has to exist before settings are edited, and the card is staged over it
 * afterwards. From then on a click or a settings change may replace rows, so the tests let pending
 * deletions run and look widgets up again instead of keeping pointers. Simulated services stand in
 * for the window manager's setting, the file dialog and the installed applications.
 */
#include "fenro/words/Words.h"
#include "fenro/app/controls/AppChip.h"
#include "fenro/app/controls/AppChips.h"
#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/app/controls/CommandMenu.h"
#include "fenro/app/controls/FlowRow.h"
#include "fenro/app/controls/KeyChip.h"
#include "fenro/app/settings/cards/LiveRows.h"
#include "fenro/app/settings/windows/MouseCardRows.h"
#include "fenro/app/settings/windows/MouseRow.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "platform/sim/SimTitleBarClick.h"

#include "ModelFixture.h"
#include "views/ViewFixture.h"
#include "platform/sim/SimDesktopCalls.h"
#include "platform/sim/SimInstalledApps.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/ViewHarness.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMenu>

#include <memory>

namespace fenro {
namespace {

using Mods = wendrix::Shortcut::Modifiers;

// Most views here declare no meta-object, so they are found by name and checked by their type.
template <typename T>
T* named(const QWidget* root, const QString& name) {
    // Null comes back both when no descendant has the name and when the first one found is of
    // another type; further widgets of that name are not tried. The root itself is not searched,
    // only what lies below it.
    return dynamic_cast<T*>(root->findChild<QWidget*>(name));
}
// Collects the matches that have the wanted type and skips the others. App chips need this: their
// object name is the application's id, and two entries may share one id.
template <typename T>
std::vector<T*> allNamed(const QWidget* root, const QString& name) {
    std::vector<T*> out;
    for (QWidget* w : root->findChildren<QWidget*>(name))
        if (auto* t = dynamic_cast<T*>(w)) out.push_back(t);
    return out;
}

// The cards over a controller on the simulated desktop, drawn as the gallery draws them.
class MouseCards : public test::ModelFixture {
protected:
    // The harness is shared by the whole process, so it is reset both before and after a test to
    // keep state from leaking between them.
    MouseCards() { wendrix::ViewHarness::shared().reset(); }
    // The order matters. The card goes first, while the model in the base class still exists, then
    // the rows still waiting for deletion, and the harness last. Left to the member's own
    // destructor, the card would outlive the harness reset.
    ~MouseCards() override {
        card.reset();
        settle();
        wendrix::ViewHarness::shared().reset();
    }

    // Rows that left a card are deleted once back in the event loop.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Takes one of the card factories, builds a default model if the test made none, and replaces
    // the card shown before. A test that edits settings first must call make() itself, because
    // edit() uses the model without checking it.
    LiveRows& show(LiveRows* (*rows)(FenroModel&)) {
        if (!model) make();
        card.reset(rows(*model));
        testing::ViewFixture::stage(card.get());
        card->resize(460, 400);
        return *static_cast<LiveRows*>(card.get());
    }
    // Changes the settings as another part of the program would, then lets replaced rows be
    // deleted, so that lookups afterwards find the current rows and not leftovers.
    void edit(const FenroModel::Edit& e) {
        model->change(e);
        settle();
    }
    // The cast is unchecked and relies on show() having put a LiveRows into the card; calling this
    // earlier dereferences null.
    LiveRows& rows() { return *static_cast<LiveRows*>(card.get()); }

    // What each row is, by its kind and text, top to bottom.
    std::vector<std::string> outline() {
        // Rows are told apart by type where they have one of their own, otherwise by object name
        // or by a button inside them. A mouse row for button 2 becomes "row Middle button". An
        // unknown row becomes "?", so it fails the comparison instead of passing unnoticed.
        std::vector<std::string> out;
        for (QWidget* row : rows().rows()) {
            if (auto* s = dynamic_cast<SwitchRow*>(row)) out.push_back("switch " + s->glowSwitch()->accessibleName().toStdString());
            else if (auto* m = dynamic_cast<MouseRow*>(row)) out.push_back("row " + m->buttonMenu()->text().toStdString());
            else if (auto* t = dynamic_cast<wendrix::InkText*>(row)) out.push_back("text " + t->text().toStdString());
            else if (auto* n = dynamic_cast<SymbolText*>(row)) out.push_back("note " + n->text().toStdString());
            else if (dynamic_cast<AppChips*>(row)) out.push_back("apps");
            else if (row->objectName() == QStringLiteral("cards.layoutRow")) out.push_back("layout " + commandMenuIn(row)->text().toStdString());
            else if (named<wendrix::PillButton>(row, QStringLiteral("mouseCard.add"))) out.push_back("add");
            else out.push_back(dynamic_cast<CardDivider*>(row) ? "divider" : "?");
        }
        return out;
    }
    // Null if the widget holds no command menu. The outline and the title bar test use the result
    // directly, so a layout row must contain one.
    static CommandMenu* commandMenuIn(QWidget* w) { return named<CommandMenu>(w, QStringLiteral("commandMenu")); }
    // Gathered anew at each call, since a settings change can rebuild the rows. Positions match
    // the order of the stored bindings, which lets tests pair row 0 with binding 0.
    std::vector<MouseRow*> mouseRows() {
        std::vector<MouseRow*> out;
        for (QWidget* row : rows().rows())
            if (auto* m = dynamic_cast<MouseRow*>(row)) out.push_back(m);
        return out;
    }
    const Triggers& triggers() { return model->settings().triggers; }

    std::unique_ptr<QWidget> card;
};

std::vector<std::string> texts(QMenu* menu) {
    std::vector<std::string> out;
    for (QAction* a : menu->actions()) out.push_back(a->text().toStdString());
    return out;
}

// Matches the whole label and returns null when the menu lacks it. Callers trigger the result at
// once, so the label they pass has to be on offer.
QAction* item(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

TEST_F(MouseCards, TheMouseCardShowsItsRowsOnlyWhileOnAndKeepsWhatIsStored) {
    make();
    // Set while the card is off, so that the test can show both that the stored choice brings out
    // no row and that it survives switching on and off.
    edit([](FenroSettings& s) { s.triggers.mouseUnderPointer = true; });
    show(MouseCardRows::mouseCardRows);
    EXPECT_EQ(outline(), (std::vector<std::string>{"switch Run layouts with mouse buttons"}));

    // The switch is the first row in either state, so the same lookup works for turning the card
    // on and off. It is repeated before the second click because the rows may have been rebuilt.
    named<wendrix::GlowSwitch>(rows().rows().front(), QStringLiteral("switchRow.switch"))->click();
    settle();
    EXPECT_TRUE(triggers().mouseOn);
    // With no binding stored, a line of text takes the place of the mouse rows, and the add button
    // stays available below it.
    EXPECT_EQ(outline(), (std::vector<std::string>{"switch Run layouts with mouse buttons", "divider", "text No buttons yet", "add",
                                                   "divider", "switch Act on the window under the pointer"}));

    edit([](FenroSettings& s) { s.triggers.mouse = {{3, Mods::command, Command::leftHalf}}; });
    named<wendrix::GlowSwitch>(rows().rows().front(), QStringLiteral("switchRow.switch"))->click();
    settle();
    EXPECT_FALSE(triggers().mouseOn);
    EXPECT_EQ(outline().size(), 1u);
    EXPECT_EQ(triggers().mouse, (std::vector<MouseBinding>{{3, Mods::command, Command::leftHalf}}));
    EXPECT_TRUE(triggers().mouseUnderPointer);
    // Stored on disk too.
    const auto saved = wendrix::JSONFileStore<FenroSettings>(settingsFile(), "test").load();
    // An assertion and not an expectation, because the next line dereferences the result.
    // Comparing the whole triggers value also covers the switch's state and the binding hidden
    // while off.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->triggers, triggers());
}

TEST_F(MouseCards, AddButtonTakesTheFirstFreeButtonAndAnyOtherButtonKeepsItsOwnName) {
    make();
    edit([](FenroSettings& s) {
        s.triggers.mouseOn = true;
        // Buttons 2, 3 and 5 are taken, which leaves a gap at 4. A new binding must fill that gap
        // and not continue after the highest number.
        s.triggers.mouse = {{2, Mods{}, Command::full}, {3, Mods{}, Command::full}, {5, Mods{}, Command::full}};
    });
    show(MouseCardRows::mouseCardRows);
    auto add = [this] {
        named<QAbstractButton>(card.get(), QStringLiteral("mouseCard.add"))->click();
        settle();
    };
    add();
    EXPECT_EQ(triggers().mouse.back(), (MouseBinding{4, Mods{}, Command::center}));
    ASSERT_EQ(mouseRows().size(), 4u);
    // Stored numbers start at zero and labels at one, so stored button 4 reads "Button 5". Button
    // 2 is the exception and is named as the middle button.
    EXPECT_EQ(mouseRows().back()->buttonMenu()->text(), "Button 5");

    // With 6 and 7 added, the buttons 2 to 7 are all taken by six bindings. The next click has no
    // free button left and falls back to 2, giving a seventh binding that repeats a button.
    edit([](FenroSettings& s) { s.triggers.addMouseBinding(6), s.triggers.addMouseBinding(7); });
    add();
    EXPECT_EQ(triggers().mouse.size(), 7u);
    EXPECT_EQ(triggers().mouse.back(), (MouseBinding{2, Mods{}, Command::center}));
    EXPECT_EQ(mouseRows().back()->buttonMenu()->text(), "Middle button");

    // A button beyond the offered ones, read from a file.
    edit([](FenroSettings& s) { s.triggers.mouse = {{12, Mods::shift, Command::topHalf}}; });
    ASSERT_EQ(mouseRows().size(), 1u);
    MouseRow* row = mouseRows().front();
    EXPECT_EQ(row->buttonMenu()->text(), "Button 13");
    QMenu* menu = row->buttonMenu()->menu();
    // The menu keeps to the six offered buttons even though the row's own text is "Button 13". The
    // stored button is thus displayed without becoming a choice.
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"Middle button", "Button 4", "Button 5", "Button 6", "Button 7", "Button 8"}));
    item(menu, QStringLiteral("Button 6"))->trigger();
    settle();
    // "Button 6" is stored as 5. Only the button changes; the Shift key and the command read with
    // the old button stay.
    EXPECT_EQ(triggers().mouse, (std::vector<MouseBinding>{{5, Mods::shift, Command::topHalf}}));
    EXPECT_EQ(mouseRows().front()->buttonMenu()->text(), "Button 6");
}

TEST_F(MouseCards, KeyChipsToggleTheirKeysAndTheRowRemovesItsBinding) {
    make();
    edit([](FenroSettings& s) {
        s.triggers.mouseOn = true;
        s.triggers.mouse = {{2, Mods{}, Command::center}, {4, Mods::control, Command::full}};
    });
    show(MouseCardRows::mouseCardRows);
    // Looks the row up by index at each call, because a click on a chip changes the settings and
    // the chips from before may then be replaced.
    auto chips = [this](std::size_t row) { return mouseRows()[row]->keyChips(); };
    std::vector<std::string> symbols;
    for (KeyChip* chip : chips(0)) {
        symbols.push_back(chip->text().toStdString());
        EXPECT_FALSE(chip->isOn());
    }
    // This order fixes the indexes used below: 0 is Ctrl, 1 is Alt, 2 is Shift and 3 is Super.
    EXPECT_EQ(symbols, (std::vector<std::string>{"Ctrl", "Alt", "Shift", "Super"}));
    EXPECT_TRUE(chips(1)[0]->isOn());

    chips(0)[3]->click();
    settle();
    // The chip at index 3 sets the value 8. Clicking the one at index 1 then adds 2, so 8 + 2 = 10
    // shows that a second key joins the first instead of replacing it.
    EXPECT_EQ(triggers().mouse[0].modifiers.rawValue, 8);
    chips(0)[1]->click();
    settle();
    EXPECT_EQ(triggers().mouse[0].modifiers.rawValue, 10);
    EXPECT_TRUE(chips(0)[1]->isOn() && chips(0)[3]->isOn());
    EXPECT_EQ(triggers().mouse[1], (MouseBinding{4, Mods::control, Command::full})) << "the other row is untouched";

    EXPECT_EQ(mouseRows()[0]->removeButton()->accessibleName(), "Remove Middle button");
    mouseRows()[0]->removeButton()->click();
    settle();
    EXPECT_EQ(triggers().mouse, (std::vector<MouseBinding>{{4, Mods::control, Command::full}}));
}

TEST_F(MouseCards, AStaleRowReadsThePlaceholderAndItsWritesChangeNoBinding) {
    make();
    edit([](FenroSettings& s) {
        s.triggers.mouseOn = true;
        s.triggers.mouse = {{3, Mods::option, Command::leftHalf}, {4, Mods::command, Command::rightHalf}};
    });
    show(MouseCardRows::mouseCardRows);
    // The last row, kept while the binding goes elsewhere (an undo, an import).
    QPointer<MouseRow> stale = mouseRows().back();
    // Calls the model directly and not through edit(), which would run the pending deletions and
    // destroy the row under test before it could be clicked.
    model->change([](FenroSettings& s) { s.triggers.mouse.pop_back(); });
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->commandMenu()->selection(), Command::center) << "the placeholder's command";
    // A copy, so the checks after the clicks compare against the bindings as they were and not
    // against the live settings.
    const std::vector<MouseBinding> kept = triggers().mouse;

    // With the file removed first, finding it again after the click can only mean that a new save
    // ran, even though the bindings did not change.
    std::filesystem::remove(settingsFile());
    stale->keyChips()[0]->click();
    EXPECT_EQ(triggers().mouse, kept);
    EXPECT_TRUE(std::filesystem::exists(settingsFile())) << "the save still runs";
    stale->removeButton()->click();
    EXPECT_EQ(triggers().mouse, kept);
    settle();
    EXPECT_FALSE(stale) << "the old row is gone once back in the event loop";
}

TEST_F(MouseCards, CommandMenusOfferTheirChoicesByGroupAndShowAnySelection) {
    // Mouse rows: every command but the sheet's, whatever the stored one.
    make();
    edit([](FenroSettings& s) {
        s.triggers.mouseOn = true;
        // Stores the one command the menu does not offer, to check that the menu still shows it as
        // the current text.
        s.triggers.mouse = {{2, Mods{}, Command::showShortcuts}};
    });
    show(MouseCardRows::mouseCardRows);
    CommandMenu* menu = mouseRows().front()->commandMenu();
    EXPECT_EQ(menu->text().toStdString(), Words::cmd2(Command::showShortcuts));
    std::vector<std::string> offered;
    std::vector<std::string> groups;
    // The top level holds groups, each with a submenu of commands, so the choices have to be
    // collected one level down.
    for (QAction* group : menu->menu()->actions()) {
        groups.push_back(group->text().toStdString());
        for (QAction* a : group->menu()->actions()) offered.push_back(a->text().toStdString());
    }
    // One fewer than the full set, and the next check finds the sheet's command absent, so that
    // command accounts for the difference.
    EXPECT_EQ(offered.size(), Command::allCases().size() - 1);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), Words::cmd2(Command::showShortcuts)), 0);
    EXPECT_EQ(groups.front(), Words::group(Command::Group::halves));

    // Choosing an item writes the command and keeps the button and keys.
    QMenu* halves = menu->menu()->actions().front()->menu();
    item(halves, QString::fromStdString(Words::cmd2(Command::rightHalf)))->trigger();
    settle();
    EXPECT_EQ(triggers().mouse.front(), (MouseBinding{2, Mods{}, Command::rightHalf}));

    // The sections: a group's commands in the group's own order, groups without one left out.
    const std::vector<Command> few{Command::rightHalf, Command::center, Command::leftHalf};
    const auto sections = CommandMenu::sections(few);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].first, Command::Group::halves);
    EXPECT_EQ(sections[0].second, (std::vector<Command>{Command::leftHalf, Command::rightHalf}));
    EXPECT_EQ(sections[1].second, (std::vector<Command>{Command::center}));

    // The layout menus hold exactly the placing commands.
    std::vector<Command> placing;
    for (const auto& [group, commands] : CommandMenu::sections(Triggers::placingCommands())) {
        EXPECT_FALSE(commands.empty());
        placing.insert(placing.end(), commands.begin(), commands.end());
    }
    std::vector<Command> expected = Triggers::placingCommands();
    // Joining the sections leaves the commands in group order, while the expected list runs by
    // position. Sorting makes the two comparable, so the check is about membership and repeats,
    // not order.
    std::sort(placing.begin(), placing.end(), [](Command a, Command b) { return a.position() < b.position(); });
    EXPECT_EQ(placing, expected);
    EXPECT_LT(CommandMenu::sections(Triggers::placingCommands()).size(), Command::Group::allCases().size())
        << "the groups without a placing command have no submenu";
}

// The note follows the window manager's word at once, without a rebuild of its own.
TEST_F(MouseCards, TheTitleBarNoteFollowsTheWindowManagersSettingWhetherOnOrOff) {
    platform::SimTitleBarClick click;
    // Has to be assigned before make(), so that the model is built over this simulated title bar
    // setting.
    arrangeServices = [&click](FenroModel::Services& s) { s.titleBarClick = &click; };
    make();
    show(MouseCardRows::titleBarCardRows);
    auto note = [this] { return named<SymbolText>(card.get(), QStringLiteral("titleBarCard.system"))->text().toStdString(); };
    EXPECT_EQ(note(), Words::titleBarSystem(TitleBar::System::standard));
    EXPECT_EQ(outline().size(), 2u) << "off: the switch and the note";
    using A = platform::TitleBarAction;
    // Shading and unrecognized actions have no wording of their own; both read as the standard
    // case.
    const std::vector<std::pair<A, TitleBar::System>> cases{
        {A::maximize, TitleBar::System::zoom}, {A::minimize, TitleBar::System::minimize}, {A::nothing, TitleBar::System::nothing},
        {A::shade, TitleBar::System::standard}, {A::other, TitleBar::System::standard}};
    for (const auto& [action, system] : cases) {
        click.set(action);
        settle();
        EXPECT_EQ(note(), Words::titleBarSystem(system)) << static_cast<int>(action);
    }
    click.set(A::nothing);
    edit([](FenroSettings& s) { s.triggers.titleBarOn = true; });
    // The exact sentence is spelled out here because the wording depends on the card being on: it
    // speaks of the layout that runs beside the window manager's own action.
    EXPECT_EQ(note(), "The window manager is set to do nothing on a double-click, so only the layout here runs.");
    EXPECT_EQ(outline(), (std::vector<std::string>{"switch Double-click a title bar", "note " + note(),
                                                   "layout " + Words::cmd2(Command::full), "divider", "apps"}));
    // Its layout menu writes the command.
    CommandMenu* layout = commandMenuIn(rows().rows()[2]);
    QMenu* fullGroup = nullptr;
    for (QAction* g : layout->menu()->actions())
        if (g->text().toStdString() == Words::group(Command::Group::fullAndCenter)) fullGroup = g->menu();
    ASSERT_NE(fullGroup, nullptr);
    item(fullGroup, QString::fromStdString(Words::cmd2(Command::center)))->trigger();
    settle();
    EXPECT_EQ(triggers().titleBarCommand, Command::center);
}

TEST_F(MouseCards, AddAppAddsEachChosenApplicationOnceAndRemovalTakesEveryEntryOfIt) {
    platform::SimDesktopCalls calls;
    platform::SimInstalledApps installed;
    // Only one of the two chosen paths is known as an installed application. The other stands for
    // a desktop entry that must be skipped without stopping the first from being added.
    installed.entries["/usr/share/applications/org.example.Editor.desktop"] = {"org.example.Editor", "Editor", "editor"};
    const std::vector<std::filesystem::path> chosen{"/usr/share/applications/org.example.Editor.desktop",
                                                    "/usr/share/applications/site.desktop"};
    make();
    // The dialogs are pointed at the simulated file panel and application list before the card is
    // used, so that the add button reaches them.
    model->dialogs.system = wendrix::SystemCalls::over({&calls, nullptr, nullptr, &installed}, false);
    edit([](FenroSettings& s) { s.triggers.titleBarOn = true; });
    show(MouseCardRows::titleBarCardRows);
    auto addApp = [this] {
        named<AppChips>(card.get(), QStringLiteral("appChips"))->addButton()->click();
        settle();
    };
    EXPECT_EQ(named<wendrix::InkText>(card.get(), QStringLiteral("appChips.none"))->text(), "No apps yet");

    // Answers are queued ahead of the click that opens the panel. Opening it with an empty queue
    // counts as cancelling, which the last step relies on.
    calls.openAnswers.push_back(chosen);
    addApp();
    const IgnoredApp editor{"org.example.Editor", "Editor", IgnoreScope::keys};
    EXPECT_EQ(triggers().titleBarIgnored, (std::vector<IgnoredApp>{editor})) << "the entry that is no application is passed over";
    ASSERT_EQ(calls.openAsks.size(), 1u);
    EXPECT_TRUE(calls.openAsks[0].multiple);
    auto chipNames = [this] {
        std::vector<std::string> out;
        for (AppChip* chip : allNamed<AppChip>(card.get(), QStringLiteral("org.example.Editor"))) out.push_back(chip->nameText()->text().toStdString());
        return out;
    };
    EXPECT_EQ(chipNames(), (std::vector<std::string>{"Editor"}));
    calls.openAnswers.push_back(chosen);
    addApp();
    EXPECT_EQ(triggers().titleBarIgnored.size(), 1u) << "the same entry again";

    // The same id under another name is a second entry; × on either removes both.
    edit([](FenroSettings& s) { s.triggers.addTitleBarIgnored(IgnoredApp{"org.example.Editor", "Text Editor", IgnoreScope::keys}); });
    EXPECT_EQ(chipNames(), (std::vector<std::string>{"Editor", "Text Editor"}));
    // Clicks the second chip, "Text Editor", and expects "Editor" to go as well: removal goes by
    // id, while adding treats a different name as a new entry.
    allNamed<AppChip>(card.get(), QStringLiteral("org.example.Editor")).back()->removeButton()->click();
    settle();
    EXPECT_TRUE(triggers().titleBarIgnored.empty());
    EXPECT_TRUE(chipNames().empty());

    // A cancelled panel adds nothing.
    addApp();
    EXPECT_TRUE(triggers().titleBarIgnored.empty());
    // The cancelled panel is counted too. Three requests show that the last click did open it and
    // that nothing was added because no file was chosen.
    EXPECT_EQ(calls.openAsks.size(), 3u);
}

TEST_F(MouseCards, TheNewWindowsCardShowsItsLayoutOnlyWhileOn) {
    make();
    // A layout is stored while the card is off, so its row must stay hidden at first and then
    // appear with this command and not a default.
    edit([](FenroSettings& s) { s.triggers.newWindowsCommand = Command::rightHalf; });
    show(MouseCardRows::newWindowsCardRows);
    EXPECT_EQ(outline(), (std::vector<std::string>{"switch Place every new window"}));
    named<wendrix::GlowSwitch>(rows().rows().front(), QStringLiteral("switchRow.switch"))->click();
    settle();
    EXPECT_EQ(outline(), (std::vector<std::string>{"switch Place every new window", "layout " + Words::cmd2(Command::rightHalf)}));
    named<wendrix::GlowSwitch>(rows().rows().front(), QStringLiteral("switchRow.switch"))->click();
    settle();
    EXPECT_FALSE(triggers().newWindowsOn);
    EXPECT_EQ(triggers().newWindowsCommand, Command::rightHalf) << "kept while off";
}

TEST_F(MouseCards, TheWholeCardsCarryTheirTitles) {
    make();
    // Pairs each factory for a whole card with the title it should carry. The factories return a
    // card without an owner, so the loop takes it into a unique_ptr.
    const std::vector<std::pair<SettingsCard* (*)(FenroModel&), const char*>> cards{
        {MouseCardRows::mouseCard, "Mouse buttons"}, {MouseCardRows::titleBarCard, "Title bar"}, {MouseCardRows::newWindowsCard, "New windows"}};
    for (const auto& [makeCard, title] : cards) {
        std::unique_ptr<SettingsCard> c(makeCard(*model));
        EXPECT_TRUE(dynamic_cast<LiveRows*>(c->content())) << title;
        // The title is displayed in capitals, so the plain text is converted before comparing:
        // "Title bar" becomes "TITLE BAR".
        EXPECT_EQ(named<wendrix::InkText>(c.get(), QStringLiteral("settingsCard.title"))->text(), QString::fromUtf8(title).toUpper());
    }
}

} // namespace
} // namespace fenro
