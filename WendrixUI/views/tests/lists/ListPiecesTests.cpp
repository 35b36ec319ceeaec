/*
 * Tests the pieces lists are built from: the table host with its recycled cells, the keyboard
 * handling attached to a plain widget, and the bar of bulk actions. For the table, a description
 * holds rows, callbacks and a binding to the caller's choice; a host is made from a first
 * description, and later ones are passed to update(), which is how outside changes reach the view.
 * Input is sent to the widgets and the results are read from the caller's record, the view or a
 * grabbed image. Several checks rest on simple geometry: rows 20 high in a view 200 high, so ten
 * fill it exactly.
 */
#include "ViewTest.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/views/lists/BulkBar.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/lists/QtListKey.h"
#include "wendrix/views/lists/SelectableList.h"
#include "wendrix/views/windows/StandardMenus.h"
#include "wendrix/views/lists/TickTableCellWidget.h"
#include "wendrix/views/lists/TickTableHost.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace wendrix {
namespace {

using Host = TickTableHost<std::string>;
using Description = Host::Description;
using Row = TickTableRow<std::string>;

// The caller of a table: its chosen row and what the table told it.
struct Caller {
    std::optional<std::string> chosen;
    std::vector<std::string> ticked;
    std::vector<std::string> opened;
};

// Kinds alternate in runs: with a run of 15, rows 0 to 14 are even and 15 to 29 are odd, while the
// default run of 1 alternates row by row. The ids r0, r1 and so on follow the position.
std::vector<Row> rows(int count, int run = 1, double height = 20) {
    std::vector<Row> out;
    for (int i = 0; i < count; ++i)
        out.push_back({"r" + std::to_string(i), (i / run) % 2 ? "odd" : "even", height});
    return out;
}

// Rows show a transparent label named after their id.
Description describe(Caller& caller, std::vector<Row> rs, std::optional<double> rowHeight = 20, std::int64_t revision = 1,
                     bool selects = true, std::optional<std::string> scrollTo = std::nullopt) {
    // The binding and both callbacks refer to the caller, so it must outlive the table. Without a
    // common row height the rows' own heights count. A new revision asks for the contents to be
    // made again.
    return Description(std::move(rs), rowHeight, std::nullopt, revision, Binding<std::optional<std::string>>::over(caller.chosen), selects,
                       scrollTo, [&caller](const std::string& id) { caller.ticked.push_back(id); },
                       [&caller](const std::string& id) { caller.opened.push_back(id); }, [](const std::string& id) {
                           // The object name, such as "row r5", lets a test tell which content a
                           // cell holds, while the accessible name is the bare id that assistive
                           // technologies read.
                           auto label = std::make_unique<QLabel>(QString::fromStdString(id));
                           label->setObjectName(QString::fromStdString("row " + id));
                           label->setAccessibleName(QString::fromStdString(id));
                           return label;
                       });
}

// A table 200 points high inside a window shown off screen.
struct Shown {
    // Declared before the host, so the host is destroyed first and the window, which holds the
    // view, after it.
    QWidget window;
    std::unique_ptr<Host> host;

