#pragma once

#include "wendrix/views/panels/StatusItem.h"

#include <functional>

namespace wendrix {

// The tray icon as a status item. Its place is the one its owner last learned (asked of the
// server without waiting, or named by the host with a click); none known, the item is the
// pointer, as a 1 × 1 rectangle, since the user has just clicked the icon under it. Reading the
// place never waits on the server or the tray.
class TrayStatusItem : public StatusItem {
public:
    // `shows`: whether the icon shows now (none: the item shows nowhere); `place`: its place, when known.
    TrayStatusItem(std::function<bool()> shows, std::function<std::optional<Rect>()> place, QObject* parent = nullptr);

    std::optional<Rect> geometry() const override;
    // The icon was clicked.
    void activate() { Q_EMIT activated(); }

private:
    std::function<bool()> shows_;
    std::function<std::optional<Rect>()> place_;
};

} // namespace wendrix
