#pragma once

#include "platform/Screen.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/geometry/Size.h"

#include <optional>
#include <span>

namespace wendrix {

// Where the notch is, in the global top-left space: on the first display that reports a top inset
// and the parts of its top bar left and right of the notch, else a small area at the top centre of
// the primary screen. X11 screens report neither, so there the fallback holds.
struct NotchGeometry {
    // One display as measuring sees it.
    struct Display {
        Rect frame;
        Rect visibleFrame;
        double topInset = 0;
        std::optional<double> leftArea;   // width of the top bar left of the notch
        std::optional<double> rightArea;  // and right of it
    };

    static constexpr double fallbackWidth = 24;
    static constexpr double fallbackHeight = 24;
    static constexpr Rect noScreen{0, 0, 1440, 900};

    Rect screen = noScreen;
    double centerX = noScreen.midX();
    Size notch{fallbackWidth, fallbackHeight};
    bool hasNotch = false;

    static NotchGeometry measure(std::span<const Display> displays);
    // The platform's screens, the primary one first.
    static NotchGeometry measure(std::span<const platform::Screen> screens);

    // The notch area on the display's top edge.
    Rect notchRect() const;
    // A frame of `size` centred on the notch, its top edge on the display's top edge.
    Rect panelFrame(Size size) const;

    friend bool operator==(const NotchGeometry&, const NotchGeometry&) = default;
};

} // namespace wendrix
