// The shortcuts tab over a simulated desktop's controller: its rules for searching, filtering and
// the group list, the rows with their clashes and resets, the shelf's keys, the menus and the
// undo line.
#include "fenro/app/settings/shortcuts/ShortcutsTab.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/words/PanelWords.h"

#include "ModelFixture.h"
#include "TestApp.h"
#include "fenro/app/controls/AccessibleActions.h"
#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/settings/shortcuts/ClashesButton.h"
#include "fenro/app/settings/shortcuts/KeyColumns.h"
#include "fenro/app/controls/MenuItem.h"
#include "fenro/app/settings/cards/MoreButton.h"
#include "fenro/app/settings/cards/ResetMenuButton.h"
#include "fenro/app/settings/shortcuts/SecondKeyField.h"
#include "fenro/app/settings/shortcuts/ShelfKeysSection.h"
#include "fenro/app/settings/shortcuts/ShortcutRow.h"
#include "platform/sim/SimKeyLabels.h"
#include "platform/sim/SimSystemHotKeys.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/tokens/Ink.h"
#include "fenro/words/CommandWords.h"
#include "fenro/words/ShortcutsWords.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/ChipRow.h"
#include "wendrix/views/controls/FindField.h"
#include "wendrix/views/controls/GlassField.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/lists/NothingMatches.h"
#include "wendrix/views/controls/ShortcutField.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/controls/TextLink.h"
#include "wendrix/views/lists/UndoLine.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/ViewHarness.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fenro {
namespace {

using wendrix::Shortcut;
using Mods = Shortcut::Modifiers;
using Filter = ShortcutsTab::Filter;
using wendrix::ShortcutField;
using C = Command;
using G = Command::Group;

// Texts write these three modifiers as Ctrl+Alt+Super. The halves' built-in keys in this document
// use them with codes 123 (left), 124 (right) and 125 (bottom).
const Mods hyper = Mods::control | Mods::option | Mods::command;
// Ctrl+Alt+Super+→, the built-in keys of the right half.
const Shortcut rightKeys{124, hyper};
// Ctrl+Alt+Super and a key no command has by default.
const Shortcut freeKeys = [] {
    // The search has no upper bound and relies on some code being unused. Starting at 0, it takes
    // the first code that no command's built-in shortcut pairs with these modifiers, so a new
    // built-in shortcut moves the result along instead of causing an unexpected clash. Shelf
    // commands and second keys are not looked at.
    for (std::uint16_t code = 0;; ++code) {
        const Shortcut keys{code, hyper};
        const auto all = Command::allCases();
        if (std::none_of(all.begin(), all.end(), [&](Command c) { return c.defaultShortcut() == keys; })) return keys;
    }
}();

// Joins the sections' commands in list order, so comparing the result with a vector checks the
// order as well as the contents.
std::vector<C> commandsIn(const ShortcutsTab::Sections& sections) {
    std::vector<C> out;
    for (const auto& s : sections) out.insert(out.end(), s.commands.begin(), s.commands.end());
    return out;
}

// The widget drawn alone on a clear image, without what lies behind it.
QImage alone(QWidget& widget) {
    // The image starts fully transparent and the render flags leave out the window background, so
    // each alpha value found later comes from the widget's own drawing and that of its children.
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The menu a button opens now.
template <class Button>
QMenu* menuOf(Button* button) {
    // The items are asked for on each call, so a test calls this again after an edit to see which
    // actions are enabled by then.
    return MenuItem::menu(button, button->items());
}

// The highest alpha of any pixel.
int mostOpaque(const QImage& image) {
    // Starting at 0 means a blank or empty image gives 0, the same as fully transparent.
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) most = std::max(most, image.pixelColor(x, y).alpha());
    return most;
}

// Holds what the tests share: the model is made at the latest by open(), and the tab writes its
// undo note into a member that tests read. A test that arranges services, refused keys or a
// started model does so before open().
class ShortcutsTabTest : public test::ModelFixture {
protected:
    // Widgets need the application object, so it is asked for here, before SetUp and the test body
    // run.
    ShortcutsTabTest() { testing::testApp(); }
    // All tests share one harness, so it is reset before and after each, and time advanced in one
    // test does not carry over into the next.
    void SetUp() override { harness.reset(); }
    void TearDown() override {
        // The tab's thousands of widgets leave their layout requests queued (no event loop runs
        // here), and each widget destroyed with events queued looks through the whole queue for
        // its own: delivered first, these tests take a fifth less time.
        QCoreApplication::sendPostedEvents();
        // The tab must go before the line. In the footer test the line's content is the tab's
        // parent, and a failed ASSERT there returns before the tab is released. Deleted first, the
        // tab takes itself out of its parent; the other way round it would be deleted twice.
        tab.reset();
        line.reset();
        harness.reset();
    }

    // The tab over the controller, its undo note kept here, laid out at the settings' size.
    ShortcutsTab& open(QString query = {}) {
        // Uses the model a test has already made, with its services, refused keys or started
        // state, and makes a plain one otherwise.
        FenroModel& m = model ? *model : make();
        // The binding points at the fixture's own note, so whatever the tab puts on the undo line
        // can be read, and replaced, by the test.
        tab = std::make_unique<ShortcutsTab>(m, wendrix::Binding<std::optional<UndoNote>>::over(note), std::move(query));
        wendrix::ViewEnvironment::setAccent(tab.get(), wendrix::Accent(wendrix::AccentPair::fenro()));
        wendrix::ViewEnvironment::setOffscreen(tab.get(), true);
        // Sizes and scroll positions in the tests are measured at this size, so changing it can
        // shift their expected numbers.
        tab->resize(912, 560);
        tab->show();
        return *tab;
    }
    // Sets the query on the tab directly; no key events go through the find field.
    void type(const QString& query) { tab->setQuery(query); }
    // For commands that have a row in the list as it is narrowed now. A test of whether a row
    // exists asks tab->row() itself, since this one returns a reference.
    ShortcutRow& row(C command) {
        ShortcutRow* r = tab->row(command);
        EXPECT_NE(r, nullptr) << command;
        return *r;
    }
    // A group that the search or filter leaves out has no section, so this lists the groups on
    // show, in catalog order.
    std::vector<G> shownSections() {
        std::vector<G> out;
        for (G g : G::allCases())
            if (tab->section(g)) out.push_back(g);
        return out;
    }
    // Read from the accessible state, so the tests check what a screen reader is told as well as
    // which group the tab holds as current.
    bool litState(G group) {
        return QAccessible::queryAccessibleInterface(tab->groupButton(group))->state().selected;
    }
    QString chipText(int index) { return tab->chips()->chip(index)->text(); }
    // In pixels. Tests compare it with a section's y less 12, the gap left above a section that
    // has been brought to the top.
    int scrolled() { return tab->commandList()->verticalScrollBar()->value(); }

