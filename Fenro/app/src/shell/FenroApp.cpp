#include "fenro/app/shell/FenroApp.h"

#include "fenro/words/Words.h"
#include "fenro/app/shell/MenuBarIcon.h"
#include "fenro/app/shell/TrayInk.h"
#include "platform/TrayLook.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/system/KitServices.h"
#include "wendrix/views/paint/QtTokens.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/panel/Panel.h"
#include "wendrix/views/panels/MenuBarPanel.h"
#include "wendrix/views/panels/TrayStatusItem.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/DesktopPixels.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StatusNotifierItem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <algorithm>

namespace fenro {

using platform::qt::qstr;

namespace {

// Whether Qt's icon went to a StatusNotifierItem host: Qt's item talks on a bus connection of its
// own, named after the item (org.kde.StatusNotifierItem-<pid>-<n>, n counting Qt's items), made
// as the icon first shows.
bool qtSpeaksStatusNotifier() {
    for (int n = 1; n <= 16; ++n)
        if (QDBusConnection(QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid()).arg(n)).isConnected())
            return true;
    return false;
}

} // namespace

FenroApp::FenroApp(AppDelegate& delegate, std::optional<PanelSource> panel, platform::TrayLook* tray,
                   platform::qt::StatusNotifierItem* statusNotifier)
    : delegate_(delegate), tray_(std::make_unique<QSystemTrayIcon>()), trayLook_(tray), statusNotifier_(statusNotifier) {
    placeWatch_.setInterval(placeLookMs);
    QObject::connect(&placeWatch_, &QTimer::timeout, [this] { lookForPlace(); });
    if (trayLook_) {
        trayWatch_ = trayLook_->onChanged([this] {
            askTray();
            placeLooksLeft_ = placeLooks;
            placeWatch_.start();
        });
        placeLooksLeft_ = placeLooks;
        placeWatch_.start();
    }
    drawIcons();
    if (panel) makePanel(*panel);
    // Any click on the icon opens the panel there.
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated, tray_.get(), [this](QSystemTrayIcon::ActivationReason why) {
        // A click that follows the last within the double-click time comes as a double click:
        // it is a click all the same (the first closed the panel, this one opens it again).
        if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::Context || why == QSystemTrayIcon::DoubleClick) clicked(std::nullopt);
    });
    if (statusNotifier_) {
        statusNotifier_->onActivated = [this](std::optional<QPoint> at) {
            clicked(at ? std::optional<wendrix::Rect>(wendrix::Rect(at->x(), at->y(), 1, 1)) : std::nullopt);
        };
        statusNotifier_->onShownChanged = [this] { showIcon(); };
    }

    delegate_.onPublishedChange = [this] { update(); };
    update();
    askTray();
}

void FenroApp::clicked(std::optional<wendrix::Rect> at) {
    clickPlace_ = at;
    if (item_) item_->activate();
    iconClicked();
    // The tray may have moved the icon since its place was last read: read again for the next click.
    if (!at && trayLook_ && xembedWindow()) {
        askTray();
        placeLooksLeft_ = std::max(placeLooksLeft_, 4);
        placeWatch_.start();
    }
}

std::optional<wendrix::Rect> FenroApp::iconPlace() const {
    std::optional<wendrix::Rect> native = clickPlace_;
    if (!native && xembedWindow()) native = xembedPlace_;
    // Off X11 (KWin's session) a host's click place is taken as given.
    if (!native || QGuiApplication::platformName() != QLatin1String("xcb")) return native;
    const QRect qt = platform::qt::DesktopPixels::ofScreens().toToolkit(QRect(native->x, native->y, native->width, native->height));
    return wendrix::Rect(qt.x(), qt.y(), qt.width(), qt.height());
}

std::optional<std::uint32_t> FenroApp::xembedWindow() const {
    if (qtTray_ != QtTray::xembed || !tray_->isVisible()) return std::nullopt;
    // Qt's XEmbed icon is a window of its own, which the tray takes in; its id is known to Qt
    // without asking the server.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("QSystemTrayIconSys") && w->testAttribute(Qt::WA_WState_Created) && w->isVisible())
            return static_cast<std::uint32_t>(w->winId());
    return std::nullopt;
}

void FenroApp::makePanel(const PanelSource& source) {
    item_ = std::make_unique<wendrix::TrayStatusItem>([this] { return delegate_.showIcon(); }, [this] { return iconPlace(); });
    FenroModel& model = source.model;
    Panel::Actions actions;
    actions.openSettings = [this] { closePanelThen([this] { delegate_.openSettings(); }); };
    actions.openAccess = [this] { closePanelThen([this] { delegate_.openAccess(); }); };
    actions.showSheet = [this, &model] {
        closePanelThen([&model] {
            if (model.hooks.toggleSheet) model.hooks.toggleSheet();
        });
    };
    panel_ = new Panel(model, std::move(actions), source.keys);
    panel_->handOffKeyboard = [this] {
        if (host_) host_->handOffKeyboard();
    };
    panel_->keepKeyboard = [this] {
        if (host_) host_->keepKeyboard();
    };
    wendrix::ViewEnvironment::setAccent(panel_, wendrix::Accent(model.context().accent()));
    host_ = std::make_unique<wendrix::MenuBarPanel>(*item_, panel_, source.desktops);
    // A panel that closed by itself (it lost the keyboard) just before a click on the icon was
    // closed by that click, which the desktop may report late: the click does not open it again.
    host_->onClose = [this] {
        if (!ownClose_) lostAt_.start();
    };
}

void FenroApp::closePanelThen(const std::function<void()>& then) {
    closePanel();
    if (then) then();
}

