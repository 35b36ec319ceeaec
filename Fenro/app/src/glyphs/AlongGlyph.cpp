/*
 * Draws a small picture of a screen with a row or column of cells along one edge, for layouts that
 * step through thirds, sixths or eighths. cells and outline work out plain rectangles from the
 * size alone, and the static paint draws them over the screen's fill and border. The widget itself
 * only hands its stored values, with the accent and look in force, to that paint. Rectangles start
 * at (0, 0), so paint first moves the painter to the corner of its bounds.
 */
#include "fenro/app/glyphs/AlongGlyph.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

#include <algorithm>

namespace fenro {

namespace {

// The edge the cells run along: left, top, bottom, or right for every other zone.
Zone side(Zone zone) { return zone == Zone::left || zone == Zone::top || zone == Zone::bottom ? zone : Zone::right; }
// True where the cells stand side by side from left to right; otherwise they are stacked from top
// to bottom.
bool across(Zone zone) { return zone == Zone::top || zone == Zone::bottom; }

} // namespace

AlongGlyph::AlongGlyph(Along along, Zone zone, bool lit, QWidget* parent) : QWidget(parent), along_(along), zone_(zone), lit_(lit) {
    setObjectName(QStringLiteral("alongGlyph"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // The chip it stands on carries the text.
    wendrix::KitAccessible::hide(this);
}

double AlongGlyph::radius(double height) { return std::max(0.16 * height, 3.0); }

// Leaves a margin of 3 on each side. A size below 6 makes the result negative, which cells answers
// by keeping each cell at least 1 wide and high.
QRectF AlongGlyph::inner(QSizeF size) { return QRectF(3, 3, size.width() - 6, size.height() - 6); }

std::vector<AlongGlyph::Cell> AlongGlyph::cells(Along along, Zone zone, QSizeF size) {
    const Zone edge = side(zone);
    const QRectF i = inner(size);
    // Without sixths or eighths, three cells share the whole inner area.
    int n = 3;
    QRectF region = i;
    if (along == Along::sixths || along == Along::eighths) {
        if (across(edge)) {
            // Along the top or bottom the cells take half the height: 3 across by 2 rows makes
            // sixths, 4 by 2 makes eighths.
            n = along == Along::sixths ? 3 : 4;
            region = QRectF(i.x(), edge == Zone::top ? i.y() : i.y() + i.height() / 2, i.width(), i.height() / 2);
        } else {
            n = 2;
            // Along a side two cells are stacked in one column, a third of the width for sixths
            // and a quarter for eighths. Half the height of a third is again a sixth.
            const double width = i.width() / (along == Along::sixths ? 3 : 4);
            region = QRectF(edge == Zone::left ? i.x() : i.right() - width, i.y(), width, i.height());
        }
    }
    std::vector<Cell> out;
    for (int k = 0; k < n; ++k) {
        QRectF cell = across(edge) ? QRectF(region.x() + k * region.width() / n, region.y(), region.width() / n, region.height())
                                   : QRectF(region.x(), region.y() + k * region.height() / n, region.width(), region.height() / n);
        // Half a unit comes off each side, so neighbours stand 1 apart. The opacity alternates, 1,
        // 0.55, 1, to tell them from each other.
        out.push_back(Cell{QRectF(cell.x() + 0.5, cell.y() + 0.5, std::max(cell.width() - 1, 1.0), std::max(cell.height() - 1, 1.0)),
                           k % 2 == 0 ? 1.0 : 0.55});
    }
    return out;
}

std::optional<QRectF> AlongGlyph::outline(Along along, Zone zone, QSizeF size) {
    // The outline spans the first two of the three cells. With an inner width of 54 each cell
    // takes 18 and the outline 36.
    if (along != Along::thirdsTwoThirds) return std::nullopt;
    const QRectF i = inner(size);
    if (across(side(zone))) return QRectF(i.x(), i.y(), i.width() * 2 / 3, i.height());
    return QRectF(i.x(), i.y(), i.width(), i.height() * 2 / 3);
}

void AlongGlyph::paint(QPainter& p, const QRectF& bounds, Along along, Zone zone, bool lit, const wendrix::Accent& accent,
                       wendrix::Appearance look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(bounds.topLeft());
    const QSizeF size = bounds.size();
    const QRectF whole(QPointF(0, 0), size);
    const double r = radius(size.height());
    p.fillPath(wendrix::Painting::roundedRect(whole, r), wendrix::qColor(wendrix::Surface::fill(), look));
    QColor edge = lit ? wendrix::qColor(accent.top, look) : wendrix::qColor(wendrix::Surface::stroke(), look);
    if (lit) edge.setAlphaF(edge.alphaF() * 0.9f);
    wendrix::Painting::strokeInside(p, whole, r, edge, 1);
    for (const Cell& cell : cells(along, zone, size)) {
        p.setOpacity(cell.opacity);
        wendrix::Painting::fillGradient(p, wendrix::Painting::roundedRect(cell.rect, 1.5), accent.gradient(), look);
    }
    // The opacity of the last cell is still set here, 0.55 when their number is even, and would
    // carry over to whatever is drawn next.
    p.setOpacity(1);
    if (const auto dashed = outline(along, zone, size)) {
        QColor ink = wendrix::qColor(wendrix::Ink::primary(), look);
        ink.setAlphaF(ink.alphaF() * 0.7f);
        QPen pen = wendrix::Painting::insideEdgePen(ink, 1);
        pen.setDashPattern({2, 1.5});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Moving in by half a unit keeps the line of width 1 within the outline's rectangle.
        p.drawPath(wendrix::Painting::roundedRect(dashed->adjusted(0.5, 0.5, -0.5, -0.5), 1.5));
    }
    p.restore();
}

void AlongGlyph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, QRectF(rect()), along_, zone_, lit_, wendrix::ViewEnvironment::accent(this), wendrix::ViewEnvironment::appearance(this));
}

} // namespace fenro