    wendrix::ViewHarness& harness = wendrix::ViewHarness::shared();
    // Declared before the tab, which is bound to it, so it is destroyed after the tab.
    std::optional<UndoNote> note;
    std::unique_ptr<wendrix::UndoLine> line;
    std::unique_ptr<ShortcutsTab> tab;
};

// ---- the rules ----

// Beside icewm with its default preferences: a line over the list says it holds the Super key and
// how to free it; it goes once the keys come free.
TEST_F(ShortcutsTabTest, ALineSaysWhichKeysTheWindowManagerHolds) {
    make();
    // Refuses just the combinations that hold Super and leaves the others free, so the line has
    // one modifier to name.
    for (const auto& [name, keys] : model->settings().bindings(false))
        if (keys.modifiers.contains(wendrix::Shortcut::Modifiers::command)) service.refused.insert(keys);
    // The full name carries a version and a platform; the line is expected to say only "IceWM".
    desktop.setWindowManagerName("IceWM 3.3.1 (Linux/x86_64)");
    // Started after the refusals and the name are set, so the first attempt to take the keys
    // already meets them.
    model->start();
    open();
    ASSERT_TRUE(tab->heldKeysLine()->isVisibleTo(tab.get()));
    const QString text = tab->heldKeysLine()->text();
    // Only the start and the end of the text are compared: who holds which key, then how to free
    // it for this window manager.
    EXPECT_TRUE(text.startsWith(QString::fromStdString(Words::keysHeldKey("IceWM", "Super", "Fenro")))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QString::fromStdString(Words::keysFree(ManagerKeys::Manager::icewm)))) << text.toStdString();
    // The refusals are emptied before the name changes, because the line must be gone right after
    // the change with no other call in between.
    service.refused.clear();
    desktop.setWindowManagerName("Openbox");
    EXPECT_FALSE(tab->heldKeysLine()->isVisibleTo(tab.get()));
}

// A keymap loaded while the tab is open (the German one: Z and Y change places): once the views
// hear of it, the button back to the built-in keys and the line of held keys name the new layout's
// keys.
TEST_F(ShortcutsTabTest, TextsThatNameKeysFollowANewKeyboardLayout) {
    platform::SimKeyLabels labels;
    // Runs when make() builds the model, so it has to be set before that call. The labels are a
    // local of this test and are gone once its body ends.
    arrangeServices = [&labels](FenroModel::Services& services) { services.keyFields.labels = &labels; };
    // Code 16 is read as Y until the overrides below change the labels.
    const Shortcut yKeys{16, hyper};
    FenroModel& m = make();
    // Moved off its built-in keys only so that its row gets a reset button, whose text names the
    // built-in combination, code 6 or Z.
    m.edits().setCommandShortcut(C::restore, freeKeys);
    m.edits().setCommandShortcut(C::centerHalf, yKeys);
    // Refused before the start, so this one combination is what the held keys line names.
    service.refused.insert(yKeys);
    model->start();
    open();
    QWidget* reset = row(C::restore).keys()->resetButton();
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->accessibleName(), QStringLiteral("Back to Ctrl+Alt+Super+Z"));
    EXPECT_EQ(reset->toolTip(), QStringLiteral("Back to Ctrl+Alt+Super+Z"));
    ASSERT_TRUE(tab->heldKeysLine()->isVisibleTo(tab.get()));
    EXPECT_TRUE(tab->heldKeysLine()->text().contains(QStringLiteral("Ctrl+Alt+Super+Y"))) << tab->heldKeysLine()->text().toStdString();

    // The two codes swap letters while the shortcuts stay as they are: restore's built-in code 6
    // now reads Y, and the refused code 16 reads Z.
    labels.overrides = {{6, "y"}, {16, "z"}};
    // Parts of earlier views wait to be deleted, over key labels that are gone: deleted first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    KeyCaps::relabelAll();
    // The same button pointer as before is read, so the text has to change on the existing widget;
    // a rebuilt row would not do.
    EXPECT_EQ(reset->accessibleName(), QStringLiteral("Back to Ctrl+Alt+Super+Y"));
    EXPECT_EQ(reset->toolTip(), QStringLiteral("Back to Ctrl+Alt+Super+Y"));
    const QString held = tab->heldKeysLine()->text();
    EXPECT_TRUE(held.contains(QStringLiteral("Ctrl+Alt+Super+Z"))) << held.toStdString();
    // Only one combination is refused, so a Y left in the text could only be the old label.
    EXPECT_FALSE(held.contains(QStringLiteral("Ctrl+Alt+Super+Y"))) << held.toStdString();
}

