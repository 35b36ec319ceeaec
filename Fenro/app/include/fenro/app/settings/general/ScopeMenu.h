#pragma once

#include "fenro/commands/IgnoredApp.h"
#include "fenro/app/controls/MenuButton.h"

#include <QString>

#include <functional>

namespace fenro {

// How far one ignored application is left alone, as a menu button showing the scope's text; a
// click opens the menu of the three scopes, the current one ticked. Assistive technologies read
// "What to leave alone in <app>" with the scope as its value.
class ScopeMenu : public MenuButton {
public:
    ScopeMenu(const QString& appName, IgnoreScope scope, std::function<void(IgnoreScope)> choose, QWidget* parent = nullptr);

    static QString label(const QString& appName);
    static QString scopeText(IgnoreScope scope);

    IgnoreScope scope() const { return scope_; }

protected:
    // The choices in order, the current one checked; choosing one calls the action.
    void fill(QMenu& menu) override;

private:
    IgnoreScope scope_;
    std::function<void(IgnoreScope)> choose_;
};

} // namespace fenro