    Shown(const Description& first, int height = 200) {
        auto* layout = new QVBoxLayout(&window);
        // Without margins the view is exactly as high as the window, which the row counts in the
        // tests rely on.
        layout->setContentsMargins(0, 0, 0, 0);
        host = std::make_unique<Host>(first, &window);
        layout->addWidget(host->view());
        window.resize(240, height);
        window.show();
    }
    TickTableView* view() const { return host->view(); }
    // Gives an empty string both for a row without a cell and for a cell without content, so a
    // missing row fails a comparison instead of crashing.
    QString contentAt(long row) const {
        TickTableCellWidget* cell = view()->cellAt(row);
        return cell && cell->content() ? cell->content()->objectName() : QString();
    }
};

using TickTableViews = ViewTest;

TEST_F(TickTableViews, ScrollingRecyclesCellsPerKind) {
    Caller caller;
    // Runs of 15 rows of one kind, so a whole view shows one kind at times.
    Shown shown(describe(caller, rows(1000, 15)));
    QScrollBar* bar = shown.view()->verticalScrollBar();
    // A thousand rows of 20 minus the visible 200 leaves 19800 to scroll.
    ASSERT_EQ(bar->maximum(), 1000 * 20 - 200);
    // Steps of 7 stop between row edges, where an eleventh row shows: at offset 7 rows 0 to 10 are
    // all partly visible. The last stop is 19796, which still shows row 999.
    for (int value = 0; value <= bar->maximum(); value += 7) bar->setValue(value);
    // With runs of 15 the view can be filled by one kind, so up to 11 cells of a kind are needed.
    // More would mean that cells leaving the view are not used again.
    EXPECT_LE(shown.view()->cellsMade("even"), 11);
    EXPECT_LE(shown.view()->cellsMade("odd"), 11);
    EXPECT_GE(shown.view()->cellsMade("odd"), 10);
    EXPECT_EQ(shown.contentAt(999), QStringLiteral("row r999"));
    EXPECT_EQ(shown.view()->cellAt(900), nullptr);
}

TEST_F(TickTableViews, RefillsReplaceContentInTheSameCells) {
    Caller caller;
    Shown shown(describe(caller, rows(30)));
    TickTableCellWidget* first = shown.view()->cellAt(0);
    ASSERT_NE(first, nullptr);
    QWidget* before = first->content();
    // The rows are the same and the revision goes from 1 to 2, which is what makes the contents be
    // built again.
    shown.host->update(describe(caller, rows(30), 20, 2));
    EXPECT_EQ(shown.view()->cellAt(0), first);
    // Comparing addresses is enough to see the replacement; the old pointer must not be
    // dereferenced, as that widget may be deleted by now.
    EXPECT_NE(first->content(), before);
    EXPECT_EQ(first->revision(), 2);
    EXPECT_EQ(first->content()->geometry(), first->rect());
    // Ten cells were made for the ten visible rows, and the refill added none.
    EXPECT_EQ(shown.view()->cellsMade("even") + shown.view()->cellsMade("odd"), 10);
    // Fewer rows of one fixed height: the rows past the end leave the view.
    shown.host->update(describe(caller, rows(4), 20, 3));
    EXPECT_EQ(shown.view()->cellAt(5), nullptr);
    EXPECT_EQ(shown.contentAt(3), QStringLiteral("row r3"));
}

TEST_F(TickTableViews, RowHeightIsFixedWhenTheTableIsMade) {
    Caller caller;
    // The fixed height of 30 wins over the rows' own 44, and the 50 passed in the update is
    // ignored, so row 2 starts at 2 × 30 = 60.
    Shown fixed(describe(caller, rows(10, 1, 44), 30));
    fixed.host->update(describe(caller, rows(10, 1, 44), 50, 2));
    EXPECT_EQ(fixed.view()->fixedRowHeight(), 30);
    EXPECT_EQ(fixed.view()->cellAt(2)->geometry(), QRect(0, 60, fixed.view()->viewport()->width(), 30));

    std::vector<Row> tall = rows(10, 1, 20);
    tall[1].height = 44;
    // Made without a fixed height, the table keeps measuring row by row even after an update
    // offers 50. Row 2 therefore starts at 20 + 44 = 64.
    Shown varying(describe(caller, tall, std::nullopt));
    varying.host->update(describe(caller, tall, 50, 2));
    EXPECT_EQ(varying.view()->fixedRowHeight(), std::nullopt);
    EXPECT_EQ(varying.view()->cellAt(1)->height(), 44);
    EXPECT_EQ(varying.view()->cellAt(2)->y(), 64);
}

TEST_F(TickTableViews, ClicksKeysAndDoubleClicks) {
    Caller caller;
    Shown shown(describe(caller, rows(20)));
    // The click lands on the label inside the cell, so it also shows that content does not keep
    // mouse events from the table.
    QTest::mouseClick(shown.view()->cellAt(3)->content(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(caller.chosen, "r3");
    EXPECT_EQ(shown.view()->selectedRow(), 3);
    QTest::mouseDClick(shown.view()->cellAt(5)->content(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(caller.opened, (std::vector<std::string>{"r5"}));

    // The choice is changed from outside, and the update lets the view learn of it before the key
    // is sent. Row 9 is the last one visible, so moving down to row 10 has to scroll.
    caller.chosen = "r9";
    shown.host->update(describe(caller, rows(20)));
    QTest::keyClick(shown.view(), Qt::Key_Down);
    EXPECT_EQ(caller.chosen, "r10");
    // The new choice is scrolled into view.
    EXPECT_NE(shown.view()->cellAt(10), nullptr);
    EXPECT_GT(shown.view()->scrollOffset(), 0);
    // With Control held the arrow is not the table's key, so the choice stays.
    QTest::keyClick(shown.view(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(caller.chosen, "r10");
    QTest::keyClick(shown.view(), Qt::Key_Space);
    QTest::keyClick(shown.view(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(caller.ticked, (std::vector<std::string>{"r10"}));
    EXPECT_EQ(caller.opened, (std::vector<std::string>{"r5", "r10"}));

    // Keys the table takes are not a window's shortcuts; the others may be.
    for (const auto& [key, taken] : {std::pair{Qt::Key_Space, true}, std::pair{Qt::Key_Return, true}, std::pair{Qt::Key_Left, false}}) {
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier);
        // A new event counts as accepted, so the flag is cleared first; otherwise a table that
        // ignores the key would look as if it took it.
        override.ignore();
        QApplication::sendEvent(shown.view(), &override);
        EXPECT_EQ(override.isAccepted(), taken) << key;
    }
}

TEST_F(TickTableViews, RowsNotChosenByClicksWhenTheTableDoesNotSelect) {
    Caller caller;
    // The last argument turns choosing by the user off. Clicks and arrows then leave the choice
    // empty.
    Shown shown(describe(caller, rows(20), 20, 1, false));
    QTest::mouseClick(shown.view()->cellAt(3)->content(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(shown.view(), Qt::Key_Down);
    EXPECT_EQ(caller.chosen, std::nullopt);
    // The caller may still set a choice itself: the view shows it, and Return opens that row.
    caller.chosen = "r2";
    shown.host->update(describe(caller, rows(20), 20, 1, false));
    EXPECT_EQ(shown.view()->selectedRow(), 2);
    QTest::keyClick(shown.view(), Qt::Key_Return);
    EXPECT_EQ(caller.opened, (std::vector<std::string>{"r2"}));
}

TEST_F(TickTableViews, ScrollToBringsTheRowIntoView) {
    Caller caller;
    Shown shown(describe(caller, rows(100)));
    // The target comes with an update and the revision stays at 1, so scrolling does not depend on
    // the contents being made again.
    shown.host->update(describe(caller, rows(100), 20, 1, true, "r50"));
    ASSERT_NE(shown.view()->cellAt(50), nullptr);
    EXPECT_EQ(shown.contentAt(50), QStringLiteral("row r50"));
    // The user scrolls away: the same target does not pull the view back.
    shown.view()->verticalScrollBar()->setValue(0);
    shown.host->update(describe(caller, rows(100), 20, 2, true, "r50"));
    EXPECT_EQ(shown.view()->scrollOffset(), 0);
}

TEST_F(TickTableViews, DrawsNoBackgroundAndNoSelection) {
    Caller caller;
    caller.chosen = "r1";
    QWidget stage;
    // The stage paints itself red, so a background or a selection drawn by the table on top of it
    // would change the sampled pixels.
    stage.setAutoFillBackground(true);
    QPalette red;
    red.setColor(QPalette::Window, Qt::red);
    stage.setPalette(red);
    auto* layout = new QVBoxLayout(&stage);
    layout->setContentsMargins(0, 0, 0, 0);
    // Rows with empty content.
    Description d(rows(3), 20, std::nullopt, 1, Binding<std::optional<std::string>>::over(caller.chosen), true, std::nullopt, {}, {},
                  [](const std::string&) { return std::make_unique<QWidget>(); });
    // The host is declared after the stage and so is destroyed before it.
    Host host(d, &stage);
    layout->addWidget(host.view());
    stage.resize(120, 100);
    stage.show();
    ASSERT_EQ(host.view()->selectedRow(), 1);
    const QImage image = harness.grab(stage);
    // The three samples are the chosen row 1, which spans 20 to 40, the unchosen row 0, and the
    // empty space below the last row, which ends at 60.
    EXPECT_EQ(pixel(image, 60, 30), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 60, 10), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 60, 90), QColor(Qt::red));
}

TEST_F(TickTableViews, RowsAreSelectableItemsToAssistiveTechnologies) {
    Caller caller;
    caller.chosen = "r2";
    Shown shown(describe(caller, rows(10)));
    // The list role sits on the viewport because the cells are its children, and that makes them
    // the children of the list for assistive technologies as well.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(shown.view()->viewport());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    QAccessibleInterface* chosen = QAccessible::queryAccessibleInterface(shown.view()->cellAt(2));
    QAccessibleInterface* other = QAccessible::queryAccessibleInterface(shown.view()->cellAt(3));
    EXPECT_EQ(chosen->role(), QAccessible::ListItem);
    EXPECT_EQ(chosen->text(QAccessible::Name), QStringLiteral("r2"));
    EXPECT_TRUE(chosen->state().selectable);
    EXPECT_TRUE(chosen->state().selected);
    EXPECT_FALSE(other->state().selected);
    QTest::mouseClick(shown.view()->cellAt(3)->content(), Qt::LeftButton, {}, QPoint(4, 4));
    // The interfaces fetched before the click are asked again, so the selected flag has to follow
    // the current choice and not a stored copy.
    EXPECT_FALSE(chosen->state().selected);
    EXPECT_TRUE(other->state().selected);
    EXPECT_EQ(list->indexOfChild(chosen) >= 0, true);
}

TEST_F(TickTableViews, TheTableOutlivesNoHost) {
    Caller caller;
    auto window = std::make_unique<QWidget>();
    Host host(describe(caller, rows(5)), window.get());
    // Deleting the window takes the table's view with it while the host lives on. The host must
    // notice, report null and let a later update pass without effect.
    window.reset();
    EXPECT_EQ(host.coordinator(), nullptr);
    host.update(describe(caller, rows(6)));
    EXPECT_EQ(host.view(), nullptr);
}

// A widget that records the keys that reach it.
struct KeyCatcher : QWidget {
    std::vector<int> keys;
    void keyPressEvent(QKeyEvent* event) override {
        // QTest sends separate presses for held modifiers, so Control and Shift are left out and
        // the record holds just the real keys.
        if (event->key() != Qt::Key_Control && event->key() != Qt::Key_Shift) keys.push_back(event->key());
    }
};

using SelectableLists = ViewTest;

TEST_F(SelectableLists, HandledKeysStayWithTheSelectionAndTheRestPassOn) {
    ListSelection<std::string> selection(ListSelection<std::string>::Kind::ticks);
    selection.setRows({"a", "b", "c"});
    bool focused = false;
    int returns = 0;
    KeyCatcher list;
    selectableList<std::string>(&list, Binding<ListSelection<std::string>>::over(selection), Binding<bool>::over(focused),
                                [](const std::string& id) { return id != "c"; }, [&] { ++returns; }, {}, {}, ListLayout::column());
    // Attaching has to make the plain widget focusable by click and by Tab, or it would get no
    // keys in use.
    EXPECT_EQ(list.focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Space);
    QTest::keyClick(&list, Qt::Key_Left);
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_Delete);
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    // Down leads to b and Space ticks it. Control+A then ticks what may be ticked, so a joins
    // while c is refused by the predicate. Left and Delete are not handled and reach the widget
    // itself.
    EXPECT_EQ(selection.current(), "b");
    EXPECT_EQ(selection.selectedRows(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(list.keys, (std::vector<int>{Qt::Key_Left, Qt::Key_Delete}));

    // Plain A must stay free for other uses and counts as the list's key just with Control held.
    for (const auto& [key, held, taken] : {std::tuple{Qt::Key_A, Qt::ControlModifier, true}, std::tuple{Qt::Key_A, Qt::NoModifier, false},
                                           std::tuple{Qt::Key_Delete, Qt::NoModifier, false}}) {
        QKeyEvent override(QEvent::ShortcutOverride, key, held);
        override.ignore();
        QApplication::sendEvent(&list, &override);
        EXPECT_EQ(override.isAccepted(), taken) << key;
    }

    // Focus events are sent by hand, so the binding is checked even where the platform gives no
    // real focus.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&list, &in);
    EXPECT_TRUE(focused);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&list, &out);
    EXPECT_FALSE(focused);
}

TEST_F(SelectableLists, TheStandardSelectAllReachesAFocusedList) {
    ListSelection<int> selection(ListSelection<int>::Kind::highlight);
    selection.setRows({1, 2, 3, 4});
    bool focused = false;
    QWidget window;
    auto* list = new QWidget(&window);
    // The selection takes even ids only, laid out in two columns.
    SelectableList<int>{Binding<ListSelection<int>>::over(selection), Binding<bool>::over(focused), [](int id) { return id % 2 == 0; }, {}, {}, {},
                        ListLayout::grid(2)}
        .attach(list);
    window.show();
    // The menu action has to find the list through the application's focus, so real focus is
    // needed here and hand-made focus events would not do.
    QApplication::setActiveWindow(&window);
    list->setFocus();
    if (QApplication::focusWidget() != list) GTEST_SKIP() << "the platform gives no focus";
    std::unique_ptr<QMenuBar> menus(StandardMenus::build("Fenro", {}, {}));
    QAction* selectAll = nullptr;
    // The action is found by its text, taken from the same source the menu's wording comes from,
    // so a changed wording does not break the search.
    for (QAction* action : menus->findChildren<QAction*>())
        if (action->text() == QString::fromStdString(Copy::Menus::selectAll())) selectAll = action;
    ASSERT_NE(selectAll, nullptr);
    selectAll->trigger();
    // Odd ids are left out by the predicate, so selecting all of 1 to 4 gives 2 and 4.
    EXPECT_EQ(selection.selectedRows(), (std::vector<int>{2, 4}));
    EXPECT_TRUE(focused);
}

TEST_F(SelectableLists, QtKeysAsTheListsReadThem) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers held;
        QString text;
        ListKey::Key want;
        bool isDelete;
    };
    // Deleting is recognised by the text as well as by the key: the unknown key with the character
    // 0x7f reads as other and still counts as a delete. Keypad Enter and Return stay two separate
    // keys.
    const Case cases[] = {
        {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), ListKey::Key::deleteBackward, true},
        {Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)), ListKey::Key::deleteForward, true},
        {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x7f)), ListKey::Key::other, true},
        {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), ListKey::Key::enter, false},
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), ListKey::Key::returnKey, false},
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, QString(), ListKey::Key::a, false},
        {Qt::Key_Down, Qt::AltModifier | Qt::MetaModifier, QString(), ListKey::Key::down, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The final true marks the event as an automatic repeat, which is why repeat is expected
        // in each case.
        const ListKey key = listKeyOf(QKeyEvent(QEvent::KeyPress, c.key, c.held, c.text, true));
        EXPECT_EQ(key.key, c.want);
        EXPECT_EQ(key.isDelete(), c.isDelete);
        EXPECT_TRUE(key.repeat);
        EXPECT_EQ(key.control, bool(c.held & Qt::ControlModifier));
        EXPECT_EQ(key.shift, bool(c.held & Qt::ShiftModifier));
        EXPECT_EQ(key.alt, bool(c.held & Qt::AltModifier));
        EXPECT_EQ(key.meta, bool(c.held & Qt::MetaModifier));
    }
}