// Calls the static rules with default settings, without a model or a widget.
TEST_F(ShortcutsTabTest, BlanksAreNoQueryAndKeysAreFoundOnlyWithAModifierWrittenAsInACombination) {
    const FenroSettings settings;
    const ShortcutsTab::Conflicts none;
    EXPECT_FALSE(ShortcutsTab::narrowed("   ", Filter::all));
    EXPECT_FALSE(ShortcutsTab::narrowed(" \t ", Filter::all));
    // A filter other than all narrows the list by itself, even when the query is blank.
    EXPECT_TRUE(ShortcutsTab::narrowed("   ", Filter::withKeys));
    EXPECT_EQ(ShortcutsTab::sections("   ", Filter::all, settings, none).size(), 20u);
    // The 144 counts layout commands alone; the 69 shelf commands are counted apart.
    EXPECT_EQ(ShortcutsTab::shownCount(ShortcutsTab::sections("", Filter::all, settings, none)), 144);

    struct Case {
        std::string query;
        std::vector<C> found;
    };
    // Letter case and blanks around the plus signs do not matter. One modifier is enough to find a
    // longer combination: Super+← finds the left half's Ctrl+Alt+Super+←. The arrow alone finds
    // nothing, and a group's title brings all its commands.
    const std::vector<Case> cases{
        {"ctrl+alt+super+f", {C::full}},
        {"Ctrl + Alt + Super + F", {C::full}},
        {"Super+←", {C::leftHalf, C::moveLeft}},
        {"←", {}},
        {"Quarters", {C::topLeft, C::topRight, C::bottomLeft, C::bottomRight}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commandsIn(ShortcutsTab::sections(c.query, Filter::all, settings, none)), c.found) << c.query;
    // The count shown in words: one match out of the 144 layouts.
    EXPECT_EQ(Words::settingsShownCount(ShortcutsTab::shownCount(ShortcutsTab::sections("ctrl+alt+super+f", Filter::all, settings, none)), 144),
              "1 of 144 layouts");
}

TEST_F(ShortcutsTabTest, TheFiltersKeepCommandsWithKeysChangedOrClashing) {
    FenroSettings settings;
    ShortcutsTab::Conflicts conflicts;
    // A custom shortcut equal to the built-in one still counts as changed.
    settings.custom[C::rightHalf] = rightKeys;
    // Taking the built-in keys off makes the command changed and leaves it without keys, so it
    // drops out of one filter and enters another.
    settings.setShortcut(C::leftHalf, std::nullopt);
    settings.setShortcut(C::centerHalf, freeKeys);
    // The conflicts are handed in, not worked out from the settings, so this entry alone decides
    // what the clashes filter keeps.
    conflicts.emplace(C::centerHalf, wendrix::ShortcutConflict<Command>::system());

    // Runs one filter over the four halves in catalog order. The middle half belongs to another
    // group, so its keys and its clash do not show up here.
    const auto halves = [&](Filter f) {
        std::vector<C> kept;
        for (C c : G(G::halves).commands())
            if (ShortcutsTab::passes(c, f, settings, conflicts)) kept.push_back(c);
        return kept;
    };
    EXPECT_EQ(halves(Filter::all), (std::vector<C>{C::leftHalf, C::rightHalf, C::topHalf, C::bottomHalf}));
    EXPECT_EQ(halves(Filter::withKeys), (std::vector<C>{C::rightHalf, C::topHalf, C::bottomHalf}));
    // The right half is kept because it has a stored entry, although that entry equals its
    // built-in keys; the left half is kept because its keys were taken off.
    EXPECT_EQ(halves(Filter::changed), (std::vector<C>{C::leftHalf, C::rightHalf}));
    EXPECT_EQ(commandsIn(ShortcutsTab::sections("", Filter::clashes, settings, conflicts)), std::vector<C>{C::centerHalf});
    // Counts the commands that have keys: four halves less the cleared left one gives 3, and
    // default settings give 4.
    EXPECT_EQ(ShortcutsTab::groupCount(G::halves, settings), 3);
    EXPECT_EQ(ShortcutsTab::groupCount(G::halves, FenroSettings{}), 4);

    EXPECT_EQ(ShortcutsTab::filterOptions({}), (std::vector<Filter>{Filter::all, Filter::withKeys, Filter::changed}));
    // The clashes choice is offered only while there are conflicts, and it comes last, so the
    // other three keep their places.
    EXPECT_EQ(ShortcutsTab::filterOptions(conflicts).back(), Filter::clashes);
    // The number goes into the clashes label only; the other labels ignore it.
    EXPECT_EQ(ShortcutsTab::filterLabel(Filter::clashes, 3), "3 clashes");
    EXPECT_EQ(ShortcutsTab::filterLabel(Filter::withKeys, 3), "With keys");
    // Shelf commands take no part in the clashes filter, so it maps to none, which hides the whole
    // shelf section.
    const std::vector<std::pair<Filter, ShelfKeysSection::Filter>> byPlace{{Filter::all, ShelfKeysSection::Filter::all},
                                                                           {Filter::withKeys, ShelfKeysSection::Filter::withKeys},
                                                                           {Filter::changed, ShelfKeysSection::Filter::changed},
                                                                           {Filter::clashes, ShelfKeysSection::Filter::none}};
    for (const auto& [tabFilter, shelf] : byPlace) EXPECT_EQ(ShortcutsTab::shelfFilter(tabFilter), shelf);
}

TEST_F(ShortcutsTabTest, TheLitAndDimmedGroupsFollowTheNarrowedListOrTheScrollPosition) {
    const FenroSettings settings;
    // Holds just the quarters section, so an answer of halves or sixths below cannot have come
    // from this list.
    const auto found = ShortcutsTab::sections("Quarters", Filter::all, settings, {});
    // In a narrowed list the first section found wins over the scroll position; with nothing
    // found, no group is lit.
    EXPECT_EQ(ShortcutsTab::selectedGroup(true, found, G::sixths), G::quarters);
    EXPECT_EQ(ShortcutsTab::selectedGroup(true, {}, G::sixths), std::nullopt);
    // In the full list the scroll position decides and the sections passed in are ignored. Before
    // any scrolling it falls back to halves.
    EXPECT_EQ(ShortcutsTab::selectedGroup(false, found, G::sixths), G::sixths);
    EXPECT_EQ(ShortcutsTab::selectedGroup(false, found, std::nullopt), G::halves);
    // Dimming needs a narrowed list: the same group with the same sections is dimmed only when the
    // flag is true.
    EXPECT_FALSE(ShortcutsTab::dimmed(G::halves, false, found));
    EXPECT_TRUE(ShortcutsTab::dimmed(G::halves, true, found));
    EXPECT_FALSE(ShortcutsTab::dimmed(G::quarters, true, found));
}

TEST_F(ShortcutsTabTest, ClashTextsSayWithWhatAndWhereTheKeysWork) {
    using Conflict = wendrix::ShortcutConflict<Command>;
    struct Case {
        C command;
        Conflict conflict;
        std::string text;
    };
    // The raw name that sorts first gets the keys. Between leftHalf and rightHalf that is
    // leftHalf, so its own text says they work here. Once full joins, it sorts before both, and
    // the left half's text turns to "there, not here".
    const std::vector<Case> cases{
        {C::leftHalf, Conflict::sameAs({C::rightHalf}), "Also set for Right half. They work here, not there."},
        {C::rightHalf, Conflict::sameAs({C::leftHalf}), "Also set for Left half. They work there, not here."},
        // Three on one combination: the others in catalog order; where by raw name ("full" first).
        {C::leftHalf, Conflict::sameAs({C::rightHalf, C::full}), "Also set for Right half and Full. They work there, not here."},
        {C::centerHalf, Conflict::system(), "The desktop uses these keys too."},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortcutRow::clashText(c.command, c.conflict), c.text) << c.command;

    // A reset shows when the current keys differ from the built-in ones. The middle half has none
    // built in, so no keys is its default and any combination brings the reset.
    EXPECT_FALSE(ShortcutRow::showsReset(C::leftHalf, Shortcut{123, hyper}));
    EXPECT_TRUE(ShortcutRow::showsReset(C::leftHalf, std::nullopt));
    EXPECT_FALSE(ShortcutRow::showsReset(C::centerHalf, std::nullopt));
    EXPECT_TRUE(ShortcutRow::showsReset(C::centerHalf, freeKeys));
    EXPECT_EQ(KeyColumns::resetLabel(C(C::leftHalf).defaultShortcut()), "Back to Ctrl+Alt+Super+←");
    EXPECT_EQ(KeyColumns::resetLabel(C(C::centerHalf).defaultShortcut()), "Back to no shortcut");
}

TEST_F(ShortcutsTabTest, ShelfCommandsAreFoundByTheirTitleOrTheirGroupsAndFilteredByTheirKeys) {
    FenroSettings settings;
    // Adds up the commands over all groups, since the function returns them grouped.
    const auto count = [](const std::vector<ShelfKeysSection::Group>& groups) {
        std::size_t n = 0;
        for (const auto& g : groups) n += g.commands.size();
        return n;
    };
    using F = ShelfKeysSection::Filter;
    EXPECT_EQ(count(ShelfKeysSection::groups("   ", F::all, settings)), 69u);
    EXPECT_EQ(count(ShelfKeysSection::groups("Shelf", F::all, settings)), 69u) << "every group's title holds the word";
    EXPECT_EQ(count(ShelfKeysSection::groups("", F::none, settings)), 0u);
    // A match on a group's title brings in all of that group's commands, here seven, though none
    // was found by its own title.
    const auto fits = ShelfKeysSection::groups("fits", F::all, settings);
    ASSERT_EQ(fits.size(), 1u) << "found by its group's title only";
    EXPECT_EQ(fits[0].group, ShelfCommand::Group::layouts);
    EXPECT_EQ(fits[0].commands.size(), 7u);

    EXPECT_TRUE(ShelfKeysSection::groups("", F::changed, settings).empty());
    // Second keys are stored under a string name, not under the command's value. Taking one off is
    // enough to make the command changed.
    settings.setSecondShortcut("shelf.focusLeft", std::nullopt);
    auto changed = ShelfKeysSection::groups("", F::changed, settings);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].commands, std::vector<ShelfCommand>{ShelfCommand::focusLeft});
    // Setting the built-in second key again leaves nothing changed. The filter test above differs:
    // it puts an equal entry straight into the custom map, and that counts as changed.
    settings.setSecondShortcut("shelf.focusLeft", ShelfCommand(ShelfCommand::focusLeft).defaultSecondShortcut());
    EXPECT_TRUE(ShelfKeysSection::groups("", F::changed, settings).empty()) << "set back to Ctrl+Alt+H";
    // With keys counts the first key only.
    settings.setShelfShortcut(ShelfCommand::focusRight, std::nullopt);
    EXPECT_FALSE(ShelfKeysSection::passesFilter(ShelfCommand::focusRight, F::withKeys, settings));
    EXPECT_TRUE(ShelfKeysSection::passesFilter(ShelfCommand::focusLeft, F::withKeys, settings));

    // The none filter wins over any query, including an empty one that would otherwise match
    // everything.
    EXPECT_FALSE(ShelfKeysSection::anyMatch("", F::none, settings));
    EXPECT_FALSE(ShelfKeysSection::anyMatch("focus", F::none, settings));
    EXPECT_TRUE(ShelfKeysSection::anyMatch("", F::all, settings));
    EXPECT_FALSE(ShelfKeysSection::anyMatch("no such words", F::all, settings));
}

