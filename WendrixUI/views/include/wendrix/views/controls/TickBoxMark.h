#pragma once

#include "wendrix/tokens/DynamicColor.h"
#include "wendrix/basics/ListSelection.h"

#include <QRectF>

class QPainter;
class QWidget;

namespace wendrix {

// The kit's 17-point tick box square for one tick state: filled with the accent gradient under a
// faint white border when ticked or partly ticked, else empty on the control fill with a darker
// border (the primary ink when the box is disabled). Ticked shows a check, partly ticked an
// 8 × 2 bar.
struct TickBoxMark {
    enum class Symbol { none, check, bar };

    struct Look {
        bool filled = false;
        DynamicColor border;
        double borderOpacity = 1;
        double borderWidth = 1;
        Symbol symbol = Symbol::none;
    };

    static constexpr double side = 17;
    static constexpr double radius = 5;

    static Look look(TickState state, bool enabled);
    // Draws the mark for `state` in the `side`-point square centred in `box`, in the look and
    // accent of `in`.
    static void paint(QPainter& painter, const QRectF& box, TickState state, bool enabled, const QWidget* in);
    // Between two states: `from` fading out as `to` fades in, `progress` of the way.
    static void paintBetween(QPainter& painter, const QRectF& box, TickState from, TickState to, double progress, bool enabled,
                             const QWidget* in);
};

} // namespace wendrix
