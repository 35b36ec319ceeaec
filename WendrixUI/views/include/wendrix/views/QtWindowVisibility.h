#pragma once

#include "wendrix/views/WindowVisibility.h"

namespace wendrix {

// The desktop's own answer: the window is shown, not minimized, and its platform window is
// exposed as Qt reports it. An unmapped window is not exposed; a covered one counts as covered
// only where the platform plugin reports it unexposed (a compositing desktop keeps covered
// windows exposed).
class QtWindowVisibility : public WindowVisibility {
    Q_OBJECT

public:
    bool canBeSeen(const QWidget* window) const override;
};

} // namespace wendrix
