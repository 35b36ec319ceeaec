#pragma once

#include "wendrix/tokens/DynamicColor.h"
#include "wendrix/views/motion/LoopAnimation.h"
#include "wendrix/views/motion/LoopPiece.h"

#include <QPointF>

namespace wendrix {

// A dashed line (3 on, 11 off, round caps) from `from` to `to`, unit points of the space it is
// given (y growing downwards), whose dashes flow towards `to` at `cyclesPerSecond` periods a
// second; still at 0, under reduced motion and off screen.
class FlowDashes : public LoopPiece {
public:
    FlowDashes(QPointF from, QPointF to, DynamicColor color, double cyclesPerSecond, double lineWidth,
               QWidget* parent = nullptr);

    void setCyclesPerSecond(double cycles);
    // A new colour repaints; the same one does nothing, so a parent may set it as it paints.
    void setColor(DynamicColor color);
    void setLine(QPointF from, QPointF to);

    // The dash pattern, in points.
    static constexpr double dash = 3;
    static constexpr double gap = 11;
    // The phase 0 → −14 over one period of 1 / `cyclesPerSecond` seconds, linear.
    static LoopAnimation dashLoop(double cyclesPerSecond);
    // The line through the unit points in a space of `size`.
    static QPainterPath linePath(QPointF from, QPointF to, QSizeF size);

protected:
    LoopLayerView* makeLayerView(bool reduceMotion) override;
    void updateLayerView(LoopLayerView& view, bool reduceMotion) override;
    void paintStill(QPainter& painter, const QRectF& box) override;

private:
    QPointF from_;
    QPointF to_;
    DynamicColor color_;
    double cycles_;
    double lineWidth_;
};

} // namespace wendrix
