/*
 * A menu button that shows an app's ignore scope as its text, offers three scopes in its menu and
 * reports the pick through a callback.
 */
#include "fenro/app/settings/general/ScopeMenu.h"

#include "fenro/words/GeneralWords.h"
#include "platform/qt/QtText.h"

#include <QMenu>

namespace fenro {

using platform::qt::qstr;
using platform::qt::stdstr;

ScopeMenu::ScopeMenu(const QString& appName, IgnoreScope scope, std::function<void(IgnoreScope)> choose, QWidget* parent)
    : MenuButton(scopeText(scope), parent), scope_(scope), choose_(std::move(choose)) {
    setObjectName(QStringLiteral("scopeMenu"));
    setAccessibleName(label(appName));
    setAccessibleDescription(scopeText(scope));
}

QString ScopeMenu::label(const QString& appName) { return qstr(Words::ignoreScopeLabel(stdstr(appName))); }

QString ScopeMenu::scopeText(IgnoreScope scope) { return qstr(Words::ignoreScope(scope)); }

// The check mark comes from scope_, which a pick does not change here: the choice goes out through
// choose_, and without a callback it has no effect.
void ScopeMenu::fill(QMenu& menu) {
    menu.setObjectName(QStringLiteral("scopeMenu.menu"));
    for (IgnoreScope choice : {IgnoreScope::keys, IgnoreScope::drag, IgnoreScope::everything}) {
        QAction* action = menu.addAction(scopeText(choice));
        action->setCheckable(true);
        action->setChecked(choice == scope_);
        connect(action, &QAction::triggered, this, [this, choice] {
            if (choose_) choose_(choice);
        });
    }
}

} // namespace fenro
