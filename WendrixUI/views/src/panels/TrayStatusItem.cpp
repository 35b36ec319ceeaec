/*
 * Gives the tray item's rectangle, or nothing while it is not shown; where the place is unknown or
 * has no area, a 1 by 1 rectangle at the pointer stands in.
 */
#include "wendrix/views/panels/TrayStatusItem.h"

#include <QCursor>

namespace wendrix {

TrayStatusItem::TrayStatusItem(std::function<bool()> shows, std::function<std::optional<Rect>()> place, QObject* parent)
    : StatusItem(parent), shows_(std::move(shows)), place_(std::move(place)) {}

std::optional<Rect> TrayStatusItem::geometry() const {
    if (shows_ && !shows_()) return std::nullopt;
    if (place_)
        if (const std::optional<Rect> at = place_(); at && at->width > 0 && at->height > 0) return at;
    const QPoint p = QCursor::pos();
    return Rect(p.x(), p.y(), 1, 1);
}

} // namespace wendrix
