/*
 * Draws a scaled-down plan of the displays: numbered tiles, a name where a tile is tall enough,
 * and accent colours with a small bar for the first display. The static tiles() works out the
 * geometry from frames, order and size alone, and the member tiles() feeds it the widget's current
 * state. Painting and the placing of the child widgets both go through it, so they agree. Index i
 * means the same display in displays_, items_ and the tiles; order_ changes the number shown, not
 * the position.
 */
#include "fenro/app/settings/layouts/DisplayMap.h"

#include "fenro/words/RequestWords.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace fenro {

using platform::qt::qstr;

namespace {

constexpr double margin = 8;  // all round, split evenly by the centring
constexpr double inset = 2;
constexpr double mapRadius = 8;
constexpr double nameSide = 4;
constexpr double stackGap = 1;
constexpr int nameLines = 2;

QRectF mapRect(const wendrix::Rect& r) { return QRectF(r.x, r.y, r.width, r.height); }

// Multiplies the opacity the colour already has instead of replacing it: a colour at 0.5 given
// 0.22 comes out at 0.11.
QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QFont nameFont() {
    QFont font;
    font.setPointSizeF(11);
    return font;
}

// The name's lines at `width`, at most two, the second cut with an ellipsis when it runs over.
QStringList nameLinesAt(const QString& name, const QFont& font, double width) {
    QStringList lines;
    if (width <= 0) return lines;
    QTextLayout layout(name, font);
    layout.beginLayout();
    while (lines.size() < nameLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The width decides where the line breaks, so it must be set before textStart and
        // textLength are read.
        line.setLineWidth(width);
        const bool last = lines.size() == nameLines - 1;
        // The last line takes the whole rest of the name, not just the part that fits, so that
        // elidedText sees the overrun and adds the ellipsis.
        const QString text = last ? name.mid(line.textStart()) : name.mid(line.textStart(), line.textLength());
        // Trimming drops the space left at a break, which would shift the centred line. The first
        // line is elided as well, for a single word wider than `width`.
        lines << QFontMetricsF(font).elidedText(text.trimmed(), Qt::ElideRight, width);
    }
    layout.endLayout();
    return lines;
}

} // namespace

DisplayMap::DisplayMap(Named displays, std::vector<std::size_t> order, QWidget* parent)
    : QWidget(parent), displays_(std::move(displays)), order_(std::move(order)) {
    setObjectName(QStringLiteral("displayMap"));
    // Set before placeItems() runs below, since the scale of the tiles is taken from height().
    setFixedHeight(mapHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (std::size_t i = 0; i < displays_.size(); ++i) {
        // Stands for one tile to assistive technologies and tests; the map paints the tiles.
        auto* item = new QWidget(this);
        item->setObjectName(QStringLiteral("displayMap.tile"));
        item->setAttribute(Qt::WA_TransparentForMouseEvents);
        items_.push_back(item);
    }
    placeItems();
}

// Fits the union of the frames into the map at one scale and centres it. Two 1920 by 1080 frames
// side by side on a map of 392 by 116: the union is 3840 by 1080, both quotients are 384 / 3840
// and 108 / 1080 = 0.1, and the union starts at 4, 4. The first tile is 192 by 108 before the
// inset and 188 by 104 after it, and the second starts 192 further right. No frames give no tiles.
std::vector<DisplayMap::Tile> DisplayMap::tiles(const std::vector<wendrix::Rect>& frames, const std::vector<std::size_t>& order,
                                                double width, double height) {
    std::vector<Tile> out;
    if (frames.empty()) return out;
    wendrix::Rect whole = frames.front();
    for (const wendrix::Rect& frame : frames) whole = whole.unionWith(frame);
    // A union of 1 or less in height or width skips the division, which keeps a zero size from
    // being a divisor.
    const double down = whole.height <= 1 ? height - margin : (height - margin) / whole.height;
    const double across = whole.width <= 1 ? width - margin : (width - margin) / whole.width;
    // The smaller quotient wins, so the union fits both ways and keeps its proportions.
    const double s = std::min(down, across);
    const double x0 = (width - s * whole.width) / 2;
    const double y0 = (height - s * whole.height) / 2;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const wendrix::Rect& f = frames[i];
        Tile tile;
        tile.rect = wendrix::Rect(x0 + s * (f.x - whole.x), y0 + s * (f.y - whole.y), s * f.width, s * f.height)
                        .insetBy(inset, inset);
        // The number is the display's place in `order`, counted from 1. With order {2, 0, 1},
        // frame 2 gets 1, frame 0 gets 2 and frame 1 gets 3. A frame that `order` doesn't mention
        // falls back to its own index plus 1.
        const auto at = std::find(order.begin(), order.end(), i);
        tile.number = std::int64_t(at == order.end() ? i : std::size_t(at - order.begin())) + 1;
        tile.main = i == 0;
        // Measured on the tile after the inset, so the name depends on the height that is really
        // painted.
        tile.showsName = tile.rect.height > nameHeight;
        if (tile.main) tile.menuBar = wendrix::Rect(tile.rect.x + 10, tile.rect.y + 5, tile.rect.width - 20, 3);
        out.push_back(tile);
    }
    return out;
}

