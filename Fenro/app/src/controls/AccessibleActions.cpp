#include "fenro/app/controls/AccessibleActions.h"

#include <QAbstractButton>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QObject>
#include <QVariant>
#include <QWidget>

namespace fenro {

namespace {

constexpr const char* roleKey = "fenro.accessibleActionsRole";

// The actions live in a child object of the widget, so they go with it.
class Holder : public QObject {
public:
    Holder(QWidget* widget, std::vector<AccessibleActions::Action> actions) : QObject(widget), actions(std::move(actions)) {
        setObjectName(QStringLiteral("fenro.accessibleActions"));
    }
    std::vector<AccessibleActions::Action> actions;
};

Holder* holderOf(const QWidget* widget) {
    // Found by its name, which only the holder carries: it is a plain QObject of its own, without meta-object.
    return static_cast<Holder*>(widget->findChild<QObject*>(QStringLiteral("fenro.accessibleActions"), Qt::FindDirectChildrenOnly));
}

bool runs(const AccessibleActions::Action& action) { return !action.enabled || action.enabled(); }

class WithActions : public QAccessibleWidget {
public:
    explicit WithActions(QWidget* widget)
        : QAccessibleWidget(widget, static_cast<QAccessible::Role>(widget->property(roleKey).toInt())) {}

    // A button keeps being pressable beside its named actions.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (button() && widget()->isEnabled()) names.prepend(pressAction());
        names << AccessibleActions::names(widget());
        return names;
    }
    void doAction(const QString& name) override {
        if (AccessibleActions::run(widget(), name)) return;
        if (name == pressAction() && button() && widget()->isEnabled()) button()->click();
        else QAccessibleWidget::doAction(name);
    }

private:
    QAbstractButton* button() const { return qobject_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->property(roleKey).isValid()) return nullptr;
    return new WithActions(widget);
}

} // namespace

void AccessibleActions::set(QWidget* widget, QAccessible::Role role, std::vector<Action> actions) {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
    delete holderOf(widget);
    new Holder(widget, std::move(actions));
    widget->setProperty(roleKey, static_cast<int>(role));
    // An interface Qt made before the actions were given is its own: drop it for ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget); made && !dynamic_cast<WithActions*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QStringList AccessibleActions::names(const QWidget* widget) {
    QStringList out;
    if (const Holder* holder = holderOf(widget)) {
        for (const Action& action : holder->actions)
            if (runs(action)) out << action.name;
    }
    return out;
}

bool AccessibleActions::run(QWidget* widget, const QString& name) {
    const Holder* holder = holderOf(widget);
    if (!holder) return false;
    for (const Action& action : holder->actions) {
        if (action.name != name || !runs(action)) continue;
        // The action may change what the widget shows, or drop it: run a copy.
        const std::function<void()> run = action.run;
        if (run) run();
        return true;
    }
    return false;
}

} // namespace fenro
