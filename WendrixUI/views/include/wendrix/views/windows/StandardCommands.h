#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

class QAction;
class QMenuBar;

namespace wendrix {

// The standard commands every kit window answers, with their keys: Settings… (Ctrl+,), Quit
// <name> (Ctrl+Q, through the `quit` the program hands in), Find (Ctrl+F) and Close (Ctrl+W, a user close,
// so the window's closing question runs). Ctrl is Qt's name for the platform's command key.
class StandardCommands {
public:
    StandardCommands(std::string name, std::function<void()> settings, std::function<void()> quit = {});

    // The four commands for `window` (which may be none): Find and Close act on the active
    // window, else on `window`. In the order Settings, Quit, Find, Close.
    QList<QAction*> actionsFor(QWidget* window, QObject* owner) const;
    // Puts the commands on `window` as shortcuts of that window, once.
    void install(QWidget& window) const;

    // Puts the commands on every window of the application that takes keys (not popups, nor
    // windows that never take the keyboard or let clicks through) as it first shows; a later call
    // replaces the commands for windows shown from then on. A widget shown as a window and later
    // put inside another loses them (the window it joined has its own). Main thread, with an
    // application.
    static void installInEveryWindow(StandardCommands commands);
    // Windows shown from now on get no commands (those given them keep theirs).
    static void stopInstalling();
    // Whether every window has the commands: a window's own Find keys then leave them to the
    // Find command.
    static bool inEveryWindow();
    // Whether a window of these flags gets the commands.
    static bool takesCommands(Qt::WindowFlags flags);

private:
    std::string name_;
    std::function<void()> settings_;
    std::function<void()> quit_;
};

} // namespace wendrix
