#pragma once

#include "fenro/app/shell/AppDelegate.h"
#include "fenro/app/shell/TrayInk.h"

#include "platform/Subscription.h"
#include "wendrix/geometry/Rect.h"

#include <QColor>
#include <QElapsedTimer>
#include <QIcon>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSystemTrayIcon;

namespace platform {
class DesktopSwitches;
class KeyLabels;
class TrayLook;
namespace qt {
class StatusNotifierItem;
}
} // namespace platform

namespace wendrix {
class MenuBarPanel;
class TrayStatusItem;
} // namespace wendrix

namespace fenro {

class FenroModel;
class Panel;

// The application's one scene: its icon in the desktop's tray (a tray host must be running for
// it to appear), and the panel a click on the icon opens under it. The icon follows the
// delegate's published state at once: present while the showIcon setting is on, the paused
// picture while shortcuts are paused, the shelf count beside the name in its tooltip. It is drawn
// in the tray's colours as `TrayInk` chooses them from `tray` (none: in the desktop's look), and
// again when the tray changes and once the icon has its place in the tray. Needs a QApplication.
//
// Two kinds of tray host show it: an X11 system tray (XEmbed, `_NET_SYSTEM_TRAY_S<screen>`) and a
// StatusNotifierItem host (the watcher org.kde.StatusNotifierWatcher on the session bus). Qt's
// QSystemTrayIcon picks one kind once, when it is made: the StatusNotifierItem when a watcher with
// a host is there then (it follows that watcher's restarts itself), else XEmbed, which on X11 follows
// trays that start or restart later and on Wayland shows nowhere. With the latter, `statusNotifier`
// (when given) is the icon for a StatusNotifierItem host that starts later or restarts: while one
// shows it, Qt's XEmbed icon is hidden, so a host that speaks both shows one icon.
class FenroApp {
public:
    // What the panel is made of: the controller it shows, the keyboard layout's key names and
    // the desktop switches that close it.
    struct PanelSource {
        FenroModel& model;
        platform::KeyLabels& keys;
        platform::DesktopSwitches& desktops;
    };

    // Without a panel source a click on the icon opens nothing.
    explicit FenroApp(AppDelegate& delegate, std::optional<PanelSource> panel = std::nullopt, platform::TrayLook* tray = nullptr,
                      platform::qt::StatusNotifierItem* statusNotifier = nullptr);
    ~FenroApp();
    FenroApp(const FenroApp&) = delete;
    FenroApp& operator=(const FenroApp&) = delete;

    AppDelegate& delegate() { return delegate_; }
    QSystemTrayIcon& trayIcon() { return *tray_; }
    // The two pictures of the icon, in the ink of the desktop's look.
    const QIcon& normalIcon() const { return normal_; }
    const QIcon& pausedIcon() const { return paused_; }
    // The panel's window and its content; none without a panel source.
    wendrix::MenuBarPanel* panelWindow() const { return host_.get(); }
    Panel* panel() const { return panel_; }
    // What a click on the icon does: opens the panel under it, or closes it while it shows. A
    // click that comes less than `lateClickMs` after the panel closed by losing the keyboard was
    // the click that closed it, reported late: it opens nothing.
    void iconClicked();
    static constexpr int lateClickMs = 400;
    // What assistive technologies read for the icon shown now: the product name, with the
    // paused word while paused.
    std::string iconDescription() const;
    // The desktop's look changed: the pictures are drawn again in the ink for it, and again once
    // the tray has been read anew, if it asks for another.
    void refreshIcon();
    // The ink the pictures are drawn in now.
    QColor iconInk() const;
    // How often, and how long, the tray is read again after it changed (and after the start), so
    // the icon is drawn for the background it got once the tray took it in.
    static constexpr int placeLookMs = 250;
    static constexpr int placeLooks = 40;

private:
    // Which kind of host Qt's own icon speaks (known once it first showed).
    enum class QtTray { unknown, xembed, statusNotifier };

    void update();
    void drawIcons();
    // Shows the icon through the kinds of host that should show it now.
    void showIcon();
    // Qt's XEmbed icon's window (its place is read without waiting); none while it has none.
    std::optional<std::uint32_t> xembedWindow() const;
    // A click on the icon, at the place the host named (none: it named none).
    void clicked(std::optional<wendrix::Rect> at);
    // The icon's place as last learned, without asking anyone: where the host said it was clicked
    // (a StatusNotifierItem's activation), else the XEmbed icon's window as the server last told it.
    std::optional<wendrix::Rect> iconPlace() const;

    void makePanel(const PanelSource& source);
    // Reads the tray again (`askTray`).
    void lookForPlace();
    // Asks the tray for its look, without waiting; once it answers, the icon is drawn again if the
    // ink it asks for changed.
    void askTray();
    // Asks the tray's look at the icon's place.
    void askLook(std::optional<wendrix::Rect> place);
    // Closes the panel, then runs `then`: what the panel's buttons that open something do.
    void closePanelThen(const std::function<void()>& then);
    void closePanel();

    AppDelegate& delegate_;
    QIcon normal_;
    QIcon paused_;
    QColor ink_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<wendrix::TrayStatusItem> item_;
    std::unique_ptr<wendrix::MenuBarPanel> host_;
    Panel* panel_ = nullptr;
    // While the scene closes the panel itself; and when the panel last closed by itself.
    bool ownClose_ = false;
    QElapsedTimer lostAt_;
    platform::TrayLook* trayLook_ = nullptr;
    platform::qt::StatusNotifierItem* statusNotifier_ = nullptr;
    QtTray qtTray_ = QtTray::unknown;
    // Where the XEmbed icon's window was last told to be; where the last click was named.
    std::optional<wendrix::Rect> xembedPlace_;
    std::optional<wendrix::Rect> clickPlace_;
    // The last choice of ink, told in the log when it changes; none until the tray has answered.
    std::optional<TrayInk::Choice> lastChoice_;
    // Gone with the scene: an answer of the tray's that comes later finds nothing to draw.
    std::shared_ptr<FenroApp*> alive_ = std::make_shared<FenroApp*>(this);
    platform::Subscription trayWatch_;
    QTimer placeWatch_;
    int placeLooksLeft_ = 0;
};

} // namespace fenro
