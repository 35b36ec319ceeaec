#pragma once

#include "wendrix/tokens/DynamicColor.h"
#include "wendrix/views/motion/LoopAnimation.h"
#include "wendrix/views/motion/LoopPiece.h"

#include <string>

namespace wendrix {

// A symbol of the symbol painter that swells and brightens in a loop; at rest under reduced
// motion and off screen. It takes a square of 1.4 × `size` points, the symbol `size` points in
// its middle; a name the painter does not know draws nothing and keeps the space.
class PulseGlyph : public LoopPiece {
public:
    PulseGlyph(std::string symbol, double size, DynamicColor color, QWidget* parent = nullptr);

    // Scale 0.94 → 1.08 and opacity 0.75 → 1 together, 1.1 s, there and back, ease-in-out.
    static const LoopAnimation& pulse();

protected:
    LoopLayerView* makeLayerView(bool reduceMotion) override;
    void updateLayerView(LoopLayerView& view, bool reduceMotion) override;
    void paintStill(QPainter& painter, const QRectF& box) override;

private:
    void paintSymbol(QPainter& painter, const QRectF& box, const QColor& color) const;

    std::string symbol_;
    double size_;
    DynamicColor color_;
};

} // namespace wendrix
