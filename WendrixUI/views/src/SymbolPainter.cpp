/*
 * Draws named line symbols from a table of paths laid out in a unit square. Painting finds the
 * name, fits the path to the largest centred square in the box and strokes it with a round pen,
 * whose width follows from size and font weight. An unknown name draws nothing and returns false.
 */
#include "wendrix/views/SymbolPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace wendrix {

namespace {

// A symbol in a unit square, y growing downwards: its stroked lines.
using Shape = std::function<QPainterPath()>;

QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        // The first point must be a move: lineTo on an empty path would start from the origin and
        // add a stray line.
        if (first) path.moveTo(p);
        else path.lineTo(p);
        first = false;
    }
    return path;
}

// The symbols, one per line; views that need another add it here.
const std::map<std::string, Shape, std::less<>>& symbols() {
    static const std::map<std::string, Shape, std::less<>> table{
        {"checkmark", [] { return polyline({{0.18, 0.53}, {0.40, 0.75}, {0.82, 0.27}}); }},
        {"minus", [] { return polyline({{0.2, 0.5}, {0.8, 0.5}}); }},
        {"plus",
         [] {
             QPainterPath p = polyline({{0.2, 0.5}, {0.8, 0.5}});
             p.addPath(polyline({{0.5, 0.2}, {0.5, 0.8}}));
             return p;
         }},
    };
    return table;
}

} // namespace

// No weight, or one not named here, gives 9%: size 20 yields 1.8, and semibold 2.3.
double SymbolPainter::lineWidth(double size, std::optional<FontWeight> weight) {
    double ratio = 0.09;
    if (weight == FontWeight::medium) ratio = 0.1;
    if (weight == FontWeight::semibold) ratio = 0.115;
    if (weight == FontWeight::bold) ratio = 0.13;
    return size * ratio;
}

bool SymbolPainter::knows(std::string_view name) { return symbols().contains(name); }

bool SymbolPainter::paint(QPainter& painter, std::string_view name, const QRectF& box, const QColor& color,
                          std::optional<FontWeight> weight) {
    const auto it = symbols().find(name);
    if (it == symbols().end()) return false;
    const double side = std::min(box.width(), box.height());
    // A known symbol in an empty box still returns true: the answer is about the name.
    if (side <= 0) return true;
    const QPointF origin(box.center().x() - side / 2, box.center().y() - side / 2);
    QTransform fit;
    fit.translate(origin.x(), origin.y());
    fit.scale(side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, lineWidth(side, weight), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The path is scaled, not the painter, because a scaled painter would multiply the pen width
    // by the side as well.
    painter.drawPath(fit.map(it->second()));
    painter.restore();
    return true;
}

} // namespace wendrix