using BulkBars = ViewTest;

// Keeps the order of the buttons, so comparing titles also checks their sequence.
std::vector<QString> titles(const std::vector<PillButton*>& buttons) {
    std::vector<QString> out;
    for (auto* b : buttons) out.push_back(b->text());
    return out;
}

TEST_F(BulkBars, ThreeWaysOfMaking) {
    int ran = 0;
    std::vector<BulkBar::Action> five;
    // One shared counter serves the five actions, so the count tells that an action ran but not
    // which.
    for (const char* t : {"Copy", "Move", "Share", "Delete", "Print"}) five.push_back({QString::fromLatin1(t), [&ran] { ++ran; }});
    std::unique_ptr<BulkBar> selection(BulkBar::selection(2, five));
    // Five actions go in and the first three become buttons, in the order given.
    EXPECT_EQ(titles(selection->actionButtons()), (std::vector<QString>{"Copy", "Move", "Share"}));
    EXPECT_EQ(selection->line(), QStringLiteral("2 selected"));
    // A bar for a plain selection has no tick buttons, and these getters return null then, so
    // callers must check before use.
    EXPECT_EQ(selection->tickAllShownButton(), nullptr);
    EXPECT_EQ(selection->untickButton(), nullptr);
    EXPECT_FALSE(selection->canUntick());
    QTest::mouseClick(selection->actionButtons()[2], Qt::LeftButton);
    EXPECT_EQ(ran, 1);

    struct Case {
        std::int64_t ticked;
        std::optional<QString> size;
        BulkBar::Untick untick;
        const char* line;
        const char* untickTitle;
        bool enabled;
    };
    // The size is added to the line just when there is one. With nothing ticked the untick button
    // is still there but disabled, and its title follows the untick kind, not the count.
    for (const Case& c : {Case{3, QStringLiteral("1.2 MB"), BulkBar::Untick::all, "3 of 10 ticked, 1.2 MB", "Untick All", true},
                          Case{0, std::nullopt, BulkBar::Untick::shown, "0 of 10 ticked", "Untick All Shown", false}}) {
        SCOPED_TRACE(c.line);
        auto* trailing = new QLabel(QStringLiteral("sorted by name"));
        // The trailing view is handed over by a function. It starts without a parent and becomes a
        // child of the bar, which then deletes it.
        std::unique_ptr<BulkBar> bar(BulkBar::ticks(c.ticked, 10, c.size, c.untick, [] {}, [] {}, [trailing] { return trailing; }));
        EXPECT_EQ(bar->line(), QString::fromLatin1(c.line));
        ASSERT_NE(bar->untickButton(), nullptr);
        EXPECT_EQ(bar->untickButton()->text(), QString::fromLatin1(c.untickTitle));
        EXPECT_EQ(bar->untickButton()->isEnabled(), c.enabled);
        EXPECT_EQ(bar->tickAllShownButton()->text(), QStringLiteral("Tick All Shown"));
        EXPECT_EQ(bar->trailing(), trailing);
        EXPECT_EQ(trailing->parent(), bar.get());
        EXPECT_TRUE(bar->actionButtons().empty());
    }
}

