#pragma once

#include "wendrix/tokens/DynamicColor.h"
#include "wendrix/views/motion/LoopAnimation.h"
#include "wendrix/views/motion/LoopLayer.h"
#include "wendrix/views/motion/LoopPiece.h"

#include <QPainterPath>

#include <functional>
#include <optional>

namespace wendrix {

// A dashed path (dashes `size` long, `gap` apart, butt caps) whose dashes travel along it at 20
// points a second while `running`, fading in over the first 18% and out over the last 18% of the
// width; still when not running, under reduced motion and off screen. The dash pattern is fixed
// when the live view is made; the flow's period is taken when it starts.
class FlowStream : public LoopPiece {
public:
    using Path = std::function<QPainterPath(const QRectF&)>;

    FlowStream(DynamicColor color, bool running, Path path, double size = 18, double gap = 6,
               std::optional<double> width = std::nullopt, QWidget* parent = nullptr);

    void setRunning(bool running);
    void setSize(double size);
    void setGap(double gap);

    // The line width: `width`, else `size`.
    double lineWidth() const { return width_.value_or(size_); }

    // The phase 0 → −`period` over `period` / 20 s, linear, at most 30 frames a second.
    static LoopAnimation flow(double period);
    static constexpr double fade = 0.18;

protected:
    LoopLayerView* makeLayerView(bool reduceMotion) override;
    void updateLayerView(LoopLayerView& view, bool reduceMotion) override;
    void paintStill(QPainter& painter, const QRectF& box) override;

private:
    void drawStream(LoopLayer& layer, const QColor& color) const;

    DynamicColor color_;
    bool running_;
    Path path_;
    double size_;
    double gap_;
    std::optional<double> width_;
};

} // namespace wendrix