// ---- the view ----

TEST_F(ShortcutsTabTest, TheFullListHasEveryGroupTheNotesTheShelfAndTheClearBlock) {
    // Opened with blanks only, which must still give the full list.
    open(QStringLiteral("   "));
    EXPECT_EQ(shownSections().size(), 20u);
    ASSERT_NE(tab->groupNote(G::thirds), nullptr);
    // The note comes back as a plain widget and is cast to read its text. Groups without a note,
    // such as halves, give null, so the pointer is checked first.
    EXPECT_EQ(static_cast<wendrix::InkText*>(tab->groupNote(G::thirds))->text(),
              QStringLiteral("On a display stood on its side, these run top to bottom."));
    ASSERT_NE(tab->groupNote(G::fourths), nullptr);
    ASSERT_NE(tab->groupNote(G::thirdsDown), nullptr);
    EXPECT_EQ(static_cast<wendrix::InkText*>(tab->groupNote(G::thirdsDown))->text(),
              QStringLiteral("On a display stood on its side, these run left to right."));
    EXPECT_EQ(tab->groupNote(G::halves), nullptr);
    EXPECT_TRUE(tab->shelfSection()->isVisibleTo(tab.get()));
    // With no search or filter, each shelf command has a row.
    for (ShelfCommand c : ShelfCommand::allCases()) EXPECT_NE(tab->shelfSection()->row(c), nullptr) << c;
    EXPECT_TRUE(tab->clearBlock()->isVisibleTo(tab.get()));
    EXPECT_EQ(tab->clearBlock()->height(), 336);
    EXPECT_FALSE(tab->nothingMatches()->isVisibleTo(tab.get()));
    // The count belongs to a narrowed list, so it is hidden while everything is on show.
    EXPECT_FALSE(tab->shownCountText()->isVisibleTo(tab.get()));
    EXPECT_FALSE(tab->clashesButton()->isVisibleTo(tab.get())) << "nothing clashes";
    // All, with keys and changed; the clashes chip is added only when something clashes.
    EXPECT_EQ(tab->chips()->count(), 3);
    EXPECT_EQ(tab->findField()->width(), 220);
    EXPECT_EQ(tab->commandList()->parentWidget()->height(), 470);
    EXPECT_EQ(tab->groupList()->parentWidget()->width(), 214);
    // Nothing has been scrolled yet, so the first group is the lit one.
    EXPECT_TRUE(litState(G::halves));
}

TEST_F(ShortcutsTabTest, SearchingNarrowsTheListCountsItAndDimsTheOtherGroups) {
    // The blank after the last plus sign is there on purpose: the combination must still be read
    // as Ctrl+Alt+Super+F.
    open(QStringLiteral("ctrl+alt+super+ f"));
    EXPECT_EQ(shownSections(), std::vector<G>{G::fullAndCenter});
    EXPECT_EQ(tab->shownCountText()->text(), QStringLiteral("1 of 144 layouts"));
    EXPECT_TRUE(tab->shownCountText()->isVisibleTo(tab.get()));
    EXPECT_EQ(tab->groupNote(G::thirds), nullptr);
    EXPECT_FALSE(tab->clearBlock()->isVisibleTo(tab.get()));
    EXPECT_FALSE(tab->shelfSection()->isVisibleTo(tab.get())) << "no shelf command has these keys in its title";
    // The lit group follows the search result, although the list has not been scrolled.
    EXPECT_TRUE(litState(G::fullAndCenter));
    EXPECT_FALSE(litState(G::halves));

    type(QStringLiteral("Quarters"));
    EXPECT_EQ(shownSections(), std::vector<G>{G::quarters});
    EXPECT_NE(tab->row(C::topLeft), nullptr);

    type(QStringLiteral("no such words"));
    EXPECT_TRUE(shownSections().empty());
    EXPECT_TRUE(tab->nothingMatches()->isVisibleTo(tab.get()));
    // With no section left there is no first match to light, so all groups are unlit.
    for (G g : G::allCases()) EXPECT_FALSE(litState(g)) << g;

    // Dimmed groups are drawn at 40 %: nothing of them is more than 40 % opaque.
    EXPECT_LE(mostOpaque(alone(*tab->groupButton(G::halves))), 103);
    type(QString());
    // The same button drawn undimmed goes above 200, which shows that the low value before came
    // from dimming and not from a faint drawing.
    EXPECT_GT(mostOpaque(alone(*tab->groupButton(G::halves))), 200);
}

