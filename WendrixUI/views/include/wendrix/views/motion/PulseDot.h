#pragma once

#include "wendrix/views/motion/LoopAnimation.h"
#include "wendrix/views/motion/LoopPiece.h"

namespace wendrix {

// A dot in the accent's top colour whose opacity breathes between full and 35%; a steady disc
// under reduced motion and off screen. `size` × `size` points.
class PulseDot : public LoopPiece {
public:
    explicit PulseDot(double size, QWidget* parent = nullptr);

    double size() const { return size_; }
    // Opacity 1 → 0.35, 0.9 s, there and back, ease-in-out.
    static const LoopAnimation& pulse();

protected:
    LoopLayerView* makeLayerView(bool reduceMotion) override;
    void updateLayerView(LoopLayerView& view, bool reduceMotion) override;
    void paintStill(QPainter& painter, const QRectF& box) override;

private:
    double size_;
};

} // namespace wendrix
