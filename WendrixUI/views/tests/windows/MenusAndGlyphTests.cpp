/*
 * Checks the menu bar an application gets, the four actions put on windows that take keys, and the
 * small icon that can carry a pause or attention mark. The menu and window tests trigger actions
 * and look at the result: a counter, a selection, a closed window or a posted notice. Installing
 * commands in every window is state shared by the whole process, so a test that turns it on turns
 * it off before it ends. The glyph tests paint onto a white base and read pixels back to see where
 * the mark and its hole fall.
 */
#include "ViewTest.h"

#include "wendrix/views/windows/FindNotice.h"
#include "wendrix/views/windows/GlassWindow.h"
#include "wendrix/views/windows/StandardCommands.h"
#include "wendrix/views/windows/StandardMenus.h"
#include "wendrix/views/panels/StatusGlyph.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace wendrix {
namespace {

using StandardMenusTest = ViewTest;

// Returns the first action whose text matches exactly, or null when none does, so a test can name
// an item without fixing its place in the menu.
QAction* titled(const QList<QAction*>& actions, const QString& title) {
    for (QAction* a : actions)
        if (a->text() == title) return a;
    return nullptr;
}

TEST_F(StandardMenusTest, BuildsThreeMenusOrFourWithHelp) {
    int settings = 0, help = 0;
    std::unique_ptr<QMenuBar> plain(StandardMenus::build("Fenro", [&] { ++settings; }));
    ASSERT_EQ(plain->actions().size(), 3);
    EXPECT_EQ(plain->actions()[0]->text(), QStringLiteral("Fenro"));
    EXPECT_EQ(plain->actions()[1]->text(), QStringLiteral("Edit"));
    EXPECT_EQ(plain->actions()[2]->text(), QStringLiteral("Window"));

    const QList<QAction*> app = plain->actions()[0]->menu()->actions();
    ASSERT_EQ(app.size(), 3);
    EXPECT_EQ(app[0]->text(), QStringLiteral("Settings\u2026"));
    EXPECT_EQ(app[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_TRUE(app[1]->isSeparator());
    EXPECT_EQ(app[2]->text(), QStringLiteral("Quit Fenro"));
    EXPECT_EQ(app[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    app[0]->trigger();
    EXPECT_EQ(settings, 1);

    const QList<QAction*> edit = plain->actions()[1]->menu()->actions();
    EXPECT_EQ(titled(edit, QStringLiteral("Redo"))->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(titled(edit, QStringLiteral("Find"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    const QList<QAction*> window = plain->actions()[2]->menu()->actions();
    EXPECT_EQ(titled(window, QStringLiteral("Minimize"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_EQ(titled(window, QStringLiteral("Close"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));

    std::unique_ptr<QMenuBar> withHelp(StandardMenus::build("Fenro", {}, [&] { ++help; }));
    ASSERT_EQ(withHelp->actions().size(), 4);
    EXPECT_EQ(withHelp->actions()[3]->text(), QStringLiteral("Help"));
    QAction* helpFor = withHelp->actions()[3]->menu()->actions().value(0);
    ASSERT_TRUE(helpFor);
    EXPECT_EQ(helpFor->text(), QStringLiteral("Fenro Help"));
    helpFor->trigger();
    EXPECT_EQ(help, 1);
}

TEST_F(StandardMenusTest, EditingItemsReachTheFocusedWidget) {
    std::unique_ptr<QMenuBar> bar(StandardMenus::build("Fenro", {}));
    QLineEdit field;
    field.setText(QStringLiteral("layout"));
    field.show();
    // Keyboard focus needs an active window, and activation can arrive as an event, so events are
    // run before the focus is checked. The menu item below finds the field through that focus
    // alone.
    field.activateWindow();
    field.setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &field);
    titled(bar->actions()[1]->menu()->actions(), QStringLiteral("Select All"))->trigger();
    EXPECT_EQ(field.selectedText(), QStringLiteral("layout"));
    field.close();
}

// Every window that takes keys gets the commands as it first shows, once; popups, click-through
// overlays and windows that never take the keyboard get none.
TEST_F(StandardMenusTest, EveryWindowThatTakesKeysGetsTheCommandsOnce) {
    // The installed commands hold a reference to this local, so installing has to stop before the
    // test returns.
    int settings = 0;
    StandardCommands::installInEveryWindow(StandardCommands("Fenro", [&settings] { ++settings; }));
    EXPECT_TRUE(StandardCommands::inEveryWindow());
    struct Case {
        Qt::WindowFlags flags;
        int commands;
    };
    const std::vector<Case> cases{
        {Qt::Window, 4},
        {Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint, 4},
        {Qt::Dialog, 4},
        {Qt::Popup, 0},
        {Qt::Tool | Qt::WindowDoesNotAcceptFocus, 0},
        {Qt::Tool | Qt::WindowTransparentForInput, 0},
    };
    for (const auto& c : cases) {
        QWidget window(nullptr, c.flags);
        window.resize(120, 80);
        window.show();
        // Showing a second time must not add a second set: a window expected to have 4 actions
        // would then have 8.
        window.hide();
        window.show();
        EXPECT_EQ(window.actions().size(), c.commands) << int(c.flags);
    }

    // A glass window given the commands itself keeps one set of them.
    GlassWindow host(false, false);
    // The window has its own set before it is first shown, which is when the installer adds
    // commands. The settings callback here is empty while the installed one counts, so a counter
    // left at 0 shows which set the window carries.
    host.setCommands(StandardCommands("Fenro", {}));
    host.show(QStringLiteral("Log"), nullptr, nullptr, nullptr, 300, 200);
    EXPECT_EQ(host.window()->actions().size(), 4);
    QApplication::setActiveWindow(host.window());
    host.window()->actions()[0]->trigger();
    EXPECT_EQ(settings, 0) << "its own set: the other settings action";

    QWidget window;
    window.show();
    ASSERT_EQ(window.actions().size(), 4);
    window.actions()[0]->trigger();
    EXPECT_EQ(settings, 1);
    QApplication::setActiveWindow(&window);
    window.actions()[3]->trigger();
    EXPECT_FALSE(window.isVisible()) << "Close closes the active window";
    host.close();

    StandardCommands::stopInstalling();
    EXPECT_FALSE(StandardCommands::inEveryWindow());
    QWidget later;
    later.show();
    EXPECT_TRUE(later.actions().isEmpty());
}

// A widget shown on its own before it is put into a window (a page's part shown or hidden as a
// setting asks, before the page holds it) got the commands as a window; inside the window it
// loses them, so Ctrl+W there is the window's own Close alone and closes it.
TEST_F(StandardMenusTest, AWidgetShownAloneAndThenPutInAWindowLosesTheCommands) {
    StandardCommands::installInEveryWindow(StandardCommands("Fenro", {}));
    QWidget window;
    window.resize(200, 120);
    // Without a parent the widget is a top-level window, so showing it brings the commands. It is
    // not deleted here: addWidget below makes it a child of window, which then owns it.
    auto* part = new QWidget;
    part->setVisible(true);
    ASSERT_EQ(part->actions().size(), 4) << "shown alone, it is a window";
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(part);
    // Checked before the window is shown, so the commands have to go at the move itself and not at
    // the next show.
    EXPECT_TRUE(part->actions().isEmpty());
    window.show();
    ASSERT_EQ(window.actions().size(), 4);
    QApplication::setActiveWindow(&window);
    // Qt treats a key sequence held by two enabled actions in one window as ambiguous and triggers
    // neither, so this closes the window only if the part's Close is gone.
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible()) << "Ctrl+W closes the window";

    // A window that stays a window keeps its commands when it is given a parent window.
    QWidget owner;
    // Declared after owner, so it is destroyed first and has left owner's children before owner
    // deletes them.
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.show();
    // Passing the Dialog flag keeps it a top-level window in spite of the parent; setParent
    // without flags would make it a child widget.
    dialog.setParent(&owner, Qt::Dialog);
    EXPECT_EQ(dialog.actions().size(), 4);
    StandardCommands::stopInstalling();
}

TEST_F(StandardMenusTest, WindowCommandsCloseThroughTheQuestionAndFindNamesTheWindow) {
    GlassWindow host(false, false);
    const StandardCommands commands("Fenro", {});
    host.setCommands(commands);
    host.show(QStringLiteral("Settings"), nullptr, [](QWidget&) { return false; }, nullptr, 300, 200);
    const QList<QAction*> installed = host.window()->actions();
    ASSERT_EQ(installed.size(), 4);
    EXPECT_EQ(installed[0]->shortcutContext(), Qt::WindowShortcut);
    EXPECT_EQ(installed[3]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));

    installed[3]->trigger();
    EXPECT_TRUE(host.isVisible()) << "the closing question said no";

    std::vector<QWidget*> found;
    // The notice object is shared and the lambda refers to a local vector, so the connection is
    // kept and cut before the vector goes.
    const auto connection = QObject::connect(&FindNotice::shared(), &FindNotice::posted,
                                             [&](QWidget* window) { found.push_back(window); });
    installed[2]->trigger();
    host.close();
    QApplication::processEvents();

    QObject owner;
    // The same commands made for no window. With no active window either, Find has nothing to name
    // and posts null, so listeners must accept null.
    const QList<QAction*> windowless = commands.actionsFor(nullptr, &owner);
    QApplication::setActiveWindow(nullptr);  // the offscreen platform keeps the closed one active
    ASSERT_FALSE(QApplication::activeWindow());
    windowless[2]->trigger();
    QObject::disconnect(connection);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], host.window());
    EXPECT_EQ(found[1], nullptr);
    EXPECT_EQ(FindNotice::shared().objectName(), QStringLiteral("wendrix.find"));
}

// An opaque white icon of the given size, square or not. Black then shows where a mark was drawn,
// and alpha 0 where the hole was cut.
QIcon whiteSquare(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    return QIcon(pixmap);
}

TEST_F(StandardMenusTest, WithoutAMarkTheGlyphIsTheBaseItself) {
    const QIcon base = whiteSquare(QSize(18, 18));
    const StatusGlyph::Badged same = StatusGlyph::image(base, "Fenro", std::nullopt);
    EXPECT_EQ(same.icon.cacheKey(), base.cacheKey());
    EXPECT_EQ(same.description, "Fenro");
    const StatusGlyph::Badged paused = StatusGlyph::image(base, "", StatusGlyph::Mark::paused);
    EXPECT_EQ(paused.description, ", paused");
    EXPECT_TRUE(paused.icon.isMask());
    EXPECT_NE(paused.icon.cacheKey(), base.cacheKey());
    EXPECT_EQ(StatusGlyph::image(base, "Fenro", StatusGlyph::Mark::attention).description, "Fenro, needs attention");
}

TEST_F(StandardMenusTest, ThePauseMarkSitsInAClearHole) {
    // The hole has radius 4.5 about (14, 14) at a height of 18, so at 36 it has radius 9 about
    // (28, 28). It runs from 19 to 37: pixel 20 is inside and clear, and the image's edge at 36
    // cuts it off.
    const QIcon base = whiteSquare(QSize(36, 36));
    const QImage image = StatusGlyph::render(base, QSize(36, 36), StatusGlyph::Mark::paused);
    EXPECT_EQ(image.pixelColor(24, 28), QColor(Qt::black)) << "the first bar";
    EXPECT_EQ(image.pixelColor(27, 28).alpha(), 0) << "the gap between the bars";
    EXPECT_EQ(image.pixelColor(20, 28).alpha(), 0) << "the ring around the mark";
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(28, 35).alpha(), 0) << "the hole runs past the bottom edge";
    EXPECT_EQ(image.pixelColor(35, 30).alpha(), 0) << "and past the right edge";

    const StatusGlyph::Badged badged = StatusGlyph::image(base, "Fenro", StatusGlyph::Mark::paused);
    // QImage's equality also compares the format, so the picture is converted before the pixels
    // are compared.
    EXPECT_EQ(badged.icon.pixmap(QSize(36, 36)).toImage().convertToFormat(image.format()), image);

    const QImage dot = StatusGlyph::render(base, QSize(36, 36), StatusGlyph::Mark::attention);
    EXPECT_EQ(dot.pixelColor(28, 28), QColor(Qt::black)) << "the dot's centre";
    // Seven pixels left of the centre is outside the dot but within the hole's radius of 9, so a
    // clear ring is left around the dot.
    EXPECT_EQ(dot.pixelColor(21, 28).alpha(), 0);
}

TEST_F(StandardMenusTest, TheHoleCountsInUnitsOfTheHeight) {
    // Twice as wide as high, so the two possible scales differ: height 18 gives scale 1 and a
    // centre at x 14, while width 36 would give scale 2 and a centre at x 28.
    const QImage wide = StatusGlyph::render(whiteSquare(QSize(36, 18)), QSize(36, 18), StatusGlyph::Mark::paused);
    // The hole is a circle of radius 4.5 about (14, 14) from the top: x 9.5 to 18.5.
    EXPECT_EQ(wide.pixelColor(10, 14).alpha(), 0);
    EXPECT_EQ(wide.pixelColor(17, 14).alpha(), 0);
    // Pixel 8 covers x 8 to 9 and pixel 19 covers 19 to 20, both wholly outside the hole. Pixels 9
    // and 18 are cut by its edge, so they are not tested.
    EXPECT_EQ(wide.pixelColor(8, 14), QColor(Qt::white));
    EXPECT_EQ(wide.pixelColor(19, 14), QColor(Qt::white));
    EXPECT_EQ(wide.pixelColor(30, 14), QColor(Qt::white));
}

} // namespace
} // namespace wendrix