TEST_F(BulkBars, GapsBeforeTheLine) {
    struct Case {
        const char* name;
        bool tickAll, untick;
        int gap;
    };
    // The extra lead before the line comes with both buttons present. With untick alone the gap is
    // the normal spacing, and without buttons the line starts at 0.
    for (const Case& c : {Case{"both buttons", true, true, BulkBar::spacing + BulkBar::lineLead},
                          Case{"untick only", false, true, BulkBar::spacing}, Case{"no buttons", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        auto* trailing = new QLabel(QStringLiteral("x"));
        // An empty function leaves the button out altogether, which is how the cases choose their
        // buttons.
        std::unique_ptr<BulkBar> bar(BulkBar::ticks(1, 4, std::nullopt, BulkBar::Untick::all, c.tickAll ? std::function<void()>([] {}) : nullptr,
                                                     c.untick ? std::function<void()>([] {}) : nullptr, [trailing] { return trailing; }));
        // The 20 asked for is raised to the bar's minimum height, as the check below shows.
        bar->resize(600, 20);
        bar->show();
        EXPECT_EQ(bar->height(), BulkBar::minimumHeight);
        // QRect::right() is the last column inside the rectangle, so adding 1 gives the first free
        // one. A button from 10 with width 50 ends at 59, and the gap starts at 60.
        const int before = c.untick ? bar->untickButton()->geometry().right() + 1 : 0;
        EXPECT_EQ(bar->lineText()->x() - before, c.gap);
        const QRect line = bar->lineText()->geometry();
        // Halves can be rounded either way when the line is placed, hence the tolerance of one
        // pixel.
        EXPECT_NEAR(line.top() + line.height() / 2.0, bar->height() / 2.0, 1);
        // The trailing view sits at the far end, past the flexible space.
        EXPECT_EQ(trailing->geometry().right(), 599);
        // The subtracted 1 again makes up for right() being inside the rectangle. The space holds
        // one spacing on either side of the flexible gap, which may grow beyond its minimum.
        EXPECT_GE(trailing->x() - bar->lineText()->geometry().right() - 1, 2 * BulkBar::spacing + BulkBar::flexibleMinimum);
    }
}

} // namespace
} // namespace wendrix
