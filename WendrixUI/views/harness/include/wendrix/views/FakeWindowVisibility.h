#pragma once

#include "wendrix/views/windows/WindowVisibility.h"

#include <QSet>

namespace wendrix {

// The visibility source of view tests and the gallery: a window can be seen when it is shown and
// not minimized (both as Qt keeps them, also on the offscreen platform) and the test has not
// covered it. There is no exposure on the offscreen platform, so covering is told by hand.
class FakeWindowVisibility : public WindowVisibility {
    Q_OBJECT

public:
    bool canBeSeen(const QWidget* window) const override;

    // Covers or uncovers `window` entirely and tells the change.
    void setCovered(QWidget* window, bool covered);
    // Forgets every covered window.
    void reset() { covered_.clear(); }

private:
    QSet<const QWidget*> covered_;
};

} // namespace wendrix
