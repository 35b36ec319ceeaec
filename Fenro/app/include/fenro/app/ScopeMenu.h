#pragma once

#include "fenro/IgnoredApp.h"

#include <QAbstractButton>
#include <QString>

#include <functional>

class QMenu;

namespace fenro {

// How far one ignored application is left alone, as a plain button showing the scope's text and
// a small chevron; a click opens the menu of the three scopes, the current one ticked. Assistive
// technologies read "What to leave alone in <app>" with the scope as its value.
class ScopeMenu : public QAbstractButton {
public:
    ScopeMenu(const QString& appName, IgnoreScope scope, std::function<void(IgnoreScope)> choose, QWidget* parent = nullptr);

    static constexpr int spacing = 3;

    static QString label(const QString& appName);
    static QString scopeText(IgnoreScope scope);

    IgnoreScope scope() const { return scope_; }
    // The menu a click opens; made afresh at each opening, none before.
    QMenu* menu() const { return menu_; }
    // The menu's choices in order, the current one checked; choosing one calls the action.
    QMenu* makeMenu();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IgnoreScope scope_;
    std::function<void(IgnoreScope)> choose_;
    QMenu* menu_ = nullptr;
};

} // namespace fenro
