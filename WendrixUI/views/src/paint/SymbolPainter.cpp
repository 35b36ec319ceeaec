#include "wendrix/views/paint/SymbolPainter.h"

#include "wendrix/basics/Log.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace wendrix {

namespace {

// A symbol in a unit square, y growing downwards: its stroked lines.
using Shape = std::function<QPainterPath()>;

QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        if (first) path.moveTo(p);
        else path.lineTo(p);
        first = false;
    }
    return path;
}

// The symbols, one per line; views that need another add it here.
const std::map<std::string, Shape, std::less<>>& symbols() {
    static const std::map<std::string, Shape, std::less<>> table{
        {"app.dashed",
         [] {
             // An application's square outline in dashes: its four corners and a dash mid-side.
             QPainterPath p = polyline({{0.12, 0.3}, {0.12, 0.12}, {0.3, 0.12}});
             p.addPath(polyline({{0.7, 0.12}, {0.88, 0.12}, {0.88, 0.3}}));
             p.addPath(polyline({{0.88, 0.7}, {0.88, 0.88}, {0.7, 0.88}}));
             p.addPath(polyline({{0.3, 0.88}, {0.12, 0.88}, {0.12, 0.7}}));
             p.addPath(polyline({{0.42, 0.12}, {0.58, 0.12}}));
             p.addPath(polyline({{0.88, 0.42}, {0.88, 0.58}}));
             p.addPath(polyline({{0.42, 0.88}, {0.58, 0.88}}));
             p.addPath(polyline({{0.12, 0.42}, {0.12, 0.58}}));
             return p;
         }},
        {"arrow.left",
         [] {
             QPainterPath p = polyline({{0.82, 0.5}, {0.18, 0.5}});
             p.addPath(polyline({{0.42, 0.26}, {0.18, 0.5}, {0.42, 0.74}}));
             return p;
         }},
        {"arrow.left.arrow.right",
         [] {
             // Two arrows on two lines, the upper pointing left, the lower right.
             QPainterPath p = polyline({{0.84, 0.32}, {0.16, 0.32}});
             p.addPath(polyline({{0.32, 0.16}, {0.16, 0.32}, {0.32, 0.48}}));
             p.addPath(polyline({{0.16, 0.68}, {0.84, 0.68}}));
             p.addPath(polyline({{0.68, 0.52}, {0.84, 0.68}, {0.68, 0.84}}));
             return p;
         }},
        {"arrow.right",
         [] {
             QPainterPath p = polyline({{0.18, 0.5}, {0.82, 0.5}});
             p.addPath(polyline({{0.58, 0.26}, {0.82, 0.5}, {0.58, 0.74}}));
             return p;
         }},
        {"arrow.uturn.backward",
         [] {
             // A hook: the arrow head at the upper left, the line turning back down on the right.
             QPainterPath p = polyline({{0.36, 0.18}, {0.16, 0.38}, {0.36, 0.58}});
             p.moveTo(0.16, 0.38);
             p.lineTo(0.6, 0.38);
             p.arcTo(QRectF(0.44, 0.38, 0.4, 0.4), 90, -180);
             p.lineTo(0.36, 0.78);
             return p;
         }},
        {"arrow.down.right.and.arrow.up.left",
         [] {
             // Two arrows pointing at each other across the diagonal.
             QPainterPath p = polyline({{0.12, 0.12}, {0.44, 0.44}});
             p.addPath(polyline({{0.44, 0.2}, {0.44, 0.44}, {0.2, 0.44}}));
             p.addPath(polyline({{0.88, 0.88}, {0.56, 0.56}}));
             p.addPath(polyline({{0.56, 0.8}, {0.56, 0.56}, {0.8, 0.56}}));
             return p;
         }},
        {"chevron.up.chevron.down",
         [] {
             // A chevron pointing up over one pointing down.
             QPainterPath p = polyline({{0.3, 0.38}, {0.5, 0.18}, {0.7, 0.38}});
             p.addPath(polyline({{0.3, 0.62}, {0.5, 0.82}, {0.7, 0.62}}));
             return p;
         }},
        {"checkmark", [] { return polyline({{0.18, 0.53}, {0.40, 0.75}, {0.82, 0.27}}); }},
        {"checkmark.circle.fill", [] { return polyline({{0.3, 0.52}, {0.44, 0.66}, {0.7, 0.36}}); }},
        {"chevron.left", [] { return polyline({{0.64, 0.16}, {0.32, 0.5}, {0.64, 0.84}}); }},
        {"chevron.right", [] { return polyline({{0.36, 0.16}, {0.68, 0.5}, {0.36, 0.84}}); }},
        {"chevron.down", [] { return polyline({{0.16, 0.36}, {0.5, 0.68}, {0.84, 0.36}}); }},
        {"doc.on.doc",
         [] {
             // Two sheets, the front one lower right.
             QPainterPath p;
             p.addRoundedRect(QRectF(0.36, 0.3, 0.46, 0.6), 0.08, 0.08);
             p.addPath(polyline({{0.18, 0.66}, {0.18, 0.1}, {0.6, 0.1}}));
             return p;
         }},
        {"ellipsis",
         [] {
             QPainterPath p;
             for (const double x : {0.2, 0.5, 0.8}) p.addPath(polyline({{x, 0.5}, {x, 0.5001}}));
             return p;
         }},
        {"exclamationmark.triangle.fill",
         [] {
             QPainterPath p = polyline({{0.5, 0.1}, {0.92, 0.86}, {0.08, 0.86}, {0.5, 0.1}});
             p.addPath(polyline({{0.5, 0.38}, {0.5, 0.6}}));
             p.addPath(polyline({{0.5, 0.73}, {0.5, 0.74}}));
             return p;
         }},
        {"folder",
         [] {
             // A folder: the tab on the upper left of the body.
             return polyline({{0.1, 0.26}, {0.38, 0.26}, {0.46, 0.36}, {0.9, 0.36}, {0.9, 0.8}, {0.1, 0.8}, {0.1, 0.26}});
         }},
        {"info.circle",
         [] {
             QPainterPath p;
             p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
             p.addPath(polyline({{0.5, 0.28}, {0.5, 0.29}}));
             p.addPath(polyline({{0.5, 0.44}, {0.5, 0.73}}));
             return p;
         }},
        {"key.fill",
         [] {
             QPainterPath p;
             p.addEllipse(QPointF(0.3, 0.5), 0.14, 0.14);
             p.addPath(polyline({{0.44, 0.5}, {0.86, 0.5}}));
             p.addPath(polyline({{0.72, 0.5}, {0.72, 0.64}}));
             p.addPath(polyline({{0.84, 0.5}, {0.84, 0.62}}));
             return p;
         }},
        {"escape",
         [] {
             // A circle open at its upper left, an arrow leaving through the gap.
             QPainterPath p;
             p.arcMoveTo(QRectF(0.14, 0.14, 0.72, 0.72), 150);
             p.arcTo(QRectF(0.14, 0.14, 0.72, 0.72), 150, 300);
             p.addPath(polyline({{0.46, 0.46}, {0.12, 0.12}}));
             p.addPath(polyline({{0.12, 0.34}, {0.12, 0.12}, {0.34, 0.12}}));
             return p;
         }},
        {"pause.circle.fill", [] {
             QPainterPath p = polyline({{0.41, 0.33}, {0.41, 0.67}});
             p.addPath(polyline({{0.59, 0.33}, {0.59, 0.67}}));
             return p;
         }},
        {"exclamationmark.circle",
         [] {
             QPainterPath p;
             p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
             p.addPath(polyline({{0.5, 0.27}, {0.5, 0.56}}));
             p.addPath(polyline({{0.5, 0.72}, {0.5, 0.73}}));
             return p;
         }},
        {"hand.raised",
         [] {
             // An open hand held up: four fingers over the palm, the thumb out to the left.
             QPainterPath p;
             for (double x : {0.36, 0.5, 0.64})
                 p.addPath(polyline({{x, 0.5}, {x, 0.14}}));
             p.addPath(polyline({{0.76, 0.54}, {0.76, 0.24}}));
             p.addPath(polyline({{0.36, 0.5}, {0.36, 0.62}, {0.2, 0.46}}));
             p.moveTo(0.76, 0.54);
             p.cubicTo(0.76, 0.8, 0.64, 0.9, 0.5, 0.9);
             p.cubicTo(0.38, 0.9, 0.3, 0.82, 0.24, 0.72);
             return p;
         }},
        {"hand.raised.fill",
         [] {
             // The raised hand with its palm drawn across.
             QPainterPath p;
             for (double x : {0.36, 0.5, 0.64})
                 p.addPath(polyline({{x, 0.5}, {x, 0.14}}));
             p.addPath(polyline({{0.76, 0.54}, {0.76, 0.24}}));
             p.addPath(polyline({{0.36, 0.5}, {0.36, 0.62}, {0.2, 0.46}}));
             p.moveTo(0.76, 0.54);
             p.cubicTo(0.76, 0.8, 0.64, 0.9, 0.5, 0.9);
             p.cubicTo(0.38, 0.9, 0.3, 0.82, 0.24, 0.72);
             p.addPath(polyline({{0.42, 0.62}, {0.7, 0.62}}));
             p.addPath(polyline({{0.4, 0.74}, {0.66, 0.74}}));
             return p;
         }},
        {"keyboard",
         [] {
             // A keyboard: its outline, two rows of keys and the space bar.
             QPainterPath p;
             p.addRoundedRect(QRectF(0.06, 0.24, 0.88, 0.52), 0.08, 0.08);
             for (double x : {0.24, 0.4, 0.56, 0.72}) {
                 p.addPath(polyline({{x, 0.38}, {x + 0.01, 0.38}}));
                 p.addPath(polyline({{x, 0.5}, {x + 0.01, 0.5}}));
             }
             p.addPath(polyline({{0.32, 0.63}, {0.68, 0.63}}));
             return p;
         }},
        {"lock.fill",
         [] {
             // A padlock: the shackle over the body.
             QPainterPath p;
             p.addRoundedRect(QRectF(0.2, 0.46, 0.6, 0.44), 0.08, 0.08);
             p.moveTo(0.32, 0.46);
             p.lineTo(0.32, 0.32);
             p.arcTo(QRectF(0.32, 0.1, 0.36, 0.36), 180, -180);
             p.lineTo(0.68, 0.46);
             return p;
         }},
        {"macwindow",
         [] {
             // A window: its outline and the title bar's line.
             QPainterPath p;
             p.addRoundedRect(QRectF(0.08, 0.18, 0.84, 0.64), 0.1, 0.1);
             p.addPath(polyline({{0.08, 0.36}, {0.92, 0.36}}));
             return p;
         }},
        {"magnifyingglass",
         [] {
             // A lens with its handle towards the lower right.
             QPainterPath p;
             p.addEllipse(QRectF(0.12, 0.12, 0.54, 0.54));
             p.addPath(polyline({{0.59, 0.59}, {0.86, 0.86}}));
             return p;
         }},
        {"minus", [] { return polyline({{0.2, 0.5}, {0.8, 0.5}}); }},
        {"pencil",
         [] {
             // A pencil from the lower left to the upper right.
             QPainterPath p = polyline({{0.14, 0.86}, {0.2, 0.64}, {0.66, 0.18}, {0.82, 0.34}, {0.36, 0.8}, {0.14, 0.86}});
             p.addPath(polyline({{0.56, 0.28}, {0.72, 0.44}}));
             return p;
         }},
        {"plus",
         [] {
             QPainterPath p = polyline({{0.2, 0.5}, {0.8, 0.5}});
             p.addPath(polyline({{0.5, 0.2}, {0.5, 0.8}}));
             return p;
         }},
        {"rectangle.3.group",
         [] {
             // Three windows in a group: a wide one above two small ones.
             QPainterPath p;
             p.addRoundedRect(QRectF(0.1, 0.14, 0.8, 0.36), 0.08, 0.08);
             p.addRoundedRect(QRectF(0.1, 0.58, 0.36, 0.28), 0.08, 0.08);
             p.addRoundedRect(QRectF(0.54, 0.58, 0.36, 0.28), 0.08, 0.08);
             return p;
         }},
        {"minus.circle",
         [] {
             QPainterPath p;
             p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
             p.addPath(polyline({{0.3, 0.5}, {0.7, 0.5}}));
             return p;
         }},
        {"rectangle.inset.bottomright.filled",
         [] {
             // A screen with a small window waiting in its bottom-right corner.
             QPainterPath p;
             p.addRoundedRect(QRectF(0.08, 0.16, 0.84, 0.68), 0.1, 0.1);
             p.addRoundedRect(QRectF(0.58, 0.54, 0.22, 0.18), 0.04, 0.04);
             return p;
         }},
        {"rectangle.split.3x1",
         [] {
             // A window split into three columns.
             QPainterPath p;
             p.addRoundedRect(QRectF(0.08, 0.2, 0.84, 0.6), 0.1, 0.1);
             p.addPath(polyline({{0.36, 0.2}, {0.36, 0.8}}));
             p.addPath(polyline({{0.64, 0.2}, {0.64, 0.8}}));
             return p;
         }},
        {"plus.circle.fill",
         [] {
             QPainterPath p;
             p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
             p.addPath(polyline({{0.3, 0.5}, {0.7, 0.5}}));
             p.addPath(polyline({{0.5, 0.3}, {0.5, 0.7}}));
             return p;
         }},
        {"rectangle.split.2x1.fill",
         [] {
             // A window split into two halves side by side.
             QPainterPath p;
             p.addRoundedRect(QRectF(0.08, 0.2, 0.84, 0.6), 0.1, 0.1);
             p.addPath(polyline({{0.5, 0.2}, {0.5, 0.8}}));
             return p;
         }},
        {"square.stack.3d.down.right",
         [] {
             // Three squares stacked towards the lower right.
             QPainterPath p;
             p.addRoundedRect(QRectF(0.38, 0.38, 0.5, 0.5), 0.06, 0.06);
             p.addPath(polyline({{0.25, 0.75}, {0.25, 0.25}, {0.75, 0.25}}));
             p.addPath(polyline({{0.12, 0.62}, {0.12, 0.12}, {0.62, 0.12}}));
             return p;
         }},
        {"trash",
         [] {
             QPainterPath p = polyline({{0.14, 0.24}, {0.86, 0.24}});
             p.addPath(polyline({{0.38, 0.24}, {0.38, 0.12}, {0.62, 0.12}, {0.62, 0.24}}));
             p.addPath(polyline({{0.22, 0.24}, {0.28, 0.88}, {0.72, 0.88}, {0.78, 0.24}}));
             return p;
         }},
        {"xmark",
         [] {
             QPainterPath p = polyline({{0.22, 0.22}, {0.78, 0.78}});
             p.addPath(polyline({{0.78, 0.22}, {0.22, 0.78}}));
             return p;
         }},
        {"xmark.circle.fill",
         [] {
             QPainterPath p = polyline({{0.33, 0.33}, {0.67, 0.67}});
             p.addPath(polyline({{0.67, 0.33}, {0.33, 0.67}}));
             return p;
         }},
        {"square.stack.3d.down.right.fill",
         [] {
             // The front square filled in (drawn as nested squares), two behind it to the upper left.
             QPainterPath p;
             p.addRoundedRect(QRectF(0.38, 0.38, 0.5, 0.5), 0.06, 0.06);
             p.addRoundedRect(QRectF(0.5, 0.5, 0.26, 0.26), 0.03, 0.03);
             p.addPath(polyline({{0.25, 0.75}, {0.25, 0.25}, {0.75, 0.25}}));
             p.addPath(polyline({{0.12, 0.62}, {0.12, 0.12}, {0.62, 0.12}}));
             return p;
         }},
        {"square.stack.3d.up.fill",
         [] {
             // A square with two layers rising above it.
             QPainterPath p;
             p.addRoundedRect(QRectF(0.16, 0.44, 0.68, 0.44), 0.06, 0.06);
             p.addRoundedRect(QRectF(0.3, 0.58, 0.4, 0.16), 0.03, 0.03);
             p.addPath(polyline({{0.24, 0.32}, {0.76, 0.32}}));
             p.addPath(polyline({{0.32, 0.18}, {0.68, 0.18}}));
             return p;
         }},
        {"arrow.left.and.right",
         [] {
             // One line with a head at each end.
             QPainterPath p = polyline({{0.1, 0.5}, {0.9, 0.5}});
             p.addPath(polyline({{0.3, 0.3}, {0.1, 0.5}, {0.3, 0.7}}));
             p.addPath(polyline({{0.7, 0.3}, {0.9, 0.5}, {0.7, 0.7}}));
             return p;
         }},
        {"pause.circle",
         [] {
             QPainterPath p;
             p.addEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
             p.addPath(polyline({{0.4, 0.34}, {0.4, 0.66}}));
             p.addPath(polyline({{0.6, 0.34}, {0.6, 0.66}}));
             return p;
         }},
        {"rectangle.split.1x2",
         [] {
             // A window split into a top and a bottom half.
             QPainterPath p;
             p.addRoundedRect(QRectF(0.08, 0.2, 0.84, 0.6), 0.1, 0.1);
             p.addPath(polyline({{0.08, 0.5}, {0.92, 0.5}}));
             return p;
         }},
        {"scope",
         [] {
             // A ring with a dot in its middle and four ticks through it.
             QPainterPath p;
             p.addEllipse(QRectF(0.18, 0.18, 0.64, 0.64));
             p.addPath(polyline({{0.5, 0.5}, {0.5, 0.5001}}));
             p.addPath(polyline({{0.5, 0.06}, {0.5, 0.28}}));
             p.addPath(polyline({{0.5, 0.72}, {0.5, 0.94}}));
             p.addPath(polyline({{0.06, 0.5}, {0.28, 0.5}}));
             p.addPath(polyline({{0.72, 0.5}, {0.94, 0.5}}));
             return p;
         }},
        {"square.stack",
         [] {
             // A square with another behind it, to the upper left.
             QPainterPath p;
             p.addRoundedRect(QRectF(0.3, 0.3, 0.58, 0.58), 0.08, 0.08);
             p.addPath(polyline({{0.14, 0.7}, {0.14, 0.14}, {0.7, 0.14}}));
             return p;
         }},
    };
    return table;
}

