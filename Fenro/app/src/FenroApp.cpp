/*
 * Shows the tray icon with its menu and keeps both in step with the delegate. The constructor
 * draws the two icons, builds the menu, registers update as the delegate's change callback and
 * runs it once for the first state. The switch writes the paused state to the model, while update
 * reads it back from the delegate to set the icon, tip and check mark. The delegate has to outlive
 * this object, since the destructor still writes to it.
 */
#include "fenro/app/FenroApp.h"

#include "fenro/app/MenuBarIcon.h"
#include "wendrix/Ink.h"
#include "wendrix/KitServices.h"
#include "wendrix/views/QtTokens.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

namespace fenro {

namespace {

// The icon's ink: light on a dark desktop, dark on a light one.
QColor iconInk() {
    return wendrix::qColor(wendrix::Ink::primary(), wendrix::KitServices::current().currentAppearance());
}

QString arg(const char* text, const std::string& name) { return QString::fromUtf8(text).arg(QString::fromStdString(name)); }

} // namespace

FenroApp::FenroApp(AppDelegate& delegate)
    : delegate_(delegate), menu_(std::make_unique<QMenu>()),
      tray_(std::make_unique<QSystemTrayIcon>()) {
    const std::string name = delegate_.model().productName();
    drawIcons();

    // Interim menu, until the menu-bar panel takes the icon's click: the panel's shortcuts switch
    // and its quit button.
    shortcuts_ = menu_->addAction(QStringLiteral("Shortcuts"));
    shortcuts_->setObjectName(QStringLiteral("shortcuts"));
    shortcuts_->setCheckable(true);
    // triggered comes from a user's action and not from setChecked, so update can set the check
    // mark without calling setPaused again. With toggled it would.
    QObject::connect(shortcuts_, &QAction::triggered, shortcuts_,
                     [this](bool on) { delegate_.model().setPaused(!on); });
    menu_->addSeparator();
    quit_ = menu_->addAction(arg("Quit %1", name));
    quit_->setObjectName(QStringLiteral("quit"));
    QObject::connect(quit_, &QAction::triggered, quit_, [] { QCoreApplication::quit(); });
    tray_->setContextMenu(menu_.get());
    // A plain click opens the same menu (the panel will open there).
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated, menu_.get(), [this](QSystemTrayIcon::ActivationReason why) {
        // Only the plain click is handled; the context click already opens the menu through
        // setContextMenu.
        if (why == QSystemTrayIcon::Trigger) menu_->popup(QCursor::pos());
    });

    delegate_.onPublishedChange = [this] { update(); };
    update();
}

FenroApp::~FenroApp() {
    // The callback holds this object's address, so it is taken back before the members go away.
    delegate_.onPublishedChange = nullptr;
    tray_->hide();
}

void FenroApp::drawIcons() {
    const std::string name = delegate_.model().productName();
    const QColor ink = iconInk();
    normal_ = MenuBarIcon::inInk(MenuBarIcon::normal(name).icon, ink);
    paused_ = MenuBarIcon::inInk(MenuBarIcon::paused(name).icon, ink);
}

// The ink is fixed into the icons when they are drawn. After a change of appearance they have to
// be drawn anew before update hands one to the tray, or the old colour would stay.
void FenroApp::refreshIcon() {
    drawIcons();
    update();
}

std::string FenroApp::iconDescription() const {
    const std::string name = delegate_.model().productName();
    return delegate_.paused() ? MenuBarIcon::paused(name).description : MenuBarIcon::normal(name).description;
}

void FenroApp::update() {
    const std::string name = delegate_.model().productName();
    const bool paused = delegate_.paused();
    tray_->setIcon(paused ? paused_ : normal_);
    QString tip = QString::fromStdString(name);
    // Without a count the tip is the bare name; with the name Fenro and the count 3 it reads
    // "Fenro · 3".
    if (const auto& count = delegate_.shelfCount()) tip += QStringLiteral(" · ") + QString::fromStdString(*count);
    tray_->setToolTip(tip);
    shortcuts_->setChecked(!paused);
    shortcuts_->setToolTip(paused ? arg("Turn %1's shortcuts back on.", name)
                                  : arg("Pause %1's shortcuts until you turn them back on.", name));
    tray_->setVisible(delegate_.showIcon());
}

} // namespace fenro
