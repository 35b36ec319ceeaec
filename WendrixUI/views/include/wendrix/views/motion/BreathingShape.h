#pragma once

#include "wendrix/tokens/DynamicColor.h"
#include "wendrix/views/motion/LoopAnimation.h"
#include "wendrix/views/motion/LoopPiece.h"

#include <QPainterPath>

#include <functional>
#include <optional>

namespace wendrix {

// A filled shape that slowly rises 2 points and dims to 70% and back, every 6 s, for
// `stopsAfter` seconds; a new `play` value breathes again for `stopsAfter` seconds. Still under
// reduced motion and off screen.
class BreathingShape : public LoopPiece {
public:
    using Shape = std::function<QPainterPath(const QRectF&)>;

    BreathingShape(Shape shape, DynamicColor color, int play, double stopsAfter, QWidget* parent = nullptr);

    void setPlay(int play);
    // Used from the next start on.
    void setStopsAfter(double seconds);

    // Translation y 0 → 2 and opacity 1 → 0.7 together, 3 s, there and back, ease-in-out, at
    // most 30 frames a second.
    static const LoopAnimation& breath();

protected:
    LoopLayerView* makeLayerView(bool reduceMotion) override;
    void updateLayerView(LoopLayerView& view, bool reduceMotion) override;
    void paintStill(QPainter& painter, const QRectF& box) override;

private:
    Shape shape_;
    DynamicColor color_;
    int play_;
    double stopsAfter_;
    std::optional<int> played_;
};

} // namespace wendrix
