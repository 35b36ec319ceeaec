#pragma once

#include "wendrix/geometry/Rect.h"

#include <QObject>

#include <optional>

namespace wendrix {

// A status item a menu-bar panel hangs from, as the panel sees it: where it is and when it was
// clicked.
class StatusItem : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The item's rectangle in the global top-left space; nothing when it shows nowhere.
    virtual std::optional<Rect> geometry() const = 0;

Q_SIGNALS:
    // The user clicked the item (any button).
    void activated();
};

} // namespace wendrix
