// The card of the user's own layouts, its editor sheet and the cell picker, over a simulated
// desktop's controller.

#include "fenro/app/settings/layouts/CellPicker.h"
#include "fenro/app/controls/EditorSheet.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/layouts/LayoutEditor.h"
#include "fenro/app/controls/NameField.h"
#include "fenro/app/controls/PointsField.h"
#include "fenro/app/settings/layouts/YourLayoutRow.h"
#include "fenro/app/settings/layouts/YourLayoutsCard.h"

#include "ModelFixture.h"
#include "TestApp.h"
#include "platform/sim/SimSystemHotKeys.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/ChipRow.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/RowIconButton.h"
#include "wendrix/views/controls/ShortcutField.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fenro {
namespace {

using Kind = LayoutDraft::Kind;
// Pairs with the entry for key 40 that the fixture gives the simulated hot keys; change both
// together, or the tests for keys taken by the desktop lose their clash.
const wendrix::Shortcut reserved{40, wendrix::Shortcut::Modifiers::control};

// Hosts the card in an offscreen widget and works it as a user would. The usual path is store()
// for the starting layouts, show() for the card, a click on a row or on Add to open the editor,
// then helpers that type, press keys or pick a kind, and last a look at the model's settings. The
// model is made by whichever of store() and show() runs first.
class YourLayoutsTest : public test::ModelFixture {
protected:
    YourLayoutsTest() {
        testing::testApp();
        // Set here because the model is made later, in show() or store(), and has to find the
        // simulated hot keys among its services by then.
        arrangeServices = [this](FenroModel::Services& services) { services.systemHotKeys = &systemKeys; };
        systemKeys.entries = std::vector<platform::SystemHotKeys::Entry>{{true, 40, 0x1000}};
    }
    // The card goes before its host. A Qt parent deletes its children, so the other order would
    // delete the card twice.
    ~YourLayoutsTest() override {
        card.reset();
        host.reset();
    }

    // Replaces the host before the card, so a test that calls this again has to reset the card
    // first. Otherwise the old host takes the old card with it, and the unique_ptr deletes it a
    // second time.
    YourLayoutsCard& show() {
        if (!model) make().start();
        host = std::make_unique<QWidget>();
        wendrix::ViewEnvironment::setOffscreen(host.get(), true);
        card = std::make_unique<YourLayoutsCard>(*model, wendrix::Binding<std::optional<UndoNote>>::over(note), host.get());
        int n = 0;
        // A counter takes the place of random numbers, giving 0x1000, 0x1001 and so on, so that
        // runs repeat. The count lives in the lambda, so each show() starts again at 0x1000.
        card->random = [n]() mutable { return std::uint32_t(0x1000 + n++); };
        host->resize(600, 400);
        host->show();
        return *card;
    }

    // Cell lists the grid's columns and rows, then the first covered column and row, then how many
    // columns and rows are covered. The default, {2, 1, 0, 0, 1, 1}, is thus the left one of two
    // columns.
    static CustomLayout layout(std::string id, std::string name, LayoutShape shape = LayoutShape::grid(Cell{2, 1, 0, 0, 1, 1}),
                               std::optional<wendrix::Shortcut> shortcut = std::nullopt) {
        return CustomLayout{std::move(id), std::move(name), shape, shortcut};
    }
    // Adds to what is already stored, in a single model change. It may be called with the card on
    // show, to check that the card follows the model.
    void store(std::vector<CustomLayout> layouts) {
        if (!model) make().start();
        model->change([&layouts](FenroSettings& s) {
            for (auto& l : layouts) s.addCustomLayout(l);
        });
    }

    template <typename T = QWidget>
    static T* child(QWidget* in, const char* name) {
        return in->findChild<T*>(QString::fromLatin1(name));
    }
    // Call it only with the editor open: the expectation records a failure but does not stop the
    // dereference after it. A fatal ASSERT cannot stand in a function that returns a value.
    LayoutEditor& editor() {
        EXPECT_NE(card->editor(), nullptr);
        return *card->editor();
    }
    // Enters a number and commits it, as a user who finishes a field does. A failed ASSERT leaves
    // only this helper, and the test goes on without the value.
    static void type(PointsField* field, std::int64_t value) {
        ASSERT_NE(field, nullptr);
        field->setText(QString::number(value));
        field->commit();
    }
    // Delivers the press straight to the given widget and returns once it is handled, so keyboard
    // focus plays no part. No release follows.
    static void key(QWidget* to, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
    }
    // The enum's number is used as the chip's index, so the chips have to stand in the order of
    // Kind.
    void chooseKind(Kind kind) {
        auto* chips = child<wendrix::ChipRow>(&editor(), "layoutEditor.kind");
        ASSERT_NE(chips, nullptr);
        chips->chip(int(kind))->click();
    }
    // Reads the texts on show, not the draft, so rounded values come back rounded. A text that is
    // not a number reads as 0.
    std::vector<std::int64_t> fieldValues() {
        std::vector<std::int64_t> out;
        for (PointsField* f : editor().fields()) out.push_back(f->text().toLongLong());
        return out;
    }

