#pragma once

#include "wendrix/tokens/Accent.h"
#include "wendrix/tokens/Appearance.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QRgba64>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

// Drawing routines every custom-painted kit view shares.
namespace wendrix::Painting {

// A rectangle with circular corners of `radius`, at most half its shorter side.
QPainterPath roundedRect(const QRectF& rect, double radius);
// A rectangle with fully rounded ends.
QPainterPath capsule(const QRectF& rect);

// The pen of a border drawn inside a shape's edge: butt caps, miter joins, miter limit 10.
QPen insideEdgePen(const QBrush& brush, double width);
// A border of `width` inside the edge of the rounded rectangle: its outline inset by half the
// width.
void strokeInside(QPainter& painter, const QRectF& rect, double radius, const QBrush& brush, double width);

// Fills `path` with the gradient, its top colour at the path's top edge, its bottom colour at the
// bottom edge.
void fillGradient(QPainter& painter, const QPainterPath& path, const VerticalGradient& gradient, Appearance appearance);

// The shadow of `path`: the shape filled in `color`, blurred by `radius` and moved by `offset`. The
// last few shadows drawn are kept, so a shape drawn again in the same colour and blur, anywhere, is
// not blurred again.
void drawShadow(QPainter& painter, const QPainterPath& path, const QColor& color, double radius, QPointF offset);
// A shadow made once and drawn again as it is by a view that keeps it: the blurred image and where
// its top-left corner goes. Drawn by the second `drawShadow`, it gives the same pixels as the first
// with the same path, colour, blur and pixel ratio.
struct Shadow {
    QImage image;
    QPointF at;
};
// The shadow of `path` in `color` blurred by `radius`, for a device of pixel ratio `scale`; made
// anew at each call (or taken from the shadows kept, when small enough to be among them).
Shadow shadowOf(const QPainterPath& path, const QColor& color, double radius, double scale);
void drawShadow(QPainter& painter, const Shadow& shadow, QPointF offset);
// A shape made for a box: a rounded rectangle in it, or the ring between two.
using ShapeIn = std::function<QPainterPath(const QRectF& box)>;

// One shadow that a view keeps for itself, for shadows too large for the few `drawShadow` keeps: a
// view that draws the same large shape at every frame of a fade or a move blurs it once. Drawn
// with a new path, colour, blur or pixel ratio, it is made anew; `drop` lets it go (a view that
// hides).
class KeptShadow {
public:
    void draw(QPainter& painter, const QPainterPath& path, const QColor& color, double radius, QPointF offset);
    // The shadow of `shape(box)`, a shape whose sides run straight between corners that reach no
    // more than `corner` into the box: the pixels the first `draw` gives, from the shape blurred at
    // a smaller size (only as much of the straight sides as the blur reaches across) with its
    // middle drawn out to the whole size. What it keeps is that smaller blur, which a slab growing
    // or shrinking at every frame of a glide keeps as long as its corners, colour and blur stay:
    // each new size only draws it out.
    void draw(QPainter& painter, const QRectF& box, double corner, const ShapeIn& shape, const QColor& color, double radius,
              QPointF offset);
    void drop() {
        kept_ = {};
        stretched_ = {};
    }
    bool holds() const { return !kept_.shadow.image.isNull(); }
    // Which blurred image it holds: the same key for as long as it draws the same shadow.
    qint64 imageKey() const { return kept_.shadow.image.cacheKey(); }

private:
    void keep(const QPainterPath& path, const QColor& color, double radius, double scale);
    struct Kept {
        QPainterPath path;
        QRgba64 color;
        double radius = 0, scale = 0;
        Shadow shadow;
    };
    Kept kept_;
    // The kept blur drawn out to the last box drawn.
    struct Stretched {
        QRectF box;
        Shadow shadow;
    };
    std::optional<Stretched> stretched_;
};
// The bytes of the shadows `drawShadow` keeps on this thread: a few megabytes at most, large
// shadows (a zone's ring, drawn at a new size every frame of a glide) never kept.
qsizetype keptShadowBytes();
// `image` blurred, close to a Gaussian blur whose standard deviation is half of `radius`.
QImage blurred(const QImage& image, double radius);

// Text with monospaced digits: when the font's ten digits differ in width, each digit sits
// centred in a cell as wide as the widest one.
double monospacedDigitsWidth(const QString& text, const QFont& font);
// Draws `text` from the baseline point `origin` in the painter's font.
void drawMonospacedDigits(QPainter& painter, QPointF origin, const QString& text);

} // namespace wendrix::Painting