void FenroApp::closePanel() {
    if (!host_) return;
    ownClose_ = true;
    host_->close();
    ownClose_ = false;
}

void FenroApp::iconClicked() {
    if (!host_) return;
    if (host_->isShown()) {
        closePanel();
        return;
    }
    if (lostAt_.isValid() && lostAt_.elapsed() < lateClickMs) {
        lostAt_.invalidate();
        return;
    }
    host_->show();
}

FenroApp::~FenroApp() {
    delegate_.onPublishedChange = nullptr;
    trayWatch_.cancel();
    placeWatch_.stop();
    // The panel goes before the icon it hangs from.
    host_.reset();
    item_.reset();
    tray_->hide();
    if (statusNotifier_) {
        statusNotifier_->onActivated = nullptr;
        statusNotifier_->onShownChanged = nullptr;
    }
}

void FenroApp::askTray() {
    if (!trayLook_) return;
    // The icon's place is asked of the server without waiting (Qt's own geometry of the icon waits
    // for the server's answer); the tray's look is then asked at that place.
    if (const std::optional<std::uint32_t> window = xembedWindow()) {
        trayLook_->locate(*window, [this, alive = std::weak_ptr<FenroApp*>(alive_)](std::optional<wendrix::Rect> place) {
            if (alive.expired()) return;
            xembedPlace_ = place;
            askLook(place);
        });
        return;
    }
    askLook(std::nullopt);
}

void FenroApp::askLook(std::optional<wendrix::Rect> place) {
    if (place && (place->width <= 0 || place->height <= 0)) place.reset();
    // Answered once the tray's look is in: the icon keeps its ink until then.
    trayLook_->ask(place, [this, alive = std::weak_ptr<FenroApp*>(alive_)](const platform::TrayAppearance& tray) {
        if (alive.expired()) return;
        const TrayInk::Choice choice = TrayInk::choose(tray);
        if (choice == lastChoice_) return;
        lastChoice_ = choice;
        delegate_.model().log("tray icon ink: " + TrayInk::describe(choice));
        drawIcons();
        update();
    });
}

QColor FenroApp::iconInk() const {
    return TrayInk::ink(lastChoice_.value_or(TrayInk::Choice{}), wendrix::KitServices::current().currentAppearance());
}

void FenroApp::lookForPlace() {
    if (--placeLooksLeft_ <= 0) placeWatch_.stop();
    // The icon shows first where it was made and is then taken into the tray, where the tray
    // paints its background a moment later: read until the watch ends, drawn again on a change.
    askTray();
}

void FenroApp::drawIcons() {
    const std::string name = delegate_.model().productName();
    const QColor ink = iconInk();
    ink_ = ink;
    normal_ = MenuBarIcon::inInk(MenuBarIcon::normal(name).icon, ink);
    paused_ = MenuBarIcon::inInk(MenuBarIcon::paused(name).icon, ink);
}

void FenroApp::refreshIcon() {
    drawIcons();
    update();
    askTray();
}

std::string FenroApp::iconDescription() const {
    const std::string name = delegate_.model().productName();
    return delegate_.paused() ? MenuBarIcon::paused(name).description : MenuBarIcon::normal(name).description;
}

void FenroApp::update() {
    const std::string name = delegate_.model().productName();
    const bool paused = delegate_.paused();
    QString tip = qstr(name);
    const std::optional<ShelfCount>& count = delegate_.shelfCount();
    if (count) tip += QStringLiteral(" · ") + qstr(Words::shelfCount(count->focused, count->columns));
    // The shelf's count on the icon while shortcuts run; paused, the paused badge says more.
    if (paused) tray_->setIcon(paused_);
    else if (count) tray_->setIcon(MenuBarIcon::withNumber(count->focused, ink_));
    else tray_->setIcon(normal_);
    tray_->setToolTip(tip);
    if (statusNotifier_) {
        statusNotifier_->setIcon(tray_->icon());
        statusNotifier_->setTitle(tip);
    }
    showIcon();
}

void FenroApp::showIcon() {
    const bool wanted = delegate_.showIcon();
    if (!wanted) {
        tray_->setVisible(false);
        if (statusNotifier_) statusNotifier_->setVisible(false);
        xembedPlace_.reset();
        return;
    }
    if (qtTray_ == QtTray::unknown) {
        tray_->setVisible(true);
        qtTray_ = qtSpeaksStatusNotifier() ? QtTray::statusNotifier : QtTray::xembed;
        if (qtTray_ == QtTray::statusNotifier)
            delegate_.model().log("tray icon: Qt's own StatusNotifierItem, a host being there at the start; it follows that host's "
                                  "restarts, and an X11 system tray that starts later does not get it");
        else {
            const std::string xembed = QGuiApplication::platformName() == QLatin1String("xcb")
                                           ? "in an X11 system tray (XEmbed) when one runs or starts"
                                           : "no X11 system tray on this platform";
            delegate_.model().log("tray icon: " + xembed + (statusNotifier_ ? ", and a StatusNotifierItem of its own for a host there, "
                                                                              "starting later or restarting"
                                                                            : "; no StatusNotifierItem host can show it"));
        }
    }
    if (qtTray_ == QtTray::statusNotifier || !statusNotifier_) {
        tray_->setVisible(true);
        return;
    }
    statusNotifier_->setVisible(true);
    // One icon on a host that speaks both: the StatusNotifierItem while one shows it.
    const bool xembed = !statusNotifier_->shown();
    if (xembed != tray_->isVisible()) {
        tray_->setVisible(xembed);
        if (!xembed) xembedPlace_.reset();
    }
}

} // namespace fenro