    platform::SimSystemHotKeys systemKeys;
    std::optional<UndoNote> note;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<YourLayoutsCard> card;
};

TEST_F(YourLayoutsTest, WithNoLayoutsShowsOnlyTheNoteAndAProminentAdd) {
    YourLayoutsCard& c = show();
    ASSERT_NE(c.noneNote(), nullptr);
    EXPECT_EQ(c.noneNote()->text(), QStringLiteral("Make a layout of your own, by grid or by numbers, and give it a shortcut."));
    EXPECT_TRUE(c.rows().empty());
    EXPECT_EQ(child(&c, "yourLayoutsCard.limits"), nullptr);
    EXPECT_TRUE(c.addButton()->prominent());
    EXPECT_TRUE(c.addButton()->isEnabled());

    // Stored while the card is on show: the note has to go and the row appear without building the
    // card again.
    store({layout("00000001", "Wide")});
    EXPECT_EQ(c.noneNote(), nullptr);
    ASSERT_EQ(c.rows().size(), 1u);
    EXPECT_FALSE(c.addButton()->prominent());
}

TEST_F(YourLayoutsTest, AddLayoutNamesTheDraftWithTheFirstFreeNumber) {
    struct Case {
        std::vector<std::string> stored;
        std::string name;
    };
    // The first gap is taken, not the count plus one: with "Layout 1" and "Layout 3" stored,
    // counting would give "Layout 3" a second time.
    const std::vector<Case> cases{{{"Layout 1", "Layout 3"}, "Layout 2"}, {{"Layout 1", "Layout 2"}, "Layout 3"}, {{}, "Layout 1"}};
    for (const Case& k : cases) {
        // On the first pass there is no model yet and store() makes it. Later passes reuse it, so
        // the layouts of the previous case have to be cleared.
        if (model) model->change([](FenroSettings& s) { s.customLayouts.clear(); });
        std::vector<CustomLayout> layouts;
        for (std::size_t i = 0; i < k.stored.size(); ++i) layouts.push_back(layout("0000000" + std::to_string(i + 1), k.stored[i]));
        store(layouts);
        YourLayoutsCard& c = show();
        c.addButton()->click();
        ASSERT_TRUE(c.editing().has_value());
        EXPECT_EQ(c.editing()->name, k.name);
        EXPECT_TRUE(c.editing()->isNew);
        EXPECT_EQ(c.editing()->kind, Kind::grid);
        // A new draft starts on a grid of three columns and two rows, covering the first two cells
        // of the top row.
        EXPECT_EQ(c.editing()->cell, (Cell{3, 2, 0, 0, 2, 1}));
        EXPECT_TRUE(CustomLayout::isValidId(c.editing()->id));
        EXPECT_EQ(child<wendrix::InkText>(&editor(), "layoutEditor.title")->text(), QStringLiteral("New layout"));
        ASSERT_NE(c.sheet(), nullptr);
        EXPECT_TRUE(c.sheet()->isVisible());
        EXPECT_EQ(c.sheet()->windowModality(), Qt::WindowModal);
        EXPECT_EQ(editor().width(), LayoutEditor::sheetWidth);
        // show() puts in a new host on the next pass, and the old host would delete a card that is
        // still in it.
        card.reset();
    }
}

TEST_F(YourLayoutsTest, AtFortyLayoutsAddIsDisabledAndExplainsTheLimit) {
    std::vector<CustomLayout> layouts;
    for (int i = 0; i < 40; ++i) {
        char id[9];
        // Ids here are eight hex digits, and the ninth char holds the closing null. Counting from
        // i + 1 makes them distinct, from 00000001 to 00000028.
        std::snprintf(id, sizeof id, "%08x", i + 1);
        layouts.push_back(layout(id, "L" + std::to_string(i)));
    }
    store(layouts);
    YourLayoutsCard& c = show();
    EXPECT_EQ(c.rows().size(), 40u);
    EXPECT_FALSE(c.addButton()->isEnabled());
    EXPECT_EQ(c.addButton()->toolTip(), QStringLiteral("There can be at most 40."));
    // Removing one leaves 39, below the limit, so the button and its tool tip have to change at
    // once.
    c.rows().front()->removeButton()->click();
    EXPECT_TRUE(c.addButton()->isEnabled());
    EXPECT_TRUE(c.addButton()->toolTip().isEmpty());
}

TEST_F(YourLayoutsTest, KindsKeepTheirValuesAndStoredPointsOpenRounded) {
    store({layout("0000000a", "Box", LayoutShape::frame(LayoutUnit::points, 0, 0, 100.4, 200.6))});
    YourLayoutsCard& c = show();
    c.addButton()->click();
    // The draft keeps separate values for each kind: going to percent and back to grid must find
    // the cell as it was.
    chooseKind(Kind::percent);
    EXPECT_EQ(fieldValues(), (std::vector<std::int64_t>{0, 0, 50, 100}));
    chooseKind(Kind::grid);
    EXPECT_EQ(editor().draft().cell, (Cell{3, 2, 0, 0, 2, 1}));
    ASSERT_NE(editor().picker(), nullptr);

    // The editor for the new layout is still open. Change on a row moves it to the stored layout,
    // title and values included.
    c.rows().front()->changeButton()->click();
    EXPECT_EQ(child<wendrix::InkText>(&editor(), "layoutEditor.title")->text(), QStringLiteral("Change layout"));
    // Stored points may have fractions, but the fields show whole numbers: 100.4 reads 100 and
    // 200.6 reads 201.
    EXPECT_EQ(fieldValues(), (std::vector<std::int64_t>{0, 0, 100, 201}));
    EXPECT_EQ(child(&editor(), "layoutEditor.unit") != nullptr, true);
}

TEST_F(YourLayoutsTest, ColumnsAndRowsMoveTheRectangleInside) {
    store({layout("0000000a", "Right", LayoutShape::grid(Cell{6, 1, 4, 0, 2, 1}))});
    YourLayoutsCard& c = show();
    c.rows().front()->changeButton()->click();
    // Column 4 does not exist among three, so the start moves to the last one, 2, and the width of
    // 2 shrinks to the single column left from there.
    type(child<PointsField>(&editor(), "layoutEditor.columns"), 3);
    EXPECT_EQ(editor().draft().cell, (Cell{3, 1, 2, 0, 1, 1}));
    // More columns do not bring the old rectangle back: it stays at column 2, one wide.
    type(child<PointsField>(&editor(), "layoutEditor.columns"), 8);
    EXPECT_EQ(editor().draft().cell, (Cell{8, 1, 2, 0, 1, 1}));
    EXPECT_NE(editor().picker()->cellButton(7, 0), nullptr) << "the picker follows the grid";
    type(child<PointsField>(&editor(), "layoutEditor.rows"), 30);
    EXPECT_EQ(editor().draft().cell.rows, 24) << "the field keeps to 1...24";
    EXPECT_EQ(editor().picker()->height(), CellPicker::heightFor(24));
}

TEST_F(YourLayoutsTest, AFrameThatGoesPastTheScreenCannotBeSaved) {
    YourLayoutsCard& c = show();
    c.addButton()->click();
    chooseKind(Kind::percent);
    ASSERT_NE(editor().tooBig(), nullptr);
    EXPECT_TRUE(editor().tooBig()->isHidden());
    // A new percent draft is 0, 0, 50, 100, so a left of 60 with the width of 50 reaches 110.
    type(child<PointsField>(&editor(), "layoutEditor.field.0"), 60);
    EXPECT_FALSE(editor().tooBig()->isHidden());
    EXPECT_EQ(editor().tooBig()->text(), QStringLiteral("Left and width, or top and height, go past 100 percent."));
    EXPECT_FALSE(editor().saveButton()->isEnabled());
    // Return goes to the sheet itself and so passes by the disabled button; the sheet has to check
    // the draft on its own.
    key(c.sheet(), Qt::Key_Return);
    EXPECT_TRUE(c.editing().has_value()) << "Return saves only a valid draft";
    EXPECT_TRUE(model->settings().customLayouts.empty());

    // 50 and 50 make exactly 100, which is still allowed.
    type(child<PointsField>(&editor(), "layoutEditor.field.0"), 50);
    EXPECT_TRUE(editor().tooBig()->isHidden());
    EXPECT_TRUE(editor().saveButton()->isEnabled());
    key(c.sheet(), Qt::Key_Return);
    EXPECT_FALSE(c.editing().has_value());
    ASSERT_EQ(model->settings().customLayouts.size(), 1u);
    EXPECT_EQ(model->settings().customLayouts[0].shape, LayoutShape::frame(LayoutUnit::percent, 50, 0, 50, 100));
    EXPECT_EQ(model->settings().customLayouts[0].name, "Layout 1");
}

TEST_F(YourLayoutsTest, NamesAreTrimmedAndCutWhenSavedAndABlankOneCannotBe) {
    YourLayoutsCard& c = show();
    c.addButton()->click();
    NameField* name = child<NameField>(&editor(), "layoutEditor.name");
    ASSERT_NE(name, nullptr);
    // Blanks alone count as no name, since trimming leaves nothing.
    name->setText(QStringLiteral("   "));
    EXPECT_FALSE(editor().saveButton()->isEnabled());
    // A name that is too long is accepted while typing and cut from 60 to 40 characters on saving.
    name->setText(QString(60, QLatin1Char('n')));
    EXPECT_TRUE(editor().saveButton()->isEnabled());
    editor().saveButton()->click();
    ASSERT_EQ(model->settings().customLayouts.size(), 1u);
    EXPECT_EQ(model->settings().customLayouts[0].name, std::string(40, 'n'));
    EXPECT_FALSE(c.editing().has_value());
}

TEST_F(YourLayoutsTest, EscapeAndCancelChangeNothing) {
    store({layout("0000000a", "Wide")});
    // A full copy of the settings, so the comparisons below catch a change anywhere in them, not
    // just in the layout's name.
    const FenroSettings before = model->settings();
    YourLayoutsCard& c = show();
    c.rows().front()->changeButton()->click();
    child<NameField>(&editor(), "layoutEditor.name")->setText(QStringLiteral("Narrow"));
    key(c.sheet(), Qt::Key_Escape);
    EXPECT_FALSE(c.editing().has_value());
    EXPECT_EQ(model->settings(), before);

    c.rows().front()->changeButton()->click();
    child<NameField>(&editor(), "layoutEditor.name")->setText(QStringLiteral("Narrow"));
    child<QAbstractButton>(&editor(), "layoutEditor.cancel")->click();
    EXPECT_FALSE(c.editing().has_value());
    EXPECT_EQ(model->settings(), before);

    // Closed by other means, the sheet leaves the settings alone too.
    c.rows().front()->changeButton()->click();
    c.sheet()->close();
    EXPECT_FALSE(c.editing().has_value());
    EXPECT_EQ(model->settings(), before);
}

TEST_F(YourLayoutsTest, UseTheFrontWindowTakesItsPlaceInPercent) {
    make().start();
    YourLayoutsCard& c = show();
    c.addButton()->click();
    EXPECT_FALSE(editor().useFrontButton()->isEnabled());
    EXPECT_EQ(editor().useFrontDetail()->text(), QStringLiteral("Bring an app forward first."));

    // The window arrives with the editor already open, so the button and its text have to follow
    // the desktop.
    const platform::WindowRef window = frontWindow({720, 25, 720, 875});
    EXPECT_TRUE(editor().useFrontButton()->isEnabled());
    EXPECT_EQ(editor().useFrontDetail()->text(), QStringLiteral("Takes the size and place of Editor's front window."));
    editor().useFrontButton()->click();
    EXPECT_EQ(editor().draft().kind, Kind::percent);
    // These figures fit a usable area 1440 wide and 875 high that starts at y 25: 720 of 1440 is
    // 50 percent, and a top edge at 25 counts as 0.
    EXPECT_EQ(fieldValues(), (std::vector<std::int64_t>{50, 0, 50, 100}));
    EXPECT_EQ(editor().draft().cell, (Cell{3, 2, 0, 0, 2, 1})) << "the grid stays as it was";

    // A captured fraction shows rounded and stays until another number is typed.
    desktop.window(window).frame = wendrix::Rect{479.952, 25, 480, 875};
    editor().useFrontButton()->click();
    // 479.952 of 1440 is 33.33 percent. The draft keeps the fraction, while the field shows 33.
    EXPECT_NEAR(editor().draft().percent[0], 33.33, 0.001);
    EXPECT_EQ(fieldValues()[0], 33);
    // Committing the number already on show is no change, so the fraction survives; 34 is a new
    // number and replaces it.
    type(child<PointsField>(&editor(), "layoutEditor.field.0"), 33);
    EXPECT_NEAR(editor().draft().percent[0], 33.33, 0.001);
    type(child<PointsField>(&editor(), "layoutEditor.field.0"), 34);
    EXPECT_EQ(editor().draft().percent[0], 34);
}

TEST_F(YourLayoutsTest, TheShortcutRecorderShowsClashesButNeverWithItself) {
    const wendrix::Shortcut own{12, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option};
    store({layout("0000000a", "Wide", LayoutShape::grid(Cell{2, 1, 0, 0, 1, 1}), own)});
    YourLayoutsCard& c = show();
    c.rows().front()->changeButton()->click();
    // The draft has the same keys as its own stored layout. The check has to leave out the layout
    // being edited, or opening it would report a clash at once.
    EXPECT_FALSE(editor().clashes());
    EXPECT_FALSE(editor().shortcutField()->clashes());
    // Recording a command's shortcut marks the recorder.
    const wendrix::Shortcut leftHalf = *model->settings().shortcut(Command::leftHalf);
    ASSERT_TRUE(editor().draft().shortcut.has_value());
    editor().shortcutField()->clear();
    EXPECT_FALSE(editor().draft().shortcut.has_value());
    // A changed copy of the draft goes in through setEditing, which gives the recorder a shortcut
    // without key presses.
    LayoutDraft draft = editor().draft();
    draft.shortcut = leftHalf;
    c.setEditing(draft);
    EXPECT_TRUE(editor().clashes());
    EXPECT_TRUE(editor().shortcutField()->clashes());
    draft.shortcut = reserved;
    c.setEditing(draft);
    EXPECT_TRUE(editor().shortcutField()->clashes()) << "the simulated desktop reserves it";
}

TEST_F(YourLayoutsTest, RowsShowTheirClashInTheDangerInkAndClearTheirShortcut) {
    // Read from default settings because no model exists yet; store() makes it just below.
    const wendrix::Shortcut leftHalf = *FenroSettings{}.shortcut(Command::leftHalf);
    // One layout for each case: keys that a command has, keys that the desktop has, and no
    // shortcut at all.
    store({layout("0000000a", "Wide", LayoutShape::grid(Cell{2, 1, 0, 0, 1, 1}), leftHalf),
           layout("0000000b", "Tall", LayoutShape::grid(Cell{2, 1, 1, 0, 1, 1}), reserved),
           layout("0000000c", "Calm", LayoutShape::grid(Cell{3, 1, 1, 0, 1, 1}))});
    YourLayoutsCard& c = show();
    ASSERT_EQ(c.rows().size(), 3u);
    YourLayoutRow* wide = c.rows()[0];
    ASSERT_NE(wide->clashLine(), nullptr);
    EXPECT_EQ(wide->clashLine()->text(), QStringLiteral("Also set for Left half."));
    EXPECT_TRUE(wide->shortcutField()->clashes());
    const QImage picture = wide->clashLine()->grab().toImage();
    const QColor danger = wendrix::qColor(wendrix::Ink::danger(), wide->clashLine());
    bool red = false;
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x) {
            const QColor p = picture.pixelColor(x, y);
            // Text edges blend with what lies behind them, so the search wants a nearly opaque
            // pixel with each channel within 40 of the danger ink. One such pixel is enough.
            red = p.alpha() > 200 && std::abs(p.red() - danger.red()) < 40 && std::abs(p.green() - danger.green()) < 40 &&
                  std::abs(p.blue() - danger.blue()) < 40;
        }
    EXPECT_TRUE(red) << "the clash line is drawn in the danger ink";
    ASSERT_NE(c.rows()[1]->clashLine(), nullptr);
    EXPECT_EQ(c.rows()[1]->clashLine()->text(), QStringLiteral("The desktop uses these keys too."));
    EXPECT_EQ(c.rows()[2]->clashLine(), nullptr);
    EXPECT_FALSE(c.rows()[2]->shortcutField()->clashes());
    EXPECT_EQ(c.rows()[0]->changeButton()->accessibleName(), QStringLiteral("Change Wide"));
    EXPECT_EQ(c.rows()[0]->removeButton()->accessibleName(), QStringLiteral("Remove Wide"));

