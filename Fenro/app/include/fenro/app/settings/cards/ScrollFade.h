#pragma once

#include <QGraphicsEffect>
#include <QImage>
#include <QWidget>

class QPainter;

namespace fenro {

// The mask that fades a scrolling page out over its last 18 points: opaque down to 18 points
// above the bottom, then a gradient to clear. Shown as a widget it draws the mask in black; a
// page applies it to its drawn content with `apply`.
class ScrollFade : public QWidget {
public:
    explicit ScrollFade(QWidget* parent = nullptr);

    static constexpr double fadeHeight = 18;

    // The mask's opacity at `y` of a height `height`.
    static double opacityAt(double y, double height);
    // Keeps `rect` of what the painter has drawn only as much as the mask is opaque.
    static void apply(QPainter& painter, const QRectF& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Fades what a widget draws out over its last points, as `ScrollFade` masks it.
class ScrollFadeEffect : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

protected:
    void draw(QPainter* painter) override;
};

} // namespace fenro
