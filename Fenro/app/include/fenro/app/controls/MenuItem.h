#pragma once

#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QMenu;
class QWidget;

namespace fenro {

// One item of a button's menu: its text, whether it can be chosen now (always when `enabled` is
// empty) and what it does.
struct MenuItem {
    QString text;
    std::function<bool()> enabled;
    std::function<void()> run;

    // A fresh menu of the items owned by `parent`, each enabled as it says now; the texts are
    // shown as they are.
    static QMenu* menu(QWidget* parent, const std::vector<MenuItem>& items);
    // Makes `button` open a fresh menu of the items below itself when clicked, and offer them to
    // assistive technologies (`offer`).
    static void attach(QAbstractButton* button, std::vector<MenuItem> items);
    // The items as named actions of `button` for assistive technologies, which run them whether
    // enabled or not; the button reads as a menu button.
    static void offer(QWidget* button, const std::vector<MenuItem>& items);
};

} // namespace fenro