    // Clearing in the row writes to the model directly, with no editor and no Save.
    c.rows()[0]->shortcutField()->clear();
    EXPECT_FALSE(model->settings().customLayout("0000000a")->shortcut.has_value());
    ASSERT_EQ(c.rows().size(), 3u);
    // The row is fetched through rows() again, as the earlier pointer may not outlive a change to
    // the settings.
    EXPECT_EQ(c.rows()[0]->clashLine(), nullptr);
}

TEST_F(YourLayoutsTest, AShortcutFromAnOlderRowChangesOnlyTheShortcutOfTheStoredLayout) {
    store({layout("0000000a", "Wide")});
    // Renames the layout after it was stored, as if a row still held the older copy. Writing that
    // whole copy back would turn the name into "Wide" again.
    model->change([](FenroSettings& s) {
        CustomLayout renamed = *s.customLayout("0000000a");
        renamed.name = "Renamed";
        s.updateCustomLayout(renamed);
    });
    const wendrix::Shortcut keys{3, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::command};
    YourLayoutRow::storeShortcut(*model, "0000000a", keys);
    EXPECT_EQ(model->settings().customLayout("0000000a")->name, "Renamed");
    EXPECT_EQ(model->settings().customLayout("0000000a")->shortcut, keys);
    const FenroSettings before = model->settings();
    YourLayoutRow::storeShortcut(*model, "0000ffff", keys);
    EXPECT_EQ(model->settings(), before) << "a layout that is gone changes nothing";
}

