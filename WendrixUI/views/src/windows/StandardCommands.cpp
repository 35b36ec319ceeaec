#include "wendrix/views/windows/StandardCommands.h"

#include "wendrix/Copy.h"
#include "wendrix/system/SystemCalls.h"
#include "wendrix/views/windows/FindNotice.h"
#include "wendrix/views/windows/StandardMenus.h"

#include <QAction>
#include <QApplication>

namespace wendrix {

StandardCommands::StandardCommands(std::string name, std::function<void()> settings)
    : name_(std::move(name)), settings_(std::move(settings)) {}

QList<QAction*> StandardCommands::actionsFor(QWidget* window, QObject* owner) const {
    QPointer<QWidget> fallback(window);
    auto target = [fallback]() -> QWidget* {
        if (QWidget* active = QApplication::activeWindow()) return active;
        return fallback.data();
    };
    const auto settings = settings_;
    return {
        StandardMenus::item(owner, Copy::Menus::settings(), QKeySequence(Qt::CTRL | Qt::Key_Comma), settings),
        StandardMenus::item(owner, Copy::Menus::quit(name_), QKeySequence(Qt::CTRL | Qt::Key_Q), [] { SystemCalls::live().quit(); }),
        StandardMenus::item(owner, Copy::Menus::find(), QKeySequence(Qt::CTRL | Qt::Key_F), [target] { FindNotice::shared().post(target()); }),
        StandardMenus::item(owner, Copy::Menus::close(), QKeySequence(Qt::CTRL | Qt::Key_W), [target] {
            if (QWidget* w = target()) w->close();
        }),
    };
}

void StandardCommands::install(QWidget& window) const {
    for (QAction* action : actionsFor(&window, &window)) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
}

} // namespace wendrix
