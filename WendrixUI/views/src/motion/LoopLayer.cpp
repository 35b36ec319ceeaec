/*
 * Holds the drawing state of one layer and paints it with QPainter. presented() returns a copy
 * with animated values written over the fields, leaving the original as it was. paint() applies
 * opacity and transform, then draws either a box with contents or a filled and stroked path, using
 * strokePen() for dashes and side fade.
 */
#include "wendrix/views/motion/LoopLayer.h"

#include <QPainter>
#include <QLinearGradient>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace wendrix {

LoopLayer LoopLayer::shape(Qt::PenCapStyle cap) {
    LoopLayer layer;
    layer.kind = Kind::shape;
    layer.lineCap = cap;
    return layer;
}

LoopLayer LoopLayer::presented(const std::map<std::string, double>& animated) const {
    LoopLayer layer = *this;
    const std::map<std::string, double LoopLayer::*> fields{
        {"opacity", &LoopLayer::opacity},
        {"transform.scale", &LoopLayer::scale},
        {"transform.rotation.z", &LoopLayer::rotation},
        {"transform.translation.y", &LoopLayer::translationY},
        {"lineDashPhase", &LoopLayer::lineDashPhase},
    };
    // Key paths missing from the table are ignored, so an unsupported track changes nothing.
    for (const auto& [key, value] : animated)
        if (const auto it = fields.find(key); it != fields.end()) layer.*(it->second) = value;
    return layer;
}

QPen LoopLayer::strokePen() const {
    QPen pen(strokeColor, lineWidth, Qt::SolidLine, lineCap, lineJoin);
    if (horizontalFade > 0 && frame.width() > 0) {
        QLinearGradient fade(frame.left(), 0, frame.right(), 0);
        QColor clear = strokeColor;
        clear.setAlpha(0);
        fade.setColorAt(0, clear);
        // The limits of 0.5 keep the stops in order. A fade of 0.1 is solid from 0.1 to 0.9, and
        // from 0.5 upwards the two solid stops meet in the middle.
        fade.setColorAt(std::min(horizontalFade, 0.5), strokeColor);
        fade.setColorAt(std::max(1 - horizontalFade, 0.5), strokeColor);
        fade.setColorAt(1, clear);
        pen.setBrush(fade);
    }
    pen.setMiterLimit(10);
    double period = 0;
    for (const double d : lineDashPattern) period += std::isfinite(d) ? std::max(d, 0.0) : 0;
    // A pattern with no length draws the line solid.
    if (period > 0 && lineWidth > 0) {
        QList<qreal> pattern;
        for (const double d : lineDashPattern) pattern.append((std::isfinite(d) ? std::max(d, 0.0) : 0) / lineWidth);
        // Qt wants an even number of entries; an odd pattern repeats once, as a layer's does.
        if (pattern.size() % 2 == 1) pattern.append(pattern);
        pen.setDashPattern(pattern);
        pen.setDashOffset(lineDashPhase / lineWidth);
    }
    return pen;
}

void LoopLayer::paint(QPainter& painter) const {
    if (opacity <= 0 || frame.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painter.opacity() * std::min(opacity, 1.0));
    const QPointF centre = frame.center();
    QTransform t;
    // The transform calls act on points in reverse order: centre to origin, scale, rotate, then
    // back to the centre with the shift. With the signs turned, a positive translation goes up and
    // a positive rotation counter-clockwise on a y-down painter.
    t.translate(centre.x(), centre.y() - translationY);
    t.rotateRadians(-rotation);
    t.scale(scale, scale);
    t.translate(-centre.x(), -centre.y());
    painter.setTransform(t, true);
    if (kind == Kind::plain) {
        if (background.alpha() > 0) {
            QPainterPath box;
            box.addRoundedRect(frame, cornerRadius, cornerRadius);
            painter.fillPath(box, background);
        }
        if (contents) contents(painter, frame);
    } else {
        // Paths are built from the layer's own origin, so they are moved to the frame here.
        const QPainterPath placed = path.translated(frame.topLeft());
        if (fillColor.alpha() > 0) painter.fillPath(placed, fillColor);
        if (lineWidth > 0 && strokeColor.alpha() > 0) painter.strokePath(placed, strokePen());
    }
    painter.restore();
}

} // namespace wendrix
