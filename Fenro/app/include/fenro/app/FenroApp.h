#pragma once

#include "fenro/app/AppDelegate.h"

#include <QIcon>

#include <memory>
#include <string>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace fenro {

// The application's one scene: its icon in the desktop's tray (a tray host must be running for
// it to appear). The icon follows the delegate's published state at once: present while the
// showIcon setting is on, the paused picture while shortcuts are paused, the shelf count beside
// the name in its tooltip. Needs a QApplication.
class FenroApp {
public:
    explicit FenroApp(AppDelegate& delegate);
    ~FenroApp();
    FenroApp(const FenroApp&) = delete;
    FenroApp& operator=(const FenroApp&) = delete;

    AppDelegate& delegate() { return delegate_; }
    QSystemTrayIcon& trayIcon() { return *tray_; }
    // The two pictures of the icon, in the ink of the desktop's look.
    const QIcon& normalIcon() const { return normal_; }
    const QIcon& pausedIcon() const { return paused_; }
    // The interim menu's entries.
    QAction& shortcutsAction() { return *shortcuts_; }
    QAction& quitAction() { return *quit_; }
    // What assistive technologies read for the icon shown now: the product name, with the
    // paused word while paused.
    std::string iconDescription() const;
    // The desktop's look changed: the pictures are drawn again in its ink.
    void refreshIcon();

private:
    void update();
    void drawIcons();

    AppDelegate& delegate_;
    QIcon normal_;
    QIcon paused_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    QAction* shortcuts_ = nullptr;
    QAction* quit_ = nullptr;
};

} // namespace fenro
