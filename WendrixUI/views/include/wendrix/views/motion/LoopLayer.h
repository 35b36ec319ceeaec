#pragma once

#include <QColor>
#include <QPen>
#include <QPainterPath>
#include <QRectF>
#include <QVector>

#include <functional>
#include <map>
#include <string>

class QPainter;

namespace wendrix {

// The layer a `LoopLayerView` draws and animates: a plain layer (a background colour with a
// corner radius, and contents painted into its frame) or a shape layer (a path stroked and
// filled). Its model values are what its view's drawing sets; a running loop's values take their
// place when it paints. Paths are in the layer's frame, y growing downwards; transforms turn
// about the frame's centre and read as on a layer whose y grows upwards.
struct LoopLayer {
    enum class Kind { plain, shape };

    Kind kind = Kind::plain;
    QRectF frame;
    double contentsScale = 2;

    double opacity = 1;
    double scale = 1;
    double rotation = 0;      // radians, positive anticlockwise on screen
    double translationY = 0;  // points, positive upwards

    // A plain layer.
    QColor background = Qt::transparent;
    double cornerRadius = 0;
    std::function<void(QPainter&, const QRectF&)> contents;

    // A shape layer.
    QPainterPath path;
    QColor strokeColor = Qt::black;
    QColor fillColor = Qt::transparent;
    double lineWidth = 1;
    QVector<double> lineDashPattern;  // in points; empty: a solid line
    double lineDashPhase = 0;
    Qt::PenCapStyle lineCap = Qt::FlatCap;
    Qt::PenJoinStyle lineJoin = Qt::MiterJoin;
    // The stroke fades in over this fraction of the frame's width at its left end and out over
    // as much at its right end; 0: no fade.
    double horizontalFade = 0;

    // A shape layer with no fill.
    static LoopLayer shape(Qt::PenCapStyle cap);

    // The model values with those of `animated` (by key path) in their place.
    LoopLayer presented(const std::map<std::string, double>& animated) const;
    // The pen of the shape's stroke, its dashes converted to Qt's units of the line width.
    QPen strokePen() const;
    void paint(QPainter& painter) const;
};

} // namespace wendrix
