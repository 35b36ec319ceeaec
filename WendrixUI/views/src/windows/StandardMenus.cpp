/*
 * Builds the application menu bar and the single actions it is made of. An action finds its target
 * when it is triggered, not when the bar is built: edit commands go to the widget with the focus,
 * find and window commands to the active window. The settings, help and quit actions run what the
 * caller passed in.
 */
#include "wendrix/views/windows/StandardMenus.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/views/windows/FindNotice.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>
#include <QWidget>

namespace wendrix {

namespace {

using platform::qt::qstr;

// Calls the focused widget's slot `name` (such as "undo") when it has one, else the slot of the
// helper the widget names in its "wendrix.commands" property (as a list with the kit's keys does).
void toFocus(const char* name) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return;
    // Qt looks methods up by full signature, so "undo" is searched for as "undo()", while the
    // invoke below takes the bare name.
    const QByteArray signature = QByteArray(name) + "()";
    QObject* target = focus;
    // A missing property, or one of another type, gives a null pointer here, and the command then
    // does nothing.
    if (target->metaObject()->indexOfMethod(signature.constData()) < 0) target = focus->property("wendrix.commands").value<QObject*>();
    if (!target || target->metaObject()->indexOfMethod(signature.constData()) < 0) return;
    QMetaObject::invokeMethod(target, name);
}

} // namespace

// The owner is the action's parent and deletes it. An empty `run` still gives an item with its
// title and keys, which does nothing when chosen.
QAction* StandardMenus::item(QObject* owner, const std::string& title, const QKeySequence& keys, std::function<void()> run) {
    auto* action = new QAction(qstr(title), owner);
    action->setShortcut(keys);
    // The action is also the context of the connection, so the stored function goes away with it.
    QObject::connect(action, &QAction::triggered, action, [run = std::move(run)] {
        if (run) run();
    });
    return action;
}

// The bar is returned without a parent, so the caller has to place it or delete it. Each item
// belongs to the menu that shows it and goes with the bar.
QMenuBar* StandardMenus::build(const std::string& name, std::function<void()> settings, std::function<void()> help,
                               std::function<void()> quit) {
    auto* bar = new QMenuBar;
    QMenu* app = bar->addMenu(qstr(name));
    app->addAction(item(app, Copy::Menus::settings(), QKeySequence(Qt::CTRL | Qt::Key_Comma), settings));
    app->addSeparator();
    app->addAction(item(app, Copy::Menus::quit(name), QKeySequence(Qt::CTRL | Qt::Key_Q), std::move(quit)));

    QMenu* edit = bar->addMenu(qstr(Copy::Menus::edit()));
    edit->addAction(item(edit, Copy::Menus::undo(), QKeySequence(Qt::CTRL | Qt::Key_Z), [] { toFocus("undo"); }));
    edit->addAction(item(edit, Copy::Menus::redo(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [] { toFocus("redo"); }));
    edit->addSeparator();
    edit->addAction(item(edit, Copy::Menus::cut(), QKeySequence(Qt::CTRL | Qt::Key_X), [] { toFocus("cut"); }));
    edit->addAction(item(edit, Copy::Menus::copy(), QKeySequence(Qt::CTRL | Qt::Key_C), [] { toFocus("copy"); }));
    edit->addAction(item(edit, Copy::Menus::paste(), QKeySequence(Qt::CTRL | Qt::Key_V), [] { toFocus("paste"); }));
    edit->addAction(item(edit, Copy::Menus::selectAll(), QKeySequence(Qt::CTRL | Qt::Key_A), [] { toFocus("selectAll"); }));
    edit->addSeparator();
    // With no active window this posts a null target.
    edit->addAction(item(edit, Copy::Menus::find(), QKeySequence(Qt::CTRL | Qt::Key_F),
                            [] { FindNotice::shared().post(QApplication::activeWindow()); }));

    QMenu* window = bar->addMenu(qstr(Copy::Menus::window()));
    window->addAction(item(window, Copy::Menus::minimize(), QKeySequence(Qt::CTRL | Qt::Key_M), [] {
        if (QWidget* w = QApplication::activeWindow()) w->showMinimized();
    }));
    window->addAction(item(window, Copy::Menus::close(), QKeySequence(Qt::CTRL | Qt::Key_W), [] {
        if (QWidget* w = QApplication::activeWindow()) w->close();
    }));

    // Without a help function the whole menu is left out, not shown with an item that does
    // nothing.
    if (help) {
        QMenu* helpMenu = bar->addMenu(qstr(Copy::Menus::help()));
        helpMenu->addAction(item(helpMenu, Copy::Menus::helpFor(name), QKeySequence(Qt::CTRL | Qt::Key_Question), help));
    }
    return bar;
}

} // namespace wendrix
