/*
 * Gives widgets a role, value, selection and actions for assistive technologies, or hides them,
 * without subclassing the widgets. The facts are stored as dynamic properties on the widget, and a
 * factory installed on first use reads them to choose which interface to make. The setters store a
 * change first and then raise an event if accessibility is active, so a listener that queries back
 * finds the new state.
 */
#include "wendrix/views/paint/KitAccessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace wendrix {

namespace {

constexpr const char* roleKey = "wendrix.accessibleRole";
constexpr const char* valueKey = "wendrix.accessibleValue";
constexpr const char* adjustableKey = "wendrix.accessibleAdjustable";
constexpr const char* selectedKey = "wendrix.accessibleSelected";
constexpr const char* hiddenKey = "wendrix.accessibleHidden";

class Described : public QAccessibleWidget {
public:
    // The role is fixed when the interface is made, whereas value, selection and adjustability are
    // read from the widget at each query.
    explicit Described(QWidget* widget)
        : QAccessibleWidget(widget, static_cast<QAccessible::Role>(widget->property(roleKey).toInt())) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return widget()->property(valueKey).toString();
        // A button without an accessible name of its own is named by its caption.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget())) return button->text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget()); button && button->isCheckable()) {
            s.checkable = true;
            s.checked = button->isChecked();
        }
        // An unset property means the widget cannot be selected at all; one set to false means it
        // can be but is not.
        if (const QVariant selected = widget()->property(selectedKey); selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // An adjustable button lists increase and decrease in place of press.
        if (widget()->property(adjustableKey).toBool()) names << increaseAction() << decreaseAction();
        else if (qobject_cast<const QAbstractButton*>(widget())) names << pressAction();
        return names;
    }

    void doAction(const QString& name) override {
        QWidget* w = widget();
        if (!w->isEnabled()) return;
        // The call goes by name, so the widget must declare these methods as slots or invokable;
        // otherwise nothing is adjusted.
        if (name == increaseAction()) QMetaObject::invokeMethod(w, "accessibleIncrement");
        else if (name == decreaseAction()) QMetaObject::invokeMethod(w, "accessibleDecrement");
        else if (name == pressAction()) {
            if (auto* button = qobject_cast<QAbstractButton*>(w)) button->click();
        }
    }
};

// A decoration: present for Qt's bookkeeping, but invisible, nameless and childless to
// assistive technologies.
class Hidden : public QAccessibleWidget {
public:
    explicit Hidden(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QString text(QAccessible::Text) const override { return QString(); }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    // Hiding is tested before the role, so it wins on a widget that was also described. A null
    // result leaves the widget to Qt's other factories.
    if (widget->property(hiddenKey).toBool()) return new Hidden(widget);
    if (!widget->property(roleKey).isValid()) return nullptr;
    return new Described(widget);
}

void installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

// Drops an interface Qt made before the widget's property was set, so the factory makes the
// next one.
template <typename Ours>
void dropForeign(QWidget* widget) {
    // The query creates an interface when there is none, so callers must set their property first
    // for the factory to see it.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget); made && !dynamic_cast<Ours*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void KitAccessible::describe(QWidget* widget, QAccessible::Role role, bool adjustable) {
    installFactory();
    widget->setProperty(roleKey, static_cast<int>(role));
    widget->setProperty(adjustableKey, adjustable);
    // An interface made before the widget was described (Qt makes one as soon as the widget names
    // itself) is Qt's own: drop it for ours.
    dropForeign<Described>(widget);
}

void KitAccessible::hide(QWidget* widget) {
    installFactory();
    widget->setProperty(hiddenKey, true);
    dropForeign<Hidden>(widget);
}

bool KitAccessible::hidden(const QWidget* widget) { return widget->property(hiddenKey).toBool(); }

void KitAccessible::setValue(QWidget* widget, const QString& value) {
    // An unset property also reads as an empty string; the validity test lets a first empty value
    // be stored and announced.
    if (widget->property(valueKey).toString() == value && widget->property(valueKey).isValid()) return;
    widget->setProperty(valueKey, value);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent change(widget, value);
        QAccessible::updateAccessibility(&change);
    }
}

void KitAccessible::setSelected(QWidget* widget, bool selected) {
    const QVariant was = widget->property(selectedKey);
    // A first call with false still goes through, since it makes the widget selectable.
    if (was.isValid() && was.toBool() == selected) return;
    widget->setProperty(selectedKey, selected);
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        // The event's state marks which flags changed, not their new values, so this is true for a
        // deselection too.
        changed.selected = true;
        QAccessibleStateChangeEvent change(widget, changed);
        QAccessible::updateAccessibility(&change);
    }
}

QString KitAccessible::value(const QWidget* widget) { return widget->property(valueKey).toString(); }

} // namespace wendrix
