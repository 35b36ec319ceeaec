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
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSystemTrayIcon>

namespace fenro {

using platform::qt::qstr;

FenroApp::FenroApp(AppDelegate& delegate, std::optional<PanelSource> panel, platform::TrayLook* tray)
    : delegate_(delegate), tray_(std::make_unique<QSystemTrayIcon>()), trayLook_(tray) {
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
        if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::Context || why == QSystemTrayIcon::DoubleClick)
            iconClicked();
    });

    delegate_.onPublishedChange = [this] { update(); };
    update();
    askTray();
}

void FenroApp::makePanel(const PanelSource& source) {
    item_ = std::make_unique<wendrix::TrayStatusItem>(*tray_);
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
}

void FenroApp::askTray() {
    if (!trayLook_) return;
    std::optional<wendrix::Rect> place;
    if (tray_->isVisible()) {
        const QRect g = tray_->geometry();
        if (!g.isEmpty()) place = wendrix::Rect(g.x(), g.y(), g.width(), g.height());
    }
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
    tray_->setVisible(delegate_.showIcon());
}

} // namespace fenro
