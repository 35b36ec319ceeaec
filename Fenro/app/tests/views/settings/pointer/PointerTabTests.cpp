// The settings window's pointer tab over the controller on the simulated desktop: the key rows
// with their refusals and notes, the switches, the target editor and resetting the targets.

#include "fenro/app/settings/pointer/PointerTab.h"

#include "fenro/words/Words.h"
#include "fenro/pointer/Throw.h"

#include "ModelFixture.h"
#include "views/ViewFixture.h"
#include "fenro/app/controls/AccessibleActions.h"
#include "fenro/app/controls/KeyChip.h"
#include "fenro/app/settings/pointer/PointerKeysRow.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/settings/pointer/SlotChip.h"
#include "fenro/app/settings/pointer/SlotEditor.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/overlays/ThrowChip.h"
#include "fenro/app/overlays/ThrowRingDisc.h"
#include "wendrix/views/paint/Announce.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>

#include <memory>

namespace fenro {
namespace {

using K = PointerGestureKind;
using Mods = wendrix::Shortcut::Modifiers;

// Shortens the many slot literals below to one call.
constexpr ThrowSlot slot(ThrowRing ring, ThrowDirection direction) { return {ring, direction}; }

// The tab over a started controller, with the undo note it sets and the texts it announces.
struct PointerTabTest : test::ModelFixture {
    // The shared harness outlives each test, so it is reset both before and after one.
    wendrix::ViewHarness& harness = wendrix::ViewHarness::shared();
    // The tab writes its undo note here through a binding, so this has to outlive the tab.
    std::optional<UndoNote> undo;
    std::vector<QString> announced;
    std::unique_ptr<PointerTab> tab;

