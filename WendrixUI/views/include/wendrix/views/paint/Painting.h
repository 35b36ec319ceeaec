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
#include <QString>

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