// Symbols drawn as a filled disc with their lines cut out of it.
bool cutOutOfDisc(std::string_view name) { return name.ends_with(".circle.fill"); }

// A view asking for a name the table lacks is a slip of the program's, seen nowhere but as a
// blank where the symbol belongs: it is logged, once a name, so a view repainting keeps the log
// readable.
void logUnknown(std::string_view name) {
    static std::mutex lock;
    static std::set<std::string, std::less<>> logged;
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (logged.contains(name)) return;
        logged.emplace(name);
    }
    Log::write("wendrix", "symbols", "no symbol is named \"" + Log::escaped(name) + "\": nothing drawn in its place");
}

} // namespace

double SymbolPainter::lineWidth(double size, std::optional<FontWeight> weight) {
    double ratio = 0.09;
    if (weight == FontWeight::medium) ratio = 0.1;
    if (weight == FontWeight::semibold) ratio = 0.115;
    if (weight == FontWeight::bold) ratio = 0.13;
    if (weight == FontWeight::heavy) ratio = 0.15;
    return size * ratio;
}

QIcon SymbolPainter::icon(std::string_view name, const QColor& color) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, name, QRectF(4, 4, 24, 24), color, FontWeight::semibold);
    painter.end();
    return QIcon(pixmap);
}

bool SymbolPainter::knows(std::string_view name) { return symbols().contains(name); }

bool SymbolPainter::paint(QPainter& painter, std::string_view name, const QRectF& box, const QColor& color,
                          std::optional<FontWeight> weight) {
    const auto it = symbols().find(name);
    if (it == symbols().end()) {
        logUnknown(name);
        return false;
    }
    const double side = std::min(box.width(), box.height());
    if (side <= 0) return true;
    const QPointF origin(box.center().x() - side / 2, box.center().y() - side / 2);
    QTransform fit;
    fit.translate(origin.x(), origin.y());
    fit.scale(side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (cutOutOfDisc(name)) {
        QPainterPath disc;
        disc.addEllipse(QRectF(origin, QSizeF(side, side)));
        QPainterPathStroker stroker;
        stroker.setWidth(lineWidth(side, weight));
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        painter.fillPath(disc.subtracted(stroker.createStroke(fit.map(it->second()))), color);
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, lineWidth(side, weight), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(fit.map(it->second()));
    }
    painter.restore();
    return true;
}

} // namespace wendrix
