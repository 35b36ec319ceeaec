#pragma once

#include "platform/sim/SimClock.h"
#include "platform/sim/SimMainQueue.h"
#include "wendrix/tokens/Appearance.h"
#include "wendrix/views/FakeWindowVisibility.h"

#include <QImage>

class QWidget;

namespace wendrix {

// The one setting in which view tests and the snapshot gallery run views: a Qt application on the
// offscreen platform (unless another one is chosen), the application font pinned to DejaVu Sans
// at 13 pixels, and the kit's services over a simulated clock and main queue that move only when
// told to, with the desktop's reduced-motion setting and look as plain fields.
class ViewHarness {
public:
    // Made on first use, with the application object, and kept for the process.
    static ViewHarness& shared();

    platform::SimClock clock;
    platform::SimMainQueue queue{clock};
    bool systemReduceMotion = false;
    Appearance desktopAppearance = Appearance::light;
    // Whether windows can be seen, in place of the desktop's answer.
    FakeWindowVisibility visibility;

    // Back to the start of a test: animations stopped, the desktop's settings at their defaults.
    void reset();
    // Moves kit time on by `seconds`, running frames and delayed work as they fall due.
    void advance(double seconds) { queue.advance(seconds); }

    // The widget laid out at its current size and grabbed, without showing it on a screen.
    static QImage grab(QWidget& widget);

private:
    ViewHarness();
};

} // namespace wendrix
