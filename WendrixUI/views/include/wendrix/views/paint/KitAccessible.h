#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace wendrix {

// What assistive technologies read of the kit's painted widgets, beyond Qt's own: a role, a
// value text ("On", "50 %") and, for adjustable widgets, increase and decrease actions that call
// the widget's invokable `accessibleIncrement` and `accessibleDecrement`. Checkable buttons keep
// their checked state.
struct KitAccessible {
    static void describe(QWidget* widget, QAccessible::Role role, bool adjustable = false);
    // Sets the value text and tells assistive technologies when it changed.
    static void setValue(QWidget* widget, const QString& value);
    static QString value(const QWidget* widget);
    // Takes a decorative widget (and what it holds) out of what assistive technologies read: it
    // reports itself invisible, with no name and no children, whatever Qt would say of it.
    static void hide(QWidget* widget);
    static bool hidden(const QWidget* widget);
    // Marks a described widget as a selectable item, selected or not, and tells assistive
    // technologies when that changed.
    static void setSelected(QWidget* widget, bool selected);
};

} // namespace wendrix
