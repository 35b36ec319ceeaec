#pragma once

#include "wendrix/views/panels/StatusItem.h"

#include <QPointer>

class QSystemTrayIcon;

namespace wendrix {

// The tray icon as a status item. Some tray hosts leave the icon's geometry empty; the item is
// then the pointer, as a 1 × 1 rectangle, since the user has just clicked the icon under it.
class TrayStatusItem : public StatusItem {
public:
    explicit TrayStatusItem(QSystemTrayIcon& icon, QObject* parent = nullptr);

    std::optional<Rect> geometry() const override;

private:
    QPointer<QSystemTrayIcon> icon_;
};

} // namespace wendrix
