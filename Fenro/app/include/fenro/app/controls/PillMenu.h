#pragma once

#include "wendrix/views/controls/PillButton.h"

#include <QMenu>
#include <QPointer>
#include <QString>

#include <functional>

namespace fenro {

// A quiet pill button that opens a menu: its label in the control font, the menu made afresh
// from `fill` at every click and shown under the button. Menu texts are shown as they are (an
// ampersand is no mnemonic).
class PillMenu : public wendrix::PillButton {
public:
    using Fill = std::function<void(QMenu& menu)>;

    PillMenu(const QString& text, Fill fill, QWidget* parent = nullptr);

    // The menu as it stands now, made anew.
    QMenu* menu();
    // The menu last made; none before.
    QMenu* lastMenu() const { return menu_; }

    // A menu entry's text for `text` shown literally.
    static QString literal(const QString& text);

private:
    Fill fill_;
    QPointer<QMenu> menu_;
};

} // namespace fenro
