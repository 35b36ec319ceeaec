/*
 * A pill-shaped button that opens a menu under itself. Each click builds a fresh menu and has the
 * fill_ callback add the entries, so they match the state at that moment.
 */
#include "fenro/app/controls/PillMenu.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QMenu>

namespace fenro {

PillMenu::PillMenu(const QString& text, Fill fill, QWidget* parent)
    : wendrix::PillButton(text, false, false, parent), fill_(std::move(fill)) {
    setFont(wendrix::qFont(wendrix::Font::control));
    wendrix::KitAccessible::describe(this, QAccessible::ButtonMenu);
    connect(this, &QAbstractButton::clicked, this, [this] { menu()->popup(mapToGlobal(rect().bottomLeft())); });
}

QMenu* PillMenu::menu() {
    // Deleted later, not at once, as the old menu may still be in the middle of an event.
    if (menu_) menu_->deleteLater();
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("pillMenu.menu"));
    if (fill_) fill_(*menu_);
    return menu_;
}

// For text that may hold &, which a menu takes as a mnemonic mark: "A&B" becomes "A&&B" and shows
// as typed.
QString PillMenu::literal(const QString& text) {
    QString out = text;
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace fenro