    void SetUp() override {
        harness.reset();
        make();
        model->start();
        // Set before the tab is opened, so that announcements from its construction are recorded
        // as well.
        wendrix::Announce::observer() = [this](const QString& text) { announced.push_back(text); };
        open();
    }
    void TearDown() override {
        // The tab refers to the model and to the undo note, so it goes first. The observer
        // captures this fixture and would dangle in the next test if it were left in place.
        tab.reset();
        wendrix::Announce::observer() = nullptr;
        harness.reset();
    }
    // Builds the tab anew from the current model. Tests call it again after changing something
    // that is read only while the tab is built or drawn, such as the input reach or the screen
    // reader.
    void open() {
        // The old tab is destroyed before the new one exists, so two tabs never follow the same
        // model and undo note at once.
        tab.reset();
        tab = std::make_unique<PointerTab>(*model, wendrix::Binding<std::optional<UndoNote>>::over(undo));
        testing::ViewFixture::stage(tab.get());
        tab->resize(900, 1100);
        wendrix::ViewHarness::grab(*tab);
    }
    // Dereferences without a check, so the kind has to be one the tab has a row for. The reference
    // ends with the next open().
    PointerKeysRow& row(K kind) const { return *tab->keysRow(static_cast<int>(kind)); }
    std::vector<QString> notes(K kind) const {
        std::vector<QString> out;
        for (const SymbolText* n : row(kind).notes()) out.push_back(n->text());
        return out;
    }
    SlotEditor& editor() const { return *tab->slotEditor(); }
    SlotChip& chip(ThrowSlot s) const { return *editor().chip(s); }
    const PointerSettings& pointer() const { return model->settings().pointer; }
    // The menu of a chip and the action of that name in it or in its submenus.
    static QAction* action(QMenu& menu, const QString& name) { return menu.findChild<QAction*>(name); }
    // The mark is a property of the action, not Qt's own checked state, so isChecked() would not
    // find it. The search goes through the submenus too.
    static std::vector<QAction*> checked(QMenu& menu) {
        std::vector<QAction*> out;
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("checkMark").toBool()) out.push_back(a);
        return out;
    }
};

// The X server never reports fn: no gesture row offers it, even when a stored setting holds it.
TEST_F(PointerTabTest, NoGestureRowOffersTheFnKey) {
    // Fn is put into the settings directly, since no row has a chip to toggle it.
    model->change([](FenroSettings& s) { s.pointer.moveKeys = DragKeys::control() | DragKeys::option() | DragKeys::fn(); });
    open();
    for (const K kind : {K::throwing, K::move, K::resize}) {
        EXPECT_EQ(row(kind).chip(DragKeys::fn()), nullptr) << int(kind);
        for (const DragKeys key : {DragKeys::control(), DragKeys::option(), DragKeys::shift(), DragKeys::command()})
            EXPECT_NE(row(kind).chip(key), nullptr) << int(kind) << " " << key.raw;
    }
    // Looks at each key chip in the tab, so a chip outside the three gesture rows would be caught
    // too.
    for (KeyChip* chip : tab->findChildren<KeyChip*>()) EXPECT_NE(chip->text(), QStringLiteral("fn"));
    EXPECT_TRUE(row(K::move).chip(DragKeys::option())->isOn()) << "the other stored keys still show";
    EXPECT_EQ(pointer().moveKeys, DragKeys::control() | DragKeys::option() | DragKeys::fn()) << "the stored keys stay";
}

// The gestures need every press and the keys held, shortcuts under the pointer need to know
// where it is: what the session's input cannot give is not shown, and a note says why.
TEST_F(PointerTabTest, WhatTheSessionsInputCannotRunIsNotShown) {
    struct Case {
        InputReach reach;
        bool gestures, under;
    };
    // The three reaches cover both abilities, neither, and only knowing where the pointer is. No
    // row has gestures without the position.
    for (const Case& c : {Case{InputReach::everything(), true, true}, Case{InputReach::kwinScript(), false, false},
                          Case{InputReach::withoutInputExtension(), false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.reach.session));
        // Changing the hook tells no one, so the tab has to be opened again to take up the new
        // reach.
        model->hooks.inputReach = c.reach;
        open();
        // isVisibleTo asks whether the card would show if the tab did, so the answer does not
        // depend on the tab being on screen.
        for (const char* name : {"pointerTab.throwCard", "pointerTab.moveCard", "pointerTab.targetsCard"})
            EXPECT_EQ(tab->findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(tab.get()), c.gestures) << name;
        EXPECT_EQ(tab->findChild<QWidget*>(QStringLiteral("pointerTab.underCard"))->isVisibleTo(tab.get()), c.under);
        // The note is hidden only when nothing is held back; one missing ability is enough to show
        // it.
        EXPECT_EQ(tab->inputNote()->isVisibleTo(tab.get()), !(c.gestures && c.under));
        EXPECT_EQ(tab->inputNote()->text().toStdString(), InputControls::pointerNote(c.reach, model->context().product().name));
    }
    // Paused shortcuts with a gesture on say nothing of gestures that are not offered.
    model->change([](FenroSettings& s) { s.pointer.moveOn = true; });
    // The reach is still that of the last case, without gestures. Paused with a gesture on would
    // otherwise show the note, as the test of the paused note further down checks.
    model->setPaused(true);
    open();
    EXPECT_FALSE(tab->pausedNote()->isVisibleTo(tab.get()));
}

TEST_F(PointerTabTest, AKeyChangeThatLeavesTooFewKeysOrAnotherGesturesKeysIsRefusedAndAnnounced) {
    const PointerSettings before = pointer();
    // The row starts with option and command. Taking option away would leave one key, below the
    // minimum of two, so nothing is stored.
    row(K::throwing).toggle(DragKeys::option());
    const QString tooFew = "Hold at least 2 keys, so a click or an accent never moves a window.";
    EXPECT_EQ(pointer().throwKeys.raw, 10);
    ASSERT_TRUE(row(K::throwing).refusal()->isVisibleTo(tab.get()));
    EXPECT_EQ(row(K::throwing).refusal()->text(), tooFew);
    EXPECT_EQ(announced, (std::vector<QString>{tooFew}));
    EXPECT_TRUE(row(K::throwing).chip(DragKeys::option())->isOn()) << "the chips keep the stored keys";

    ASSERT_FALSE(pointer().moveOn);
    // Toggling shift would give resizing the keys of moving. The clash counts even though moving
    // is off, so turning it on later cannot make two gestures share their keys.
    row(K::resize).toggle(DragKeys::shift());
    EXPECT_EQ(row(K::resize).refusal()->text(), "Move is held with these keys. Pick other keys.") << "also while moving is off";
    EXPECT_EQ(pointer(), before);

    // The next accepted change clears the row's refusal; another row keeps its own.
    row(K::throwing).toggle(DragKeys::shift());
    // Toggling works from the stored pair, not from the refused attempt: option is still there and
    // shift is added to it.
    EXPECT_EQ(pointer().throwKeys, DragKeys::option() | DragKeys::shift() | DragKeys::command());
    EXPECT_FALSE(row(K::throwing).refused());
    EXPECT_FALSE(row(K::throwing).refusal()->isVisibleTo(tab.get()));
    EXPECT_TRUE(row(K::resize).refused()) << "a refusal survives the redraw a settings change brings";
    EXPECT_TRUE(row(K::throwing).chip(DragKeys::shift())->isOn());

    // Refusals live in the row and not in the settings, so a newly built tab has none.
    open();
    EXPECT_FALSE(row(K::resize).refused()) << "an opened tab starts without refusals";
}

TEST_F(PointerTabTest, TheRowSpellsOutItsKeysAndNotesClashes) {
    EXPECT_EQ(row(K::throwing).rowTitle()->detailText()->text(), "Hold Alt+Super and move the pointer.");
    EXPECT_TRUE(notes(K::throwing).empty());
    const QString shortcuts = QString::fromStdString(Words::pointerNote(PointerKeys::Note::shortcuts));
    const QString screenReader = QString::fromStdString(Words::pointerNote(PointerKeys::Note::screenReader));
    const QString fnControl = QString::fromStdString(Words::pointerNote(PointerKeys::Note::fnControl));

    struct Case {
        const char* what;
        std::function<void()> arrange;
        K kind;
        std::vector<QString> notes;
    };
    // The cases run in order on one model and each builds on the ones before. The second replaces
    // the first one's shortcut on the same command, which is what clears the note; the last relies
    // on the resize keys set just before it.
    const Case cases[] = {
        {"a shortcut of exactly Alt+Super", [&] { model->edits().setCommandShortcut(Command::leftHalf, wendrix::Shortcut{0, Mods::option | Mods::command}); },
         K::throwing, {shortcuts}},
        {"a shortcut of Ctrl+Alt+Super", [&] {
             // The throw keys are a part of this shortcut's modifiers but not equal to them. Only
             // an exact match counts as a clash, so there is no note.
             model->edits().setCommandShortcut(Command::leftHalf, wendrix::Shortcut{0, Mods::control | Mods::option | Mods::command});
         }, K::throwing, {}},
        {"fn and control", [&] { model->change([](FenroSettings& s) { s.pointer.moveKeys = DragKeys::control() | DragKeys::fn(); }); },
         K::move, {fnControl}},
        {"Ctrl+Alt without a screen reader", [&] {
             model->change([](FenroSettings& s) { s.pointer.resizeKeys = DragKeys::control() | DragKeys::option(); });
         }, K::resize, {}},
        {"Ctrl+Alt with a screen reader (read when the row is drawn)", [&] {
             // Turning the reader on changes no setting, so no redraw follows by itself and the
             // tab is opened again.
             desktop.screenReaderOn = true;
             open();
         }, K::resize, {screenReader}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        EXPECT_EQ(notes(c.kind), c.notes);
    }
    // Still the keys of the fn case, as later cases changed only the resize keys. A stored fn is
    // spelled out although the row offers no chip for it.
    EXPECT_EQ(row(K::move).rowTitle()->detailText()->text(), "Hold Ctrl+Fn and move the pointer.");
}

// Goes through all four combinations of paused and a gesture being on, one change at a time. The
// note has to follow each change without the tab being opened again.
TEST_F(PointerTabTest, ThePausedNoteShowsOnlyWhilePausedWithAGestureOn) {
    EXPECT_FALSE(tab->pausedNote()->isVisibleTo(tab.get()));
    model->setPaused(true);
    EXPECT_FALSE(tab->pausedNote()->isVisibleTo(tab.get())) << "every gesture off";
    model->change([](FenroSettings& s) { s.pointer.resizeOn = true; });
    EXPECT_TRUE(tab->pausedNote()->isVisibleTo(tab.get()));
    model->setPaused(false);
    EXPECT_FALSE(tab->pausedNote()->isVisibleTo(tab.get()));
}

TEST_F(PointerTabTest, WithThrowingOffTheGuidesFadeButTheTargetsStillChange) {
    ASSERT_FALSE(pointer().throwOn);
    EXPECT_FALSE(tab->showTargetsRow()->isEnabled());
    EXPECT_TRUE(editor().dim());
    EXPECT_EQ(editor().guides()->opacity(), SlotEditor::dimOpacity);
    // The dot at the centre of the guides, faded, against throwing on.
    const auto centre = [&] {
        const QImage image = wendrix::ViewHarness::grab(*editor().targetArea());
        // The area is measured in points and the image in device pixels, so the point is
        // multiplied by the pixel ratio before it is read.
        return image.pixelColor((QPointF(SlotEditor::area / 2.0, SlotEditor::area / 2.0) * image.devicePixelRatio()).toPoint());
    };
    const QColor dimmed = centre();
    const SlotChip& near = chip(slot(ThrowRing::near, ThrowDirection::left));
    ASSERT_NE(near.face(), nullptr);
    const QImage face = wendrix::ViewHarness::grab(*near.face());
    // Fading is an opacity on the guides alone. Put on the whole editor it would let the guides
    // show through the chips.
    EXPECT_EQ(face.pixelColor((QPointF(face.width(), face.height()) / 2.0).toPoint()).alpha(), 255) << "the chips stay opaque";

    model->change([](FenroSettings& s) { s.pointer.throwOn = true; });
    EXPECT_TRUE(tab->showTargetsRow()->isEnabled());
    EXPECT_FALSE(editor().dim());
    const QColor full = centre();
    // Compared with the same dot at full strength rather than with a fixed colour, so the check
    // does not depend on the theme.
    EXPECT_LT(dimmed.saturation(), full.saturation());

    model->change([](FenroSettings& s) { s.pointer.throwOn = false; });
    // makeMenu hands over a new menu that the caller has to delete, hence the unique_ptr here and
    // in the menu test.
    std::unique_ptr<QMenu> menu(chip(slot(ThrowRing::far, ThrowDirection::upLeft)).makeMenu());
    action(*menu, QStringLiteral("slot.command.leftHalf"))->trigger();
    EXPECT_EQ(pointer().layoutForSlot(slot(ThrowRing::far, ThrowDirection::upLeft)), LayoutRef::command(Command::leftHalf));
}

TEST_F(PointerTabTest, ChipsSitOnTheirRingsAndDescribeTheirTargets) {
    const QPointF centre(SlotEditor::area / 2.0, SlotEditor::area / 2.0);
    struct Case {
        ThrowSlot slot;
        QPointF offset;
    };
    // Offsets run from the centre with y pointing down, so up is negative. The inner ring has a
    // radius of 66 and the outer one of 112. A diagonal on the inner ring takes 66 / √2 = 46.67
    // along each axis, rounded to 47.
    for (const Case c : {Case{slot(ThrowRing::near, ThrowDirection::up), {0, -66}}, Case{slot(ThrowRing::far, ThrowDirection::up), {0, -112}},
                         Case{slot(ThrowRing::near, ThrowDirection::upRight), {47, -47}}}) {
        SCOPED_TRACE(c.slot.key());
        // On the pixel grid: an odd card height puts the centre half a point off.
        const QPointF off = QRectF(chip(c.slot).geometry()).center() - (centre + c.offset);
        EXPECT_LE(std::abs(off.x()), 0.5);
        EXPECT_LE(std::abs(off.y()), 0.5);
    }
    for (const ThrowSlot s : ThrowSlot::all()) {
        // The odd direction values are the diagonals, so the test depends on the order of the
        // ThrowDirection values.
        const bool farDiagonal = s.ring == ThrowRing::far && static_cast<int>(s.direction) % 2 == 1;
        EXPECT_EQ(chip(s).face() == nullptr, farDiagonal) << s.key() << ": only the far diagonals are empty by default";
    }
    // An empty chip is smaller than one with a face, so the size also tells whether a slot has a
    // target.
    EXPECT_EQ(chip(slot(ThrowRing::far, ThrowDirection::upLeft)).size(), QSize(40, 28));
    EXPECT_EQ(chip(slot(ThrowRing::near, ThrowDirection::up)).size(), QSize(46, 33));

    EXPECT_EQ(editor().hint()->text(),
              "A short pull picks the inner ring, a long pull the outer ring. Click a target to change its layout.");
    testing::enter(&chip(slot(ThrowRing::far, ThrowDirection::upLeft)));
    // An empty slot lights up the chip itself, as it has no face; a slot with a target lights its
    // face instead, as checked below.
    EXPECT_EQ(editor().hint()->text(), "Up and left, long pull: Nothing");
    EXPECT_TRUE(chip(slot(ThrowRing::far, ThrowDirection::upLeft)).lit());
    testing::leave(&chip(slot(ThrowRing::far, ThrowDirection::upLeft)));
    testing::enter(&chip(slot(ThrowRing::near, ThrowDirection::left)));
    EXPECT_EQ(editor().hint()->text(), "Left, short pull: Left half");
    EXPECT_EQ(chip(slot(ThrowRing::near, ThrowDirection::left)).toolTip(), "Left, short pull: Left half");
    EXPECT_TRUE(chip(slot(ThrowRing::near, ThrowDirection::left)).face()->lit());
}

TEST_F(PointerTabTest, MovingOntoANeighbourLeavesItHoveredWhicheverEventComesFirst) {
    const ThrowSlot a = slot(ThrowRing::near, ThrowDirection::up), b = slot(ThrowRing::near, ThrowDirection::upRight);
    // afterLeave takes the chip hovered now and the chip being left. It clears the hover only when
    // both are the same, so a late leave from a cannot wipe out b.
    EXPECT_EQ(SlotChip::afterLeave(b, a), b);
    EXPECT_EQ(SlotChip::afterLeave(a, a), std::nullopt);
    EXPECT_EQ(SlotChip::afterLeave(std::nullopt, a), std::nullopt);

    // Enter a, enter b, leave a: the hover is already b when the leave arrives, and it stays b.
    testing::enter(&chip(a));
    testing::enter(&chip(b));
    testing::leave(&chip(a));
    EXPECT_EQ(editor().hovered(), b) << "the neighbour's enter first";
    // Now the leave comes first: the hover goes from a to nothing and then to b. Both orders have
    // to end in the same state.
    testing::leave(&chip(b));
    testing::enter(&chip(a));
    testing::leave(&chip(a));
    testing::enter(&chip(b));
    EXPECT_EQ(editor().hovered(), b) << "the first chip's leave first";
    EXPECT_FALSE(chip(a).lit());
}

TEST_F(PointerTabTest, MenusOfferNothingTheThrowCommandsByGroupAndYourLayouts) {
    const ThrowSlot left = slot(ThrowRing::near, ThrowDirection::left);
    std::unique_ptr<QMenu> menu(chip(left).makeMenu());
    // The submenu is left out altogether when it would be empty, in keeping with the rule below
    // that no submenu is without actions.
    EXPECT_EQ(menu->findChild<QMenu*>(QStringLiteral("slot.yours")), nullptr) << "no layouts of yours";
    ASSERT_EQ(checked(*menu).size(), 1u);
    EXPECT_EQ(checked(*menu)[0]->objectName(), "slot.command.leftHalf");
    EXPECT_FALSE(checked(*menu)[0]->icon().isNull()) << "the check mark";
    for (QMenu* sub : menu->findChildren<QMenu*>()) EXPECT_FALSE(sub->actions().isEmpty()) << sub->objectName().toStdString();
    const auto& choices = Throw::commandChoices();
    for (QAction* a : menu->findChildren<QAction*>()) {
        const QString name = a->objectName();
        if (!name.startsWith(QStringLiteral("slot.command."))) continue;
        // The prefix "slot.command." is 13 characters long; what follows it is the command's raw
        // name.
        const auto command = Command::fromRaw(name.mid(13).toStdString());
        ASSERT_TRUE(command);
        EXPECT_NE(std::find(choices.begin(), choices.end(), *command), choices.end()) << name.toStdString();
    }

    // A slot naming a layout of yours that is gone: the empty chip, "Nothing", no check mark.
    model->change([&](FenroSettings& s) {
        s.customLayouts.push_back(quarterLayout());
        // The layout added here has another id than the one the slot names, so the reference leads
        // nowhere although there are layouts to choose from.
        s.pointer.slots[left] = LayoutRef::custom("gone");
    });
    EXPECT_EQ(chip(left).face(), nullptr);
    EXPECT_TRUE(chip(left).description().endsWith(QStringLiteral(": Nothing")));
    menu.reset(chip(left).makeMenu());
    // The slot still holds an entry, so "Nothing" is not marked, even though the chip reads as
    // Nothing. Only a slot without an entry marks it, as checked at the end.
    EXPECT_TRUE(checked(*menu).empty());
    ASSERT_NE(menu->findChild<QMenu*>(QStringLiteral("slot.yours")), nullptr);
    action(*menu, QStringLiteral("slot.custom.") + QString::fromStdString(quarterLayout().id))->trigger();
    EXPECT_EQ(pointer().layoutForSlot(left), LayoutRef::custom(quarterLayout().id));
    ASSERT_NE(chip(left).face(), nullptr);
    // The check marks belong to the moment a menu is made, so a new one is made after each change.
    menu.reset(chip(left).makeMenu());
    ASSERT_EQ(checked(*menu).size(), 1u);
    action(*menu, QStringLiteral("slot.nothing"))->trigger();
    EXPECT_EQ(pointer().layoutForSlot(left), std::nullopt);

    // Nothing on an empty slot leaves the table as it was.
    const auto table = pointer().slots;
    menu.reset(chip(left).makeMenu());
    EXPECT_TRUE(action(*menu, QStringLiteral("slot.nothing"))->property("checkMark").toBool());
    action(*menu, QStringLiteral("slot.nothing"))->trigger();
    EXPECT_EQ(pointer().slots, table);
}

TEST_F(PointerTabTest, AssistiveTechnologiesCanClearATargetAndStillPressItsChip) {
    const ThrowSlot left = slot(ThrowRing::near, ThrowDirection::left);
    SlotChip& c = chip(left);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&c);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), "Left, short pull: Left half");
    ASSERT_NE(face->actionInterface(), nullptr);
    // Clearing is added to the chip's actions. It must not replace the press action, without which
    // assistive technologies could not open the menu.
    const QStringList names = face->actionInterface()->actionNames();
    EXPECT_TRUE(names.contains(QAccessibleActionInterface::pressAction())) << "the chip still opens its menu";
    EXPECT_TRUE(names.contains(QStringLiteral("Nothing")));
    // The chip is the one element: the face drawn under it is not read again.
    const auto faceRead = [](const SlotChip& chip) {
        QAccessibleInterface* drawn = QAccessible::queryAccessibleInterface(chip.face());
        return drawn && !drawn->state().invisible;
    };
    tab->show();
    ASSERT_NE(c.face(), nullptr);
    ASSERT_TRUE(c.face()->isVisible()) << "shown, so only being left out keeps it from being read";
    EXPECT_FALSE(faceRead(c));
    const ThrowSlot empty = slot(ThrowRing::far, ThrowDirection::upLeft);
    // This slot starts empty, so its face is made only now. Leaving out just the faces that
    // existed when the tab was opened would miss it.
    model->change([empty](FenroSettings& s) { s.pointer.setSlotCommand(empty, Command::full); });
    ASSERT_NE(chip(empty).face(), nullptr);
    EXPECT_FALSE(faceRead(chip(empty))) << "a face made for a new target";

    face->actionInterface()->doAction(QStringLiteral("Nothing"));
    EXPECT_EQ(pointer().layoutForSlot(left), std::nullopt);
    EXPECT_TRUE(chip(left).description().endsWith(QStringLiteral(": Nothing")));
    // Again on the empty slot: the table stays as it was.
    const auto table = pointer().slots;
    // Run on a slot that is already clear, the action still reports that it was handled, and
    // writes nothing.
    EXPECT_TRUE(AccessibleActions::run(&chip(left), QStringLiteral("Nothing")));
    EXPECT_EQ(pointer().slots, table);
}