std::vector<DisplayMap::Tile> DisplayMap::tiles() const {
    std::vector<wendrix::Rect> frames;
    for (const auto& [name, display] : displays_) frames.push_back(display.frame);
    return tiles(frames, order_, width(), height());
}

void DisplayMap::setOrder(std::vector<std::size_t> order) {
    if (order == order_) return;
    order_ = std::move(order);
    // The numbers live in two places: placeItems() renews them in the accessible names, and
    // update() has them painted again.
    placeItems();
    update();
}

void DisplayMap::resizeEvent(QResizeEvent*) { placeItems(); }

void DisplayMap::placeItems() {
    const auto shown = tiles();
    for (std::size_t i = 0; i < items_.size() && i < shown.size(); ++i) {
        // Rounds outwards to whole pixels, so the child covers the painted tile completely.
        items_[i]->setGeometry(mapRect(shown[i].rect).toAlignedRect());
        items_[i]->setAccessibleName(
            qstr(Words::displaysMapItem(shown[i].number, displays_[i].first)));
    }
}

void DisplayMap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const auto accent = wendrix::ViewEnvironment::accent(this);
    const QColor top = wendrix::qColor(accent.top, look);
    const QFont numberFont = wendrix::qFont(wendrix::Font::bigNumber);
    const QFont small = nameFont();
    const QFontMetricsF numberMetrics(numberFont);
    const QFontMetricsF nameMetrics(small);
    const auto shown = tiles();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Tile& tile = shown[i];
        const QRectF rect = mapRect(tile.rect);
        if (tile.main) {
            p.fillPath(wendrix::Painting::roundedRect(rect, mapRadius), withOpacity(top, 0.22));
            wendrix::Painting::strokeInside(p, rect, mapRadius, withOpacity(top, 0.70), 1);
            p.fillPath(wendrix::Painting::capsule(mapRect(tile.menuBar)), withOpacity(top, 0.60));
        } else {
            p.fillPath(wendrix::Painting::roundedRect(rect, mapRadius), wendrix::qColor(wendrix::Surface::fill(), look));
            wendrix::Painting::strokeInside(p, rect, mapRadius, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
        }

        const QString number = QString::number(tile.number);
        const QStringList lines = tile.showsName ? nameLinesAt(qstr(displays_[i].first), small,
                                                               rect.width() - 2 * nameSide)
                                                 : QStringList();
        // The number and the name lines are centred as one block. With a number 30 high and two
        // name lines of 14, the block is 30 + 1 + 28 = 59 and starts 29.5 above the tile's centre;
        // without a name the number alone is centred.
        double stack = numberMetrics.height();
        if (!lines.isEmpty()) stack += stackGap + nameMetrics.height() * lines.size();
        double y = rect.center().y() - stack / 2;
        p.setFont(numberFont);
        p.setPen(wendrix::qColor(wendrix::Ink::primary(), look));
        p.drawText(QRectF(rect.x(), y, rect.width(), numberMetrics.height()), Qt::AlignHCenter | Qt::AlignTop, number);
        y += numberMetrics.height() + stackGap;
        p.setFont(small);
        p.setPen(wendrix::qColor(wendrix::Ink::secondary(), look));
        for (const QString& line : lines) {
            p.drawText(QRectF(rect.x() + nameSide, y, rect.width() - 2 * nameSide, nameMetrics.height()),
                       Qt::AlignHCenter | Qt::AlignTop, line);
            y += nameMetrics.height();
        }
    }
}

} // namespace fenro