TEST_F(ShortcutsTabTest, TwoCommandsOnOneCombinationClashUntilOneKeepsTheKeys) {
    FenroModel& m = make();
    open();
    // Gives the left half the right half's built-in keys. The right half is untouched, so both now
    // hold code 124, and the open tab has to show it at once, with no time advanced.
    m.edits().setCommandShortcut(C::leftHalf, rightKeys);
    EXPECT_TRUE(tab->clashesButton()->isVisibleTo(tab.get()));
    EXPECT_EQ(tab->clashesButton()->text(), QStringLiteral("1 clash"));
    ASSERT_EQ(tab->chips()->count(), 4);
    // The clashes chip is added after the three fixed ones, hence index 3.
    EXPECT_EQ(chipText(3), QStringLiteral("1 clash"));
    // The two lines mirror each other: leftHalf sorts before rightHalf, so the keys work on the
    // left half.
    EXPECT_EQ(row(C::leftHalf).line()->text(), QStringLiteral("Also set for Right half. They work here, not there."));
    EXPECT_EQ(row(C::rightHalf).line()->text(), QStringLiteral("Also set for Left half. They work there, not here."));
    EXPECT_TRUE(row(C::rightHalf).keepHere()->isVisibleTo(tab.get()));
    EXPECT_EQ(row(C::rightHalf).showOther()->text(), QStringLiteral("Show Left half"));
    EXPECT_EQ(row(C::rightHalf).keepHere()->accessibleName(), QStringLiteral("Keep These Keys on Right half"));
    EXPECT_TRUE(row(C::leftHalf).keys()->field()->clashes());

    // The clash line is drawn in the danger ink.
    const QImage drawn = wendrix::ViewHarness::grab(*row(C::leftHalf).line());
    // The ink is resolved for the widget it is compared on, so the expected colour is the one that
    // applies there.
    const QColor danger = wendrix::qColor(wendrix::Ink::danger(), row(C::leftHalf).line());
    bool red = false;
    for (int y = 0; y < drawn.height() && !red; ++y)
        for (int x = 0; x < drawn.width() && !red; ++x) {
            const QColor c = drawn.pixelColor(x, y);
            // One nearly opaque pixel close to the danger colour is enough. The tolerance of 30
            // and the alpha limit leave room for the blended edges of drawn text.
            red = c.alpha() > 200 && std::abs(c.red() - danger.red()) < 30 && std::abs(c.green() - danger.green()) < 30;
        }
    EXPECT_TRUE(red);

    // Keeping the keys here takes them off the other command and leaves it with none; the left
    // half does not go back to its own built-in keys.
    row(C::rightHalf).keepHere()->click();
    EXPECT_EQ(m.settings().shortcut(C::leftHalf), std::nullopt);
    EXPECT_EQ(m.settings().shortcut(C::rightHalf), rightKeys);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "Took Ctrl+Alt+Super+→ off Left half.");
    EXPECT_FALSE(row(C::rightHalf).keepHere()->isVisibleTo(tab.get()));
    // With the clash gone the line falls back to the command's own detail text, which is empty for
    // the halves.
    EXPECT_EQ(row(C::rightHalf).line()->text(), QString()) << "the halves have no detail line";
    EXPECT_FALSE(tab->clashesButton()->isVisibleTo(tab.get()));
    EXPECT_EQ(tab->chips()->count(), 3);
}

TEST_F(ShortcutsTabTest, ThreeOnOneCombinationAreOneClashAndShowGoesToTheFirstInCatalogOrder) {
    FenroModel& m = make();
    open();
    // The order of these edits differs from the catalog's, so the texts below cannot pass by
    // following the order of assignment.
    m.edits().setCommandShortcut(C::leftHalf, freeKeys);
    m.edits().setCommandShortcut(C::sixth1, freeKeys);
    m.edits().setCommandShortcut(C::full, freeKeys);
    // Clashes are counted by combination, not by command or by pair: three commands on one
    // combination make one.
    EXPECT_EQ(tab->clashesButton()->text(), QStringLiteral("1 clash"));
    EXPECT_EQ(row(C::sixth1).showOther()->text(), QStringLiteral("Show Left half"));
    // Each row names the first of the others in catalog order: left half, then full, then sixth1.
    // The left half leaves itself out and so names full.
    EXPECT_EQ(row(C::leftHalf).showOther()->text(), QString("Show ") + QString::fromStdString(Words::cmd2(C::full)));

    // Narrows the list first so that the click has a search to clear. The sixth must keep its row
    // under this query, since its button is what gets clicked.
    tab->setQuery(QStringLiteral("Left"));
    row(C::sixth1).showOther()->click();
    // Time is moved on so that the scrolling set off by the click has ended before the position
    // and the group are read.
    harness.advance(2);
    EXPECT_EQ(tab->query(), QString());
    EXPECT_EQ(tab->filter(), Filter::all);
    EXPECT_EQ(tab->group(), G::halves);
    EXPECT_TRUE(litState(G::halves));

    // Show on Left half goes to Full's group, and the list scrolls it to the top.
    row(C::leftHalf).showOther()->click();
    harness.advance(2);
    EXPECT_EQ(tab->group(), C(C::full).group());
    // The section's top sits 12 pixels below the top of the view.
    EXPECT_EQ(scrolled(), tab->section(C(C::full).group())->y() - 12);
}

TEST_F(ShortcutsTabTest, KeysOnlyTheSystemKeepsClashWithItAlone) {
    platform::SimSystemHotKeys system;
    // Built from the same key code as freeKeys, so the desktop's entry meets the combination given
    // to the middle half below.
    system.entries = std::vector<platform::SystemHotKeys::Entry>{{true, freeKeys.keyCode, 0x1000 | 0x800 | 0x100}};
    arrangeServices = [&system](FenroModel::Services& services) { services.systemHotKeys = &system; };
    FenroModel& m = make();
    m.start();
    m.edits().setCommandShortcut(C::centerHalf, freeKeys);
    open();
    EXPECT_EQ(row(C::centerHalf).line()->text(), QStringLiteral("The desktop uses these keys too."));
    // No other command holds these keys, so there is nothing to take them from and no button to
    // keep them here.
    EXPECT_FALSE(row(C::centerHalf).keepHere()->isVisibleTo(tab.get()));
    EXPECT_EQ(tab->clashesButton()->text(), QStringLiteral("1 clash"));
    // Stopped while the simulated system keys, a local of this test that the model was given a
    // pointer to, still exist.
    m.stop();
}

