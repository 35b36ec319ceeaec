#include "wendrix/views/windows/StandardCommands.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/views/windows/FindNotice.h"
#include "wendrix/views/windows/StandardMenus.h"

#include <QAction>
#include <QApplication>

namespace wendrix {

StandardCommands::StandardCommands(std::string name, std::function<void()> settings, std::function<void()> quit)
    : name_(std::move(name)), settings_(std::move(settings)), quit_(std::move(quit)) {}

QList<QAction*> StandardCommands::actionsFor(QWidget* window, QObject* owner) const {
    QPointer<QWidget> fallback(window);
    auto target = [fallback]() -> QWidget* {
        if (QWidget* active = QApplication::activeWindow()) return active;
        return fallback.data();
    };
    const auto settings = settings_;
    return {
        StandardMenus::item(owner, Copy::Menus::settings(), QKeySequence(Qt::CTRL | Qt::Key_Comma), settings),
        StandardMenus::item(owner, Copy::Menus::quit(name_), QKeySequence(Qt::CTRL | Qt::Key_Q), quit_),
        StandardMenus::item(owner, Copy::Menus::find(), QKeySequence(Qt::CTRL | Qt::Key_F), [target] { FindNotice::shared().post(target()); }),
        StandardMenus::item(owner, Copy::Menus::close(), QKeySequence(Qt::CTRL | Qt::Key_W), [target] {
            if (QWidget* w = target()) w->close();
        }),
    };
}

namespace {

constexpr const char* installedProperty = "wendrix.standardCommands";
constexpr const char* commandProperty = "wendrix.standardCommand";
bool everyWindow = false;

// Takes the commands off a widget that was shown as a window and has since been put inside
// another: its window shortcuts would answer in that window beside the window's own, and Qt runs
// neither of two shortcuts on the same keys.
void takeOff(QWidget& widget) {
    widget.setProperty(installedProperty, QVariant());
    for (QAction* action : widget.actions())
        if (action->property(commandProperty).toBool()) {
            widget.removeAction(action);
            if (action->parent() == &widget) action->deleteLater();
        }
}

// Gives each window its commands as it first shows, and takes them off a window that becomes a
// part of another.
class EveryWindow final : public QObject {
public:
    explicit EveryWindow(StandardCommands commands) : commands_(std::move(commands)) {
        setObjectName(QStringLiteral("wendrix.standardCommands"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && StandardCommands::takesCommands(widget->windowFlags())) commands_.install(*widget);
        } else if (event->type() == QEvent::ParentChange && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (!widget->isWindow() && widget->property(installedProperty).toBool()) takeOff(*widget);
        }
        return false;
    }

private:
    StandardCommands commands_;
};

} // namespace

void StandardCommands::install(QWidget& window) const {
    if (window.property(installedProperty).toBool()) return;
    window.setProperty(installedProperty, true);
    for (QAction* action : actionsFor(&window, &window)) {
        action->setProperty(commandProperty, true);
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
}

bool StandardCommands::takesCommands(Qt::WindowFlags flags) {
    const Qt::WindowType type = static_cast<Qt::WindowType>(int(flags & Qt::WindowType_Mask));
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop) return false;
    return !flags.testFlag(Qt::WindowDoesNotAcceptFocus) && !flags.testFlag(Qt::WindowTransparentForInput);
}

void StandardCommands::stopInstalling() {
    everyWindow = false;
    if (QCoreApplication* app = QCoreApplication::instance())
        // Found by its name alone: the filter is a plain QObject of its own, without meta-object.
        delete app->findChild<QObject*>(QStringLiteral("wendrix.standardCommands"), Qt::FindDirectChildrenOnly);
}

void StandardCommands::installInEveryWindow(StandardCommands commands) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    stopInstalling();
    auto* filter = new EveryWindow(std::move(commands));
    filter->setParent(app);
    app->installEventFilter(filter);
    everyWindow = true;
}

bool StandardCommands::inEveryWindow() { return everyWindow; }

} // namespace wendrix