TEST_F(YourLayoutsTest, RemoveLeavesANoteWhoseUndoBringsTheLayoutBack) {
    const wendrix::Shortcut keys{3, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::command};
    store({layout("0000000a", "Wide", LayoutShape::grid(Cell{2, 1, 0, 0, 1, 1}), keys), layout("0000000b", "Tall")});
    YourLayoutsCard& c = show();
    c.rows()[0]->removeButton()->click();
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(note->text, "\u201cWide\u201d is removed.");
    EXPECT_EQ(c.rows().size(), 1u);
    note->undo();
    ASSERT_EQ(model->settings().customLayouts.size(), 2u);
    // The layout returns to its old place ahead of "Tall", not to the end of the list, and with
    // its shortcut.
    EXPECT_EQ(model->settings().customLayouts[0].name, "Wide");
    EXPECT_EQ(model->settings().customLayouts[0].shortcut, keys);
    EXPECT_EQ(c.rows().size(), 2u);

    c.remove("0000ffff");
    EXPECT_FALSE(note.has_value()) << "a layout that is gone leaves no note";
}

// ---- the cell picker ----

class CellPickerTest : public ::testing::Test {
protected:
    // The picker reads and writes the test's cell through a binding. After a test assigns the cell
    // directly it calls refresh(), so that the picker takes up the new grid.
    CellPickerTest() {
        testing::testApp();
        picker = std::make_unique<CellPicker>(wendrix::Binding<Cell>::over(cell));
        wendrix::ViewEnvironment::setOffscreen(picker.get(), true);
        picker->resize(312, 168);
        picker->show();
    }
    QPoint centre(int column, int row) { return picker->cellButton(column, row)->geometry().center(); }
    // Events go to the picker itself, not to the cell button under the point, so the picker works
    // out the cell from the position. A release reports no button as still held.
    void mouse(QEvent::Type type, QPoint at) {
        QMouseEvent event(type, QPointF(at), QPointF(picker->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picker.get(), &event);
    }
    void click(QPoint at) {
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
    }

    // Declared before the picker, so it outlives the picker bound to it.
    Cell cell{3, 2, 0, 0, 2, 1};
    std::unique_ptr<CellPicker> picker;
};

TEST_F(CellPickerTest, TwoClicksChooseTheCellsBetweenAndTheWaitingCellSaysSo) {
    // The first click covers that one cell at once and leaves it as the anchor for the second.
    click(centre(2, 1));
    EXPECT_EQ(cell, (Cell{3, 2, 2, 1, 1, 1}));
    QAbstractButton* waiting = picker->cellButton(2, 1);
    EXPECT_EQ(wendrix::KitAccessible::value(waiting),
              QStringLiteral("First corner. Click another cell to cover the cells between."));
    EXPECT_TRUE(wendrix::KitAccessible::value(picker->cellButton(0, 0)).isEmpty());
    // The second corner lies above and to the left of the first. The rectangle still spans both,
    // columns 0 to 2 and rows 0 to 1, so the order of the corners does not matter.
    click(centre(0, 0));
    EXPECT_EQ(cell, (Cell{3, 2, 0, 0, 3, 2}));
    EXPECT_FALSE(picker->anchor().has_value());
    EXPECT_TRUE(wendrix::KitAccessible::value(waiting).isEmpty());

    // Two clicks on the same cell choose just that cell and use up the anchor.
    click(centre(1, 0));
    click(centre(1, 0));
    EXPECT_EQ(cell, (Cell{3, 2, 1, 0, 1, 1}));
    EXPECT_FALSE(picker->anchor().has_value());
    EXPECT_EQ(picker->cellButton(0, 0)->accessibleName(), QStringLiteral("Column 1, row 1"));
    EXPECT_EQ(picker->cellButton(2, 1)->accessibleName(), QStringLiteral("Column 3, row 2"));

    // An assistive technology's press is a click too.
    picker->cellButton(0, 1)->click();
    EXPECT_EQ(cell, (Cell{3, 2, 0, 1, 1, 1}));
}

TEST_F(CellPickerTest, DragsChooseAsTheyGoAndStartCountingAfterFourPoints) {
    // Leaves an anchor waiting, so that the drag below can be seen to drop it.
    click(centre(2, 1));
    ASSERT_TRUE(picker->anchor().has_value());
    const QPoint start = centre(1, 1);
    mouse(QEvent::MouseButtonPress, start);
    mouse(QEvent::MouseMove, start + QPoint(3, 0));
    EXPECT_EQ(cell, (Cell{3, 2, 2, 1, 1, 1})) << "3 points are not a drag yet";
    // 900 is far past the picker's width of 312 and counts as the last column, so the drag from
    // column 1 covers columns 1 and 2. The choice is made during the move, before the release.
    mouse(QEvent::MouseMove, QPoint(900, start.y()));
    EXPECT_EQ(cell, (Cell{3, 2, 1, 1, 2, 1})) << "to the right of the grid: up to the last column";
    EXPECT_FALSE(picker->anchor().has_value());
    // The release that ends a drag must not count as a click, or it would choose again and leave a
    // new anchor.
    mouse(QEvent::MouseButtonRelease, QPoint(900, start.y()));
    EXPECT_EQ(cell, (Cell{3, 2, 1, 1, 2, 1}));

    // A drag from above the grid counts from row 0.
    mouse(QEvent::MouseButtonPress, QPoint(centre(0, 0).x(), -20));
    // The press at y -20 counts as row 0, so ending in row 1 covers two rows.
    mouse(QEvent::MouseMove, centre(0, 1));
    mouse(QEvent::MouseButtonRelease, centre(0, 1));
    EXPECT_EQ(cell, (Cell{3, 2, 0, 0, 1, 2}));
}

TEST_F(CellPickerTest, PaintsTheChosenCellsInTheAccentAndSmallCellsStayVisible) {
    // Widget points are used as pixel positions in the picture, which holds at a device pixel
    // ratio of 1.
    const QImage picture = picker->grab().toImage();
    const QColor chosen = picture.pixelColor(centre(0, 0));
    const QColor other = picture.pixelColor(centre(2, 1));
    EXPECT_NE(chosen, other);
    EXPECT_EQ(picture.pixelColor(centre(1, 0)), chosen) << "both chosen cells lit alike";

    cell = Cell{24, 24, 0, 0, 1, 1};
    picker->refresh();
    // 24 cells in 40 points leave less than 2 points for each, gaps included, yet a face must keep
    // at least 1 point each way.
    picker->resize(40, 40);
    for (QPoint at : {QPoint(0, 0), QPoint(23, 23), QPoint(12, 5)}) {
        const QRect face = picker->cellButton(at.x(), at.y())->geometry();
        EXPECT_GE(face.width(), 1);
        EXPECT_GE(face.height(), 1);
    }
    // A picker with no room ignores drags.
    picker->resize(10, 10);
    // The grid is still 24 by 24, so 10 points give less than half a point to a cell. The drag
    // step is called directly and has to leave the cell as it is.
    const Cell before = cell;
    picker->dragStep(QPointF(1, 1), QPointF(8, 8));
    EXPECT_EQ(cell, before);
}

} // namespace
} // namespace fenro
