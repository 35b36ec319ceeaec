#include "wendrix/views/panels/TrayStatusItem.h"

#include <QCursor>
#include <QSystemTrayIcon>

namespace wendrix {

TrayStatusItem::TrayStatusItem(QSystemTrayIcon& icon, QObject* parent) : StatusItem(parent), icon_(&icon) {
    connect(&icon, &QSystemTrayIcon::activated, this, [this] { Q_EMIT activated(); });
}

std::optional<Rect> TrayStatusItem::geometry() const {
    if (!icon_ || !icon_->isVisible()) return std::nullopt;
    const QRect g = icon_->geometry();
    if (!g.isEmpty()) return Rect(g.x(), g.y(), g.width(), g.height());
    const QPoint p = QCursor::pos();
    return Rect(p.x(), p.y(), 1, 1);
}

} // namespace wendrix
