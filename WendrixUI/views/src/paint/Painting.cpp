#include "wendrix/views/paint/Painting.h"

#include "wendrix/views/paint/QtTokens.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace wendrix::Painting {

QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

QPainterPath capsule(const QRectF& rect) { return roundedRect(rect, std::min(rect.width(), rect.height()) / 2); }

QPen insideEdgePen(const QBrush& brush, double width) {
    QPen pen(brush, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

void strokeInside(QPainter& painter, const QRectF& rect, double radius, const QBrush& brush, double width) {
    const double half = width / 2;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(insideEdgePen(brush, width));
    painter.drawPath(roundedRect(rect.adjusted(half, half, -half, -half), std::max(0.0, radius - half)));
    painter.restore();
}

void fillGradient(QPainter& painter, const QPainterPath& path, const VerticalGradient& gradient, Appearance appearance) {
    painter.fillPath(path, qGradient(gradient, path.boundingRect(), appearance));
}

namespace {

// One pass of a box blur of half-width `r` along rows (horizontal) or columns, on premultiplied
// pixels, from `from` into `to` (both of one size). Each output channel is the sum of the 2r + 1
// pixels around it, those outside the image counting as transparent, divided by 2r + 1 (rounding
// down: `quotient` holds sum / (2r + 1) for every sum a line can reach).
//
// The pixels are reached through the images' row pointers, taken once. Columns are summed a row at
// a time, every column's running sums side by side, so both passes read and write memory in order.
void boxPass(const QImage& from, QImage& to, int r, bool horizontal, const std::vector<std::uint8_t>& quotient) {
    const int w = from.width(), h = from.height();
    const uchar* const in = from.constBits();
    uchar* const out = to.bits();
    const qsizetype stride = from.bytesPerLine(), outStride = to.bytesPerLine();
    auto row = [&](const uchar* base, int y) { return reinterpret_cast<const QRgb*>(base + y * stride); };
    auto channels = [](QRgb p, int* sum, int sign) {
        sum[0] += sign * qAlpha(p), sum[1] += sign * qRed(p), sum[2] += sign * qGreen(p), sum[3] += sign * qBlue(p);
    };
    auto average = [&](const int* sum) {
        return qRgba(quotient[std::size_t(sum[1])], quotient[std::size_t(sum[2])], quotient[std::size_t(sum[3])],
                     quotient[std::size_t(sum[0])]);
    };
    if (horizontal) {
        for (int y = 0; y < h; ++y) {
            const QRgb* const src = row(in, y);
            QRgb* const dst = reinterpret_cast<QRgb*>(out + y * outStride);
            int sum[4] = {0, 0, 0, 0};
            for (int i = 0; i <= std::min(r, w - 1); ++i) channels(src[i], sum, 1);
            for (int x = 0; x < w; ++x) {
                dst[x] = average(sum);
                if (x - r >= 0) channels(src[x - r], sum, -1);
                if (x + r + 1 < w) channels(src[x + r + 1], sum, 1);
            }
        }
        return;
    }
    std::vector<int> sums(std::size_t(w) * 4, 0);
    for (int y = 0; y <= std::min(r, h - 1); ++y) {
        const QRgb* const src = row(in, y);
        for (int x = 0; x < w; ++x) channels(src[x], &sums[std::size_t(x) * 4], 1);
    }
    for (int y = 0; y < h; ++y) {
        QRgb* const dst = reinterpret_cast<QRgb*>(out + y * outStride);
        for (int x = 0; x < w; ++x) dst[x] = average(&sums[std::size_t(x) * 4]);
        if (y - r >= 0) {
            const QRgb* const leaving = row(in, y - r);
            for (int x = 0; x < w; ++x) channels(leaving[x], &sums[std::size_t(x) * 4], -1);
        }
        if (y + r + 1 < h) {
            const QRgb* const coming = row(in, y + r + 1);
            for (int x = 0; x < w; ++x) channels(coming[x], &sums[std::size_t(x) * 4], 1);
        }
    }
}

// Three box passes approach a Gaussian blur of `radius` pixels: each box's half-width follows from
// sigma = radius / 2.
int boxHalfWidth(double radius) {
    const double sigma = radius / 2;
    return static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
}

} // namespace

QImage blurred(const QImage& image, double radius) {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int r = boxHalfWidth(radius);
    if (r < 1 || source.isNull()) return source;
    const int n = 2 * r + 1;
    std::vector<std::uint8_t> quotient(std::size_t(255 * n + 1));
    for (std::size_t sum = 0; sum < quotient.size(); ++sum) quotient[sum] = std::uint8_t(sum / std::size_t(n));
    // The passes go back and forth between two images of their own, so the source (which may share
    // its pixels with `image`) is never copied to be written.
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(source.devicePixelRatio());
    out.setDotsPerMeterX(source.dotsPerMeterX());
    out.setDotsPerMeterY(source.dotsPerMeterY());
    QImage spare(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(pass == 0 ? source : out, spare, r, true, quotient);
        boxPass(spare, out, r, false, quotient);
    }
    return out;
}

namespace {

// What a shadow's blurred image depends on: the shape relative to its bounding box (where it is
// drawn does not change the image), its fill rule, the colour, the blur radius, the device's pixel
// ratio and the image's size in pixels.
struct ShadowKey {
    struct Point {
        double x, y;
        int type;
        bool operator==(const Point&) const = default;
    };
    std::vector<Point> shape;
    Qt::FillRule fill = Qt::OddEvenFill;
    quint64 color = 0;
    double radius = 0, scale = 1;
    QSize pixels;
    std::size_t hash = 0;
    bool operator==(const ShadowKey&) const = default;
};

ShadowKey shadowKey(const QPainterPath& relative, const QColor& color, double radius, double scale, QSize pixels) {
    ShadowKey key;
    key.shape.reserve(std::size_t(relative.elementCount()));
    for (int i = 0; i < relative.elementCount(); ++i) {
        const auto e = relative.elementAt(i);
        key.shape.push_back({e.x, e.y, int(e.type)});
    }
    key.fill = relative.fillRule();
    key.color = quint64(color.rgba64());
    key.radius = radius;
    key.scale = scale;
    key.pixels = pixels;
    std::size_t h = qHash(pixels.height(), std::size_t(key.fill));
    h = qHash(key.color, qHash(radius, qHash(scale, qHash(pixels.width(), h))));
    for (const ShadowKey::Point& p : key.shape) h = qHash(p.x, qHash(p.y, h ^ std::size_t(p.type)));
    key.hash = h;
    return key;
}

// The shape (its bounding box's corner at the origin) filled in `color` with a margin of `margin`
// around it, blurred.
QImage shadowImage(const QPainterPath& relative, const QColor& color, double radius, double scale, double margin, QSize pixels) {
    QImage shape(pixels, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(margin, margin);
        p.fillPath(relative, color);
    }
    QImage soft = blurred(shape, radius * scale);
    soft.setDevicePixelRatio(scale);
    return soft;
}

// The last shadows drawn. Views draw the same few shadows on every paint (a knob, a card, a chip,
// the panel's glyphs), so each is blurred once; a fixed number are kept, the least recently used
// going first, within a budget of bytes. A shadow larger than `largest` is drawn and not kept: a
// drop preview gliding to a zone draws a ring of a new size at every frame, and keeping those
// would hold hundreds of megabytes for shadows never drawn again.
class ShadowCache {
public:
    static constexpr std::size_t capacity = 64;
    static constexpr qsizetype largest = 256 * 1024;
    static constexpr qsizetype budget = 8 * 1024 * 1024;

    template <typename Make>
    QImage find(ShadowKey key, Make make) {
        ++clock_;
        const auto hit = std::find_if(entries_.begin(), entries_.end(),
                                      [&](const Entry& e) { return e.key.hash == key.hash && e.key == key; });
        if (hit != entries_.end()) {
            hit->used = clock_;
            return hit->image;
        }
        Entry fresh{std::move(key), make(), clock_};
        const qsizetype size = fresh.image.sizeInBytes();
        if (size > largest) return fresh.image;
        while (!entries_.empty() && (entries_.size() >= capacity || bytes_ + size > budget)) {
            const auto oldest =
                std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
            bytes_ -= oldest->image.sizeInBytes();
            if (oldest != entries_.end() - 1) *oldest = std::move(entries_.back());
            entries_.pop_back();
        }
        bytes_ += size;
        entries_.push_back(std::move(fresh));
        return entries_.back().image;
    }

    // The bytes of the shadows kept.
    qsizetype bytes() const { return bytes_; }

private:
    struct Entry {
        ShadowKey key;
        QImage image;
        std::uint64_t used = 0;
    };
    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
    qsizetype bytes_ = 0;
};

ShadowCache& shadowCache() {
    thread_local ShadowCache cache;
    return cache;
}

} // namespace

qsizetype keptShadowBytes() { return shadowCache().bytes(); }

namespace {

// The room a shadow's image leaves around the shape for the blur to spread into.
double shadowMargin(double radius) { return std::ceil(radius * 1.5) + 1; }

// Where the image of the shadow of a shape whose bounding box is `box` goes, and its size in pixels.
std::pair<QPointF, QSize> shadowArea(const QRectF& box, double radius, double scale) {
    const double margin = shadowMargin(radius);
    const QRectF area = box.adjusted(-margin, -margin, margin, margin);
    return {area.topLeft(), QSize(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale)))};
}

// How many whole pixels of a straight side `length` long (between corners no larger than `corner`)
// the blur can leave out. What stays is each end's corner, and around the middle pixel the blur's
// reach (three passes of half-width `r` each way) and two pixels more.
int stretchablePixels(double length, double corner, int r, double scale) {
    const double kept = 2 * corner + (6.0 * r + 5) / scale;
    return std::max(0, int(std::floor((length - kept) * scale)));
}

// `part` with its middle column repeated `dx` more times and its middle row `dy` more times.
QImage stretchedImage(const QImage& part, int dx, int dy) {
    QImage out(part.width() + dx, part.height() + dy, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(part.devicePixelRatio());
    const int cx = part.width() / 2, cy = part.height() / 2;
    for (int y = 0; y < out.height(); ++y) {
        const int from = y < cy ? y : (y <= cy + dy ? cy : y - dy);
        const auto* src = reinterpret_cast<const QRgb*>(part.constScanLine(from));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        std::copy(src, src + cx, dst);
        std::fill(dst + cx, dst + cx + dx + 1, src[cx]);
        std::copy(src + cx + 1, src + part.width(), dst + cx + dx + 1);
    }
    return out;
}

// The size of `box`, less what the blur of a shape in it can leave out (`stretchablePixels`), at
// the same place; and the pixels left out across and down.
struct Stretch {
    QRectF small;
    int dx = 0, dy = 0;
};
Stretch stretchOf(const QRectF& box, double corner, double radius, double scale) {
    const int r = boxHalfWidth(radius * scale);
    const int dx = stretchablePixels(box.width(), corner, r, scale), dy = stretchablePixels(box.height(), corner, r, scale);
    return {QRectF(box.topLeft(), QSizeF(box.width() - dx / scale, box.height() - dy / scale)), dx, dy};
}

// The shadow of the shape in `stretch`'s box, from `part`, the shadow of the same shape in its small
// box; nothing when the two do not line up pixel for pixel (then it is blurred whole).
std::optional<Shadow> stretchedShadow(const Shadow& part, const QPainterPath& whole, const Stretch& stretch, double radius,
                                      double scale) {
    if (part.image.isNull()) return Shadow{};
    const auto [at, pixels] = shadowArea(whole.boundingRect(), radius, scale);
    if (at != part.at || pixels != part.image.size() + QSize(stretch.dx, stretch.dy)) return std::nullopt;
    return Shadow{stretchedImage(part.image, stretch.dx, stretch.dy), at};
}

} // namespace

Shadow shadowOf(const QPainterPath& path, const QColor& color, double radius, double scale) {
    if (color.alpha() == 0) return {};
    const double margin = shadowMargin(radius);
    const QRectF box = path.boundingRect();
    const auto area = shadowArea(box, radius, scale);
    const QSize pixels = area.second;
    const QPainterPath relative = path.translated(-box.topLeft());
    return {shadowCache().find(shadowKey(relative, color, radius, scale, pixels),
                               [&] { return shadowImage(relative, color, radius, scale, margin, pixels); }),
            area.first};
}

void drawShadow(QPainter& painter, const Shadow& shadow, QPointF offset) {
    if (!shadow.image.isNull()) painter.drawImage(shadow.at + offset, shadow.image);
}

void drawShadow(QPainter& painter, const QPainterPath& path, const QColor& color, double radius, QPointF offset) {
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    drawShadow(painter, shadowOf(path, color, radius, scale), offset);
}

void KeptShadow::keep(const QPainterPath& path, const QColor& color, double radius, double scale) {
    if (holds() && kept_.color == color.rgba64() && kept_.radius == radius && kept_.scale == scale && kept_.path == path) return;
    kept_ = Kept{path, color.rgba64(), radius, scale, shadowOf(path, color, radius, scale)};
    stretched_ = {};
}

void KeptShadow::draw(QPainter& painter, const QPainterPath& path, const QColor& color, double radius, QPointF offset) {
    keep(path, color, radius, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    drawShadow(painter, kept_.shadow, offset);
}

void KeptShadow::draw(QPainter& painter, const QRectF& box, double corner, const ShapeIn& shape, const QColor& color, double radius,
                      QPointF offset) {
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const Stretch stretch = stretchOf(box, corner, radius, scale);
    keep(shape(stretch.small), color, radius, scale);
    if (stretch.dx == 0 && stretch.dy == 0) {
        drawShadow(painter, kept_.shadow, offset);
        return;
    }
    if (!stretched_ || stretched_->box != box) {
        const QPainterPath whole = shape(box);
        const auto made = stretchedShadow(kept_.shadow, whole, stretch, radius, scale);
        stretched_ = Stretched{box, made ? *made : shadowOf(whole, color, radius, scale)};
    }
    drawShadow(painter, stretched_->shadow, offset);
}

namespace {

struct Digits {
    double cell = 0;
    bool even = true;
};

Digits digitsOf(const QFontMetricsF& metrics) {
    Digits d;
    const double first = metrics.horizontalAdvance(QChar('0'));
    d.cell = first;
    for (char c = '1'; c <= '9'; ++c) {
        const double advance = metrics.horizontalAdvance(QChar(c));
        d.cell = std::max(d.cell, advance);
        if (advance != first) d.even = false;
    }
    return d;
}

// Calls `run` for each stretch of non-digits and `digit` for each digit, in order.
template <typename Run, typename Digit>
void walk(const QString& text, Run run, Digit digit) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isDigit() || text[i].unicode() > '9') continue;
        if (i > start) run(text.mid(start, i - start));
        digit(text[i]);
        start = i + 1;
    }
    if (start < text.size()) run(text.mid(start));
}

} // namespace

double monospacedDigitsWidth(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    const Digits d = digitsOf(metrics);
    if (d.even) return metrics.horizontalAdvance(text);
    double width = 0;
    walk(text, [&](const QString& run) { width += metrics.horizontalAdvance(run); }, [&](QChar) { width += d.cell; });
    return width;
}

void drawMonospacedDigits(QPainter& painter, QPointF origin, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    const Digits d = digitsOf(metrics);
    if (d.even) {
        painter.drawText(origin, text);
        return;
    }
    double x = origin.x();
    walk(
        text,
        [&](const QString& run) {
            painter.drawText(QPointF(x, origin.y()), run);
            x += metrics.horizontalAdvance(run);
        },
        [&](QChar c) {
            painter.drawText(QPointF(x + (d.cell - metrics.horizontalAdvance(c)) / 2, origin.y()), QString(c));
            x += d.cell;
        });
}

} // namespace wendrix::Painting
