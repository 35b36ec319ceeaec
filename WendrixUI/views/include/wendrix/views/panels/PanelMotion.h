#pragma once

#include "wendrix/views/panels/MotionPanel.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <cstdint>

namespace wendrix {

// Shows and hides one floating panel with a short animation: showing fades the content in and,
// unless motion is reduced, grows it into place from a smaller scale about an anchor; hiding fades
// it out and takes the panel off the screen only once the fade has run. Every show and hide moves
// a generation on, so a late order-out of an earlier hide never removes a panel shown again since.
class PanelMotion : public QObject {
public:
    static constexpr const char* fadeInKey = "wendrix.panel.in";
    static constexpr const char* growKey = "wendrix.panel.grow";
    static constexpr const char* fadeOutKey = "wendrix.panel.out";

    std::int64_t generation() const { return generation_; }

    // Shows the panel (given key focus when `makeKey`); fades it in unless it is visible and
    // opaque already, and grows it from `scale` about `anchor` (a unit point from the top left)
    // unless `reduced`, which fades for 0.1 s at full size instead.
    void show(MotionPanel& panel, bool makeKey, bool reduced, double scale, QPointF anchor);
    // Fades the panel out and hides it 0.22 s later; at once when `immediately` or not visible.
    void hide(MotionPanel& panel, bool immediately);

    // The transform the grow starts from for content of `size`.
    static QTransform growStart(QSizeF size, double scale, QPointF anchor);

private:
    std::int64_t generation_ = 0;
};

} // namespace wendrix