TEST_F(ShortcutsTabTest, TheClashesFilterStaysWhenTheLastClashGoesAndShowsNothingMatches) {
    FenroModel& m = make();
    open();
    m.edits().setCommandShortcut(C::leftHalf, rightKeys);
    // Gives the button a search to clear; the next lines check both the tab's query and the text
    // in the input, which must agree.
    tab->setQuery(QStringLiteral("half"));
    tab->clashesButton()->click();
    EXPECT_EQ(tab->query(), QString());
    EXPECT_EQ(tab->findField()->field()->input()->text(), QString());
    EXPECT_EQ(tab->filter(), Filter::clashes);
    EXPECT_FALSE(tab->clashesButton()->isVisibleTo(tab.get())) << "not while the filter shows the clashes";
    // Both clashing commands are halves, so one section remains.
    EXPECT_EQ(shownSections(), std::vector<G>{G::halves});
    EXPECT_FALSE(tab->shelfSection()->isVisibleTo(tab.get()));

    // This ends the only clash. The chip goes, but the filter stays as chosen, so the list is
    // empty instead of jumping back to everything.
    row(C::leftHalf).keepHere()->click();
    EXPECT_EQ(tab->filter(), Filter::clashes);
    EXPECT_EQ(tab->chips()->count(), 3);
    EXPECT_FALSE(tab->clashesButton()->isVisibleTo(tab.get()));
    EXPECT_TRUE(tab->nothingMatches()->isVisibleTo(tab.get()));
    EXPECT_FALSE(tab->shelfSection()->isVisibleTo(tab.get()));

    // Finds the message's button by type. It has to clear the filter as well as the search, since
    // here the query is already empty.
    auto* clear = tab->nothingMatches()->findChild<QAbstractButton*>();
    ASSERT_NE(clear, nullptr);
    clear->click();
    EXPECT_EQ(tab->filter(), Filter::all);
    EXPECT_EQ(shownSections().size(), 20u);
    EXPECT_FALSE(tab->nothingMatches()->isVisibleTo(tab.get()));
}

TEST_F(ShortcutsTabTest, RowsOfferTheBuiltInKeysBackAndEitherClearActionTakesTheKeysOff) {
    FenroModel& m = make();
    open();
    EXPECT_EQ(row(C::leftHalf).keys()->resetButton(), nullptr);
    // The reset's place keeps its 24 by 24 size while there is no button in it, so the row's
    // columns do not move when one appears.
    EXPECT_EQ(row(C::leftHalf).findChild<QWidget*>(QStringLiteral("keyColumns.resetPlace"))->size(), QSize(24, 24));

    // No keys differs from the built-in ones, so clearing alone brings the reset button.
    m.edits().setCommandShortcut(C::leftHalf, std::nullopt);
    EXPECT_EQ(row(C::leftHalf).keys()->field()->shortcut(), std::nullopt);
    ASSERT_NE(row(C::leftHalf).keys()->resetButton(), nullptr);
    EXPECT_EQ(row(C::leftHalf).keys()->resetButton()->accessibleName(), QStringLiteral("Back to Ctrl+Alt+Super+←"));
    static_cast<QAbstractButton*>(row(C::leftHalf).keys()->resetButton())->click();
    EXPECT_EQ(m.settings().shortcut(C::leftHalf), (Shortcut{123, hyper}));
    // Back on the built-in keys, the row drops the button again.
    EXPECT_EQ(row(C::leftHalf).keys()->resetButton(), nullptr);

    m.edits().setCommandShortcut(C::centerHalf, freeKeys);
    ASSERT_NE(row(C::centerHalf).keys()->resetButton(), nullptr);
    // The middle half has no built-in keys, so its reset says it goes back to none.
    EXPECT_EQ(row(C::centerHalf).keys()->resetButton()->accessibleName(), QStringLiteral("Back to no shortcut"));
    EXPECT_TRUE(note == std::nullopt) << "single edits leave the undo line alone";

    // The name block's and the field's "Clear shortcut".
    EXPECT_TRUE(AccessibleActions::run(row(C::rightHalf).nameBlock(), QStringLiteral("Clear shortcut")));
    EXPECT_EQ(m.settings().shortcut(C::rightHalf), std::nullopt);
    // The field's action is run through Qt's own interface. doAction returns nothing, so the
    // stored settings show whether it worked.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(row(C::topHalf).keys()->field());
    ASSERT_NE(field, nullptr);
    field->actionInterface()->doAction(QStringLiteral("Clear shortcut"));
    EXPECT_EQ(m.settings().shortcut(C::topHalf), std::nullopt);
    QAccessibleInterface* name = QAccessible::queryAccessibleInterface(row(C::bottomHalf).nameBlock());
    ASSERT_NE(name, nullptr);
    // The name block lists the action through the Qt interface too, so assistive tools can find it
    // there.
    EXPECT_TRUE(name->actionInterface()->actionNames().contains(QStringLiteral("Clear shortcut")));
}

TEST_F(ShortcutsTabTest, TheSecondKeyIsABlankPlaceUntilTheCommandHasKeysAndStaysWhileItIsStored) {
    FenroModel& m = make();
    open();
    // This pointer is kept through all the edits: the place stays, while the field inside it comes
    // and goes.
    SecondKeyField* second = row(C::centerHalf).keys()->secondField();
    EXPECT_EQ(second->field(), nullptr);
    // The blank place is as wide as a real field, so the columns keep their width.
    EXPECT_EQ(second->size(), QSize(ShortcutField::fieldWidth, 24));
    m.edits().setCommandShortcut(C::centerHalf, freeKeys);
    ASSERT_NE(second->field(), nullptr);
    EXPECT_EQ(second->field()->width(), ShortcutField::fieldWidth);
    EXPECT_EQ(second->field()->title(), QStringLiteral("Second key for Middle half"));
    EXPECT_FALSE(second->field()->clashes());
    // Stored first, and only then are the first keys taken off, leaving a second key on its own.
    m.edits().setSecondShortcut("centerHalf", Shortcut{7, hyper});
    m.edits().setCommandShortcut(C::centerHalf, std::nullopt);
    ASSERT_NE(second->field(), nullptr) << "a stored second key stays to be cleared";
    EXPECT_EQ(second->field()->shortcut(), (Shortcut{7, hyper}));
    second->field()->clear();
    EXPECT_EQ(m.settings().secondShortcut("centerHalf"), std::nullopt);
    // With neither a first nor a second key left, the place is blank again.
    EXPECT_EQ(second->field(), nullptr);
}

