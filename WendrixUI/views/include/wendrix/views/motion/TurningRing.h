#pragma once

#include "wendrix/tokens/DynamicColor.h"
#include "wendrix/views/motion/LoopAnimation.h"
#include "wendrix/views/motion/LoopLayer.h"
#include "wendrix/views/motion/LoopPiece.h"

namespace wendrix {

// A dashed ring (ten dashes, ten equal gaps, round caps) that turns clockwise once every 2.4 s
// for `turnsFor` seconds from when it is made, then stands still at its starting angle, as it
// does under reduced motion and while its window cannot be seen. `turnsFor` is read only when
// the ring is made.
class TurningRing : public LoopPiece {
public:
    TurningRing(DynamicColor color, double line, double turnsFor, QWidget* parent = nullptr);

    void setColor(DynamicColor color);
    void setLine(double line);

    // Rotation 0 → −2π (clockwise on screen), 2.4 s, linear.
    static const LoopAnimation& turn();
    // One dash (and one gap) of the ring of line `line` in a square of `side`.
    static double dashLength(double side, double line);
    // Sets the ring's path, line and dashes on a shape layer laid over its frame.
    static void drawRing(LoopLayer& layer, const QColor& color, double line);

protected:
    LoopLayerView* makeLayerView(bool reduceMotion) override;
    void updateLayerView(LoopLayerView& view, bool reduceMotion) override;
    void paintStill(QPainter& painter, const QRectF& box) override;

private:
    DynamicColor color_;
    double line_;
    double turnsFor_;
};

} // namespace wendrix
