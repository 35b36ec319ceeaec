#pragma once

#include "fenro/triggers/MouseBinding.h"
#include "wendrix/keys/Shortcut.h"
#include "wendrix/system/Binding.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;

namespace fenro {

class CommandMenu;
class KeyChip;
class PillMenu;

// One mouse-button binding in a row, 8 points apart: the button's menu at the leading edge of a
// 132-point slot, a key chip for each of the four keys (3 points apart), the command's menu, and
// the remove button at the trailing edge. Every change writes the whole binding through the link.
class MouseRow : public QWidget {
public:
    MouseRow(wendrix::Binding<MouseBinding> binding, std::function<void()> remove, QWidget* parent = nullptr);

    static constexpr int spacing = 8;
    static constexpr int buttonSlot = 132;
    // The buttons the button menu offers, in order: the middle button and the further ones.
    static const std::vector<int>& offeredButtons();
    // A button's name: "Middle button" for 2, else "Button" and the number counted from 1.
    static QString buttonName(int button);

    PillMenu* buttonMenu() const { return buttonMenu_; }
    const std::vector<KeyChip*>& keyChips() const { return chips_; }
    CommandMenu* commandMenu() const { return commandMenu_; }
    QAbstractButton* removeButton() const { return remove_; }

private:
    // The button's name and the chips follow the binding as it reads now.
    void refresh();

    wendrix::Binding<MouseBinding> binding_;
    PillMenu* buttonMenu_;
    std::vector<KeyChip*> chips_;
    CommandMenu* commandMenu_;
    QAbstractButton* remove_;
};

} // namespace fenro