// A recorded second key shows whole in its slot, every modifier written out: the text the field
// draws in its room (as the first key's field, narrower by the clear button while that shows) is
// the combination uncut.
TEST_F(ShortcutsTabTest, TheSecondKeysSlotShowsTheWholeCombination) {
    FenroModel& m = make();
    open();
    // Two long combinations, one with Super and one with Shift. Setting the second key alone is
    // enough for the field to exist, because a stored second key keeps it.
    for (const Shortcut keys : {Shortcut{12, hyper}, Shortcut{12, Mods::control | Mods::option | Mods::shift}}) {
        m.edits().setSecondShortcut("centerHalf", keys);
        ShortcutField* field = row(C::centerHalf).keys()->secondField()->field();
        ASSERT_NE(field, nullptr);
        const ShortcutField::Label label = field->currentLabel();
        EXPECT_EQ(label.text, keys.modifiers.contains(Mods::shift) ? QStringLiteral("Ctrl+Alt+Shift+Q")
                                                                   : QStringLiteral("Ctrl+Alt+Super+Q"));
        // While the clear button shows, the field has less room for text; this check makes the
        // full width less both paddings the right measure.
        ASSERT_FALSE(field->clearButton()->isVisibleTo(field));
        const double room = field->width() - 2 * ShortcutField::padding;
        const QFont font = ShortcutField::fitted(ShortcutField::labelFont(label.style), label.text, room);
        // elidedText returns its input unchanged only when it fits, so equality means that nothing
        // is cut off in the fitted font.
        EXPECT_EQ(QFontMetricsF(font).elidedText(label.text, Qt::ElideRight, room), label.text) << label.text.toStdString();
    }
}

TEST_F(ShortcutsTabTest, ClashCountsSpeakWithThePluralRule) {
    FenroModel& m = make();
    open();
    m.edits().setCommandShortcut(C::leftHalf, rightKeys);
    EXPECT_EQ(tab->clashesButton()->text(), QStringLiteral("1 clash"));
    EXPECT_EQ(tab->chips()->chip(3)->text(), QStringLiteral("1 clash"));
    // A second pair on another combination. Four commands are involved, yet the count is 2, one
    // for each combination.
    m.edits().setCommandShortcut(C::topHalf, Shortcut{125, hyper});  // the bottom half's keys
    EXPECT_EQ(tab->clashesButton()->text(), QStringLiteral("2 clashes"));
    EXPECT_EQ(tab->chips()->chip(3)->text(), QStringLiteral("2 clashes"));
}

TEST_F(ShortcutsTabTest, ClickingAGroupClearsTheSearchAndBringsItsSectionToTheTop) {
    open();
    // Four halves, each with built-in keys; the value counts those with keys against the size of
    // the group.
    EXPECT_EQ(wendrix::KitAccessible::value(tab->groupButton(G::halves)), QStringLiteral("4 of 4 have a shortcut"));
    EXPECT_EQ(tab->groupButton(G::halves)->accessibleName(), QStringLiteral("Halves"));
    tab->setQuery(QStringLiteral("Quarters"));
    // Sixths match neither this search nor the filter, as none has keys, so the click has to clear
    // both before there is a section to scroll to.
    tab->setFilter(Filter::withKeys);
    tab->groupButton(G::sixths)->click();
    harness.advance(2);
    EXPECT_EQ(tab->query(), QString());
    EXPECT_EQ(tab->filter(), Filter::all);
    EXPECT_EQ(tab->group(), G::sixths);
    EXPECT_TRUE(litState(G::sixths));
    EXPECT_EQ(scrolled(), tab->section(G::sixths)->y() - 12);

    // Scrolling by hand moves the lit group with the section at the top.
    tab->commandList()->verticalScrollBar()->setValue(tab->section(G::thirds)->y() - 12);
    EXPECT_EQ(tab->group(), G::thirds);
    EXPECT_TRUE(litState(G::thirds));
    EXPECT_FALSE(litState(G::sixths));
}

