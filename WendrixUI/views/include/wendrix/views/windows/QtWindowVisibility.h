#pragma once

#include "wendrix/views/windows/WindowVisibility.h"

namespace wendrix {

// The desktop's own answer: the window is shown, not minimized, its platform window is exposed as
// Qt reports it, and on X11 the server does not see it fully covered by other windows (a
// compositing desktop keeps covered windows exposed and uncovered).
class QtWindowVisibility : public WindowVisibility {
    Q_OBJECT

public:
    QtWindowVisibility();
    bool canBeSeen(const QWidget* window) const override;

protected:
    void watchingHandle(QWidget* window, QWindow* handle) override;
};

} // namespace wendrix
