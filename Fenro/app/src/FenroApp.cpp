#include "fenro/app/FenroApp.h"

#include "fenro/Words.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace fenro {

namespace {

// Interim pictures until the menu-bar icon's own drawing comes: a screen with its left half lit,
// and for paused shortcuts the same screen dimmed with a pause mark.
QIcon drawIcon(bool paused) {
    QIcon icon;
    for (int side : {16, 22, 24, 32, 48}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal unit = side / 16.0;
        const QRectF screen(1.5 * unit, 3 * unit, 13 * unit, 10 * unit);
        const QColor ink = paused ? QColor(160, 160, 160) : QColor(235, 235, 235);
        p.setPen(QPen(ink, 1.2 * unit));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(screen, 1.5 * unit, 1.5 * unit);
        const QRectF half(screen.left() + 1.5 * unit, screen.top() + 1.5 * unit, screen.width() / 2 - 2 * unit,
                          screen.height() - 3 * unit);
        p.fillRect(half, paused ? QColor(160, 160, 160, 120) : QColor(90, 160, 255));
        if (paused) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 190, 60));
            p.drawEllipse(QRectF(8 * unit, 7 * unit, 8 * unit, 8 * unit));
            p.setBrush(QColor(40, 40, 40));
            p.drawRect(QRectF(10.4 * unit, 9 * unit, 1.2 * unit, 4 * unit));
            p.drawRect(QRectF(12.4 * unit, 9 * unit, 1.2 * unit, 4 * unit));
        }
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QString arg(const char* text, const std::string& name) { return QString::fromUtf8(text).arg(QString::fromStdString(name)); }

} // namespace

FenroApp::FenroApp(AppDelegate& delegate)
    : delegate_(delegate), normal_(drawIcon(false)), paused_(drawIcon(true)), menu_(std::make_unique<QMenu>()),
      tray_(std::make_unique<QSystemTrayIcon>()) {
    const std::string name = delegate_.model().productName();

    // Interim menu, until the menu-bar panel takes the icon's click: the panel's shortcuts switch
    // its settings button and its quit button.
    shortcuts_ = menu_->addAction(QStringLiteral("Shortcuts"));
    shortcuts_->setObjectName(QStringLiteral("shortcuts"));
    shortcuts_->setCheckable(true);
    QObject::connect(shortcuts_, &QAction::triggered, shortcuts_,
                     [this](bool on) { delegate_.model().setPaused(!on); });
    menu_->addSeparator();
    settings_ = menu_->addAction(QString::fromStdString(Words::panelSettings()));
    settings_->setObjectName(QStringLiteral("settings"));
    QObject::connect(settings_, &QAction::triggered, menu_.get(), [this] { delegate_.openSettings(); });
    quit_ = menu_->addAction(arg("Quit %1", name));
    quit_->setObjectName(QStringLiteral("quit"));
    QObject::connect(quit_, &QAction::triggered, quit_, [] { QCoreApplication::quit(); });
    tray_->setContextMenu(menu_.get());
    // A plain click opens the same menu (the panel will open there).
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated, menu_.get(), [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::Trigger) menu_->popup(QCursor::pos());
    });

    delegate_.onPublishedChange = [this] { update(); };
    update();
}

FenroApp::~FenroApp() {
    delegate_.onPublishedChange = nullptr;
    tray_->hide();
}

void FenroApp::update() {
    const std::string name = delegate_.model().productName();
    const bool paused = delegate_.paused();
    tray_->setIcon(paused ? paused_ : normal_);
    QString tip = QString::fromStdString(name);
    if (const auto& count = delegate_.shelfCount()) tip += QStringLiteral(" · ") + QString::fromStdString(*count);
    tray_->setToolTip(tip);
    shortcuts_->setChecked(!paused);
    shortcuts_->setToolTip(paused ? arg("Turn %1's shortcuts back on.", name)
                                  : arg("Pause %1's shortcuts until you turn them back on.", name));
    tray_->setVisible(delegate_.showIcon());
}

} // namespace fenro