TEST_F(PointerTabTest, ResetIsOfferedOnlyForChangedTargetsAndItsUndoPutsBackTheTargetsAlone) {
    const auto defaults = PointerSettings::defaultSlots();
    const ThrowSlot left = slot(ThrowRing::near, ThrowDirection::left);
    const ThrowSlot empty = slot(ThrowRing::far, ThrowDirection::upLeft);
    struct Case {
        const char* what;
        std::function<void(PointerSettings::Slots&)> edit;
        bool enabled;
    };
    // Each edit starts from a fresh copy of the defaults, so these cases do not add up. A changed
    // entry, an extra entry and a missing one all count as a difference.
    const Case cases[] = {
        {"the defaults", [](PointerSettings::Slots&) {}, false},
        {"an entry differs", [&](PointerSettings::Slots& s) { s[left] = LayoutRef::command(Command::rightHalf); }, true},
        {"changed back", [&](PointerSettings::Slots& s) { s[left] = defaults.at(left); }, false},
        {"an entry added", [&](PointerSettings::Slots& s) { s[empty] = LayoutRef::command(Command::full); }, true},
        {"an entry removed", [&](PointerSettings::Slots& s) { s.erase(left); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PointerSettings::Slots slots = defaults;
        c.edit(slots);
        model->change([&](FenroSettings& s) { s.pointer.slots = slots; });
        EXPECT_EQ(editor().resetButton()->isEnabled(), c.enabled);
        EXPECT_EQ(SlotEditor::canReset(slots), c.enabled);
    }

    // The model still holds the last case, with the left target removed, so the reset has
    // something to put back and the undo something to restore.
    const auto changed = pointer().slots;
    editor().resetButton()->click();
    EXPECT_EQ(pointer().slots, defaults);
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->text, "The targets are back to how they started.");
    EXPECT_FALSE(editor().resetButton()->isEnabled());
    // Changed between the reset and its undo. An undo that restored a copy of all pointer settings
    // would turn this off again.
    model->change([](FenroSettings& s) { s.pointer.moveOn = true; });
    undo->undo();
    EXPECT_EQ(pointer().slots, changed);
    EXPECT_TRUE(pointer().moveOn) << "a switch turned on after the reset stays on";
}

TEST_F(PointerTabTest, SwitchesWriteTheirOneField) {
    // Finds a switch by the name assistive technologies read, which is its title, and gives
    // nullptr when there is none.
    const auto switchOf = [&](const QString& title) -> SwitchRow* {
        for (SwitchRow* row : tab->switches())
            if (row->glowSwitch()->accessibleName() == title) return row;
        return nullptr;
    };
    struct Case {
        std::string title;
        // A pointer to member, so that one loop can flip and compare a different field for each
        // switch.
        bool PointerSettings::*field;
    };
    const Case cases[] = {
        {Words::throwOn(), &PointerSettings::throwOn},
        {Words::pointerMoveOn(), &PointerSettings::moveOn},
        {Words::pointerResizeOn(), &PointerSettings::resizeOn},
        {Words::underPointerOn(), &PointerSettings::shortcutsUnderPointer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        SwitchRow* row = switchOf(QString::fromStdString(c.title));
        ASSERT_NE(row, nullptr);
        // Taken anew for each case, since the switches clicked before stay on. Comparing the whole
        // settings catches a switch that writes a second field.
        PointerSettings expected = pointer();
        expected.*c.field = !(expected.*c.field);
        row->glowSwitch()->click();
        EXPECT_EQ(pointer(), expected);
    }
    SwitchRow* under = switchOf(QString::fromStdString(Words::underPointerOn()));
    // The description has to carry the product's name.
    EXPECT_TRUE(under->glowSwitch()->accessibleDescription().contains(QStringLiteral("Fenro")));
}

} // namespace
} // namespace fenro
