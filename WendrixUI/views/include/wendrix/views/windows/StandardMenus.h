#pragma once

#include <QKeySequence>

#include <functional>
#include <string>

class QAction;
class QMenuBar;
class QObject;

namespace wendrix {

// A whole menu bar of the standard menus, for a window that shows one: the application menu
// (Settings…, Quit), Edit (Undo, Redo, Cut, Copy, Paste, Select All, Find), Window (Minimize,
// Close) and, with `help`, Help; Quit runs `quit`. The editing items call the focused widget's slot of that name
// when it has one.
struct StandardMenus {
    static QMenuBar* build(const std::string& name, std::function<void()> settings, std::function<void()> help = {},
                           std::function<void()> quit = {});
    // One command: an action titled `title` with the shortcut `keys` that runs `run`, owned by
    // `owner`.
    static QAction* item(QObject* owner, const std::string& title, const QKeySequence& keys, std::function<void()> run);
};

} // namespace wendrix
