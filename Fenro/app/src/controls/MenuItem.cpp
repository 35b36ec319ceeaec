/*
 * Turns a list of items into a popup menu and ties such a menu to a button. attach builds the menu
 * anew on each click and also calls offer, which passes the same texts and callbacks to
 * AccessibleActions.
 */
#include "fenro/app/controls/MenuItem.h"

#include "fenro/app/controls/AccessibleActions.h"

#include <QAbstractButton>
#include <QMenu>
#include <QWidget>

namespace fenro {

QMenu* MenuItem::menu(QWidget* parent, const std::vector<MenuItem>& items) {
    auto* menu = new QMenu(parent);
    // The menu deletes itself on closing, so attach need not keep it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuItem& item : items) {
        QString text = item.text;
        // QAction reads a single & as a mnemonic mark: "Cut & paste" goes in as "Cut && paste" and
        // shows one &.
        QAction* action = menu->addAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
        // Asked once, as the menu is built; an item without the callback is enabled.
        action->setEnabled(!item.enabled || item.enabled());
        QObject::connect(action, &QAction::triggered, parent, [run = item.run] {
            if (run) run();
        });
    }
    return menu;
}

void MenuItem::attach(QAbstractButton* button, std::vector<MenuItem> items) {
    // Has to come before items is moved into the click handler.
    offer(button, items);
    QObject::connect(button, &QAbstractButton::clicked, button, [button, items = std::move(items)] {
        menu(button, items)->popup(button->mapToGlobal(button->rect().bottomLeft()));
    });
}

void MenuItem::offer(QWidget* button, const std::vector<MenuItem>& items) {
    std::vector<AccessibleActions::Action> actions;
    for (const MenuItem& item : items) actions.push_back({item.text, item.run, {}});
    AccessibleActions::set(button, QAccessible::ButtonMenu, std::move(actions));
}

} // namespace fenro
