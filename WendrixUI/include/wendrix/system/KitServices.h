#pragma once

#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "wendrix/tokens/Appearance.h"

#include <functional>

namespace wendrix {

// What the kit's views and animations need of the system around them: installed once by the
// program (the Qt main queue, the steady clock and the desktop's settings) and by test harnesses
// (a simulated clock and queue). Before anything is installed, animations end at once, motion is
// not reduced and everything draws in the light look.
//
// One for the process, as the Qt application is: every view runs on its one event loop under the
// desktop's one look and motion setting, and views made deep inside others read it where they
// draw. Only the program's DesktopKit and the test harnesses install it.
struct KitServices {
    platform::MainQueue* queue = nullptr;
    platform::Clock* clock = nullptr;
    // The desktop asks for less motion; read when an animation starts.
    std::function<bool()> systemReduceMotion;
    // The desktop's look, for views that set none of their own.
    std::function<Appearance()> appearance;
    // Frames per second of the primary screen.
    std::function<double()> frameRate;

    static void install(KitServices services);
    static const KitServices& current();

    bool reduceMotion() const { return systemReduceMotion && systemReduceMotion(); }
    Appearance currentAppearance() const { return appearance ? appearance() : Appearance::light; }
    // The frame rate, or 60 when none is known.
    double framesPerSecond() const;
};

} // namespace wendrix