TEST_F(ShortcutsTabTest, GroupAndResetMenusActOnWholeGroupsAndAreDisabledWithNothingToDo) {
    FenroModel& m = make();
    open();
    // Lists the enabled states in menu order: reset first, then clear.
    const auto enabled = [](QMenu* menu) {
        std::vector<bool> out;
        for (QAction* a : menu->actions()) out.push_back(a->isEnabled());
        return out;
    };
    // At the defaults there is nothing to reset but there are keys to clear. Sixths have no
    // built-in keys, so neither of their actions has anything to do.
    EXPECT_EQ(enabled(menuOf(tab->resetMenu())), (std::vector<bool>{false, true}));
    EXPECT_EQ(enabled(menuOf(tab->groupMenu(G::sixths))), (std::vector<bool>{false, false})) << "no sixth has keys";
    EXPECT_EQ(tab->groupMenu(G::halves)->accessibleName(), QStringLiteral("More for Halves"));

    // Cleared while the search shows only one of the halves.
    tab->setQuery(QStringLiteral("Left half"));
    // Acts on the whole group whatever the search shows: all four halves lose their keys, not just
    // the one in view.
    menuOf(tab->groupMenu(G::halves))->actions()[1]->trigger();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "Took the keys off 4 layouts.");
    for (C c : G(G::halves).commands()) EXPECT_EQ(m.settings().shortcut(c), std::nullopt) << c;
    EXPECT_EQ(enabled(menuOf(tab->resetMenu())), (std::vector<bool>{true, true}));
    menuOf(tab->groupMenu(G::halves))->actions()[0]->trigger();
    EXPECT_EQ(note->text, "4 shortcuts are back to how they started.");
    // The reset leaves no stored changes behind, so the commands count as unchanged again.
    EXPECT_TRUE(m.settings().changedCommands(G(G::halves).commands()).empty());

    // Through the named actions they run with nothing to do, and empty the undo line.
    EXPECT_TRUE(AccessibleActions::names(tab->groupMenu(G::sixths)).contains(QStringLiteral("Reset This Group")));
    // The named action runs although its menu entry is disabled. It changes nothing, and the note
    // left by the halves' reset is emptied.
    EXPECT_TRUE(AccessibleActions::run(tab->groupMenu(G::sixths), QStringLiteral("Reset This Group")));
    EXPECT_EQ(note, std::nullopt);
    QAccessibleInterface* reset = QAccessible::queryAccessibleInterface(tab->resetMenu());
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->actionInterface()->actionNames().contains(QStringLiteral("Clear All Shortcuts")));
    reset->actionInterface()->doAction(QStringLiteral("Clear All Shortcuts"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(m.settings().commandShortcuts().empty());
    // One undo brings back everything the clear took off; the left half stands for the rest.
    note->undo();
    EXPECT_EQ(m.settings().shortcut(C::leftHalf), (Shortcut{123, hyper}));
}

TEST_F(ShortcutsTabTest, TheShelfSectionEditsItsKeysAndFollowsTheFilter) {
    FenroModel& m = make();
    open();
    ShelfKeysSection* shelf = tab->shelfSection();
    EXPECT_EQ(shelf->menu()->accessibleName(), QStringLiteral("More for Shelf"));
    // The reset is looked up by object name, because shelf rows are handled here as plain widgets.
    EXPECT_EQ(shelf->row(ShelfCommand::focusLeft)->findChild<QWidget*>(QStringLiteral("keyColumns.reset")), nullptr);

    // Nothing in the shelf has changed yet, so the filter hides the section and the whole list is
    // empty.
    tab->setFilter(Filter::changed);
    EXPECT_FALSE(shelf->isVisibleTo(tab.get()));
    EXPECT_TRUE(tab->nothingMatches()->isVisibleTo(tab.get()));
    // The edit comes while the filter is on: the section must appear by itself, with a row for the
    // changed command only.
    m.edits().setSecondShortcut("shelf.focusLeft", std::nullopt);
    EXPECT_TRUE(shelf->isVisibleTo(tab.get()));
    EXPECT_NE(shelf->row(ShelfCommand::focusLeft), nullptr);
    EXPECT_EQ(shelf->row(ShelfCommand::focusRight), nullptr);
    EXPECT_EQ(shelf->row(ShelfCommand::focusLeft)->findChild<QWidget*>(QStringLiteral("keyColumns.reset")), nullptr)
        << "a changed second key alone brings no reset";
    // Setting the built-in second key again makes the command unchanged, and the section hides
    // once more.
    m.edits().setSecondShortcut("shelf.focusLeft", ShelfCommand(ShelfCommand::focusLeft).defaultSecondShortcut());
    EXPECT_FALSE(shelf->isVisibleTo(tab.get()));

    tab->setFilter(Filter::all);
    // A changed first key does bring a reset, unlike the changed second key above.
    m.edits().setShelfShortcut(ShelfCommand::pause, freeKeys);
    QWidget* reset = shelf->row(ShelfCommand::pause)->findChild<QWidget*>(QStringLiteral("keyColumns.reset"));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->accessibleName(), QStringLiteral("Back to Ctrl+Alt+Q"));
    static_cast<QAbstractButton*>(reset)->click();
    EXPECT_TRUE(m.settings().shelfShortcutIsDefault(ShelfCommand::pause));

    // Its menu acts on all 69 and empties the undo line when there is nothing to do.
    note = UndoNote::make("earlier", [] {});
    menuOf(shelf->menu())->actions()[0]->trigger();
    EXPECT_EQ(note, std::nullopt);
    menuOf(shelf->menu())->actions()[1]->trigger();
    ASSERT_TRUE(note);
    for (ShelfCommand c : ShelfCommand::allCases()) EXPECT_EQ(m.settings().shelfShortcut(c), std::nullopt) << c;
    // A stored second key would have kept its field, so the blank place shows that the clear
    // leaves no second key on this command either.
    EXPECT_EQ(shelf->row(ShelfCommand::map)->findChild<QWidget*>(QStringLiteral("secondKeyField"))->findChild<wendrix::ShortcutField*>(),
              nullptr)
        << "no keys left: the second key is a blank place";
}

TEST_F(ShortcutsTabTest, TheFooterHidesWhileTheUndoLineHoldsANoteAndKeepsItsHeight) {
    FenroModel& m = make();
    auto* content = new QWidget;
    // This test builds its own tab on the undo line's binding in place of open(), so notes go to
    // the line and the fixture's note stays unused.
    line = std::make_unique<wendrix::UndoLine>(content, true, false);
    auto* box = new QVBoxLayout(content);
    tab = std::make_unique<ShortcutsTab>(m, line->binding(), QString());
    // Adding the tab to the layout makes the line's content its parent, while the fixture's
    // pointer still holds it; hence the release at the end.
    box->addWidget(tab.get());
    line->resize(912, 640);
    line->show();
    wendrix::ViewEnvironment::setOffscreen(line.get(), true);
    QWidget* footer = tab->footer();
    EXPECT_TRUE(footer->isVisibleTo(tab.get()));
    const int height = footer->height();
    // The list's bottom edge with the footer on show, kept to compare with once the footer is
    // hidden.
    const int below = tab->commandList()->parentWidget()->geometry().bottom();
    m.edits().setCommandShortcut(C::leftHalf, rightKeys);
    // Keeping the keys here is an edit that leaves a note, which is what hides the footer.
    row(C::rightHalf).keepHere()->click();
    ASSERT_TRUE(line->note());
    EXPECT_FALSE(footer->isVisibleTo(tab.get()));
    // No event loop runs, so the layout is applied by hand. Without this the old geometry would be
    // read and the next check would pass whatever the footer did.
    tab->layout()->activate();
    EXPECT_EQ(tab->commandList()->parentWidget()->geometry().bottom(), below);
    line->setNote(std::nullopt);
    EXPECT_TRUE(footer->isVisibleTo(tab.get()));
    EXPECT_EQ(footer->height(), height);
    line->setNote(UndoNote::make("Deleted", [] {}));
    // Moves past the time the line keeps a note, so the note goes without anyone removing it.
    harness.advance(6.5);
    EXPECT_FALSE(line->note());
    EXPECT_TRUE(footer->isVisibleTo(tab.get())) << "back when the note's time is up";
    tab.release();  // the line's content owns it
}

TEST_F(ShortcutsTabTest, TheNewSymbolsAreKnownAndDrawn) {
    for (const char* name : {"scope", "arrow.left.and.right", "rectangle.split.1x2", "rectangle.split.3x1", "square.stack", "pause.circle",
                             "chevron.down", "info.circle"}) {
        // A new image for each symbol, so that pixels of an earlier one cannot make a blank one
        // pass.
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        EXPECT_TRUE(wendrix::SymbolPainter::paint(painter, name, QRectF(0, 0, 24, 24), Qt::black, wendrix::FontWeight::semibold)) << name;
        // Painting is ended before the image is read.
        painter.end();
        // Being known is not enough: at least one pixel must be nearly solid, so a symbol that
        // draws nothing fails.
        EXPECT_GT(mostOpaque(image), 200) << name;
    }
}

} // namespace
} // namespace fenro
