#pragma once

#include <QAccessible>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace fenro {

// Named actions that assistive technologies offer on a widget beside pressing it: a menu's items
// ("Reset This Group") or a row's "Clear shortcut". The widget is read with the given role; each
// action runs only while its `enabled` says so (always when it has none).
struct AccessibleActions {
    struct Action {
        QString name;
        std::function<void()> run;
        std::function<bool()> enabled;
    };

    // Gives `widget` these actions in place of any it had, read with `role`.
    static void set(QWidget* widget, QAccessible::Role role, std::vector<Action> actions);
    // The names of the actions that can run now, and running one by name (false when none ran).
    static QStringList names(const QWidget* widget);
    static bool run(QWidget* widget, const QString& name);
};

} // namespace fenro
