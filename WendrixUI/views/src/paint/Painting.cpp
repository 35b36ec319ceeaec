#include "wendrix/views/paint/Painting.h"

#include "wendrix/views/paint/QtTokens.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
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
// pixels.
void boxPass(QImage& image, int r, bool horizontal) {
    const int w = image.width(), h = image.height();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    std::vector<int> sums(4);
    std::vector<QRgb> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> QRgb& {
            return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(l))[i] : reinterpret_cast<QRgb*>(image.scanLine(i))[l];
        };
        for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = at(i);
        auto px = [&](int i) { return i < 0 || i >= length ? QRgb(0) : line[static_cast<std::size_t>(i)]; };
        int a = 0, rr = 0, g = 0, b = 0;
        for (int i = -r; i <= r; ++i) {
            const QRgb p = px(i);
            a += qAlpha(p), rr += qRed(p), g += qGreen(p), b += qBlue(p);
        }
        const int n = 2 * r + 1;
        for (int i = 0; i < length; ++i) {
            at(i) = qRgba(rr / n, g / n, b / n, a / n);
            const QRgb out = px(i - r), in = px(i + r + 1);
            a += qAlpha(in) - qAlpha(out), rr += qRed(in) - qRed(out), g += qGreen(in) - qGreen(out), b += qBlue(in) - qBlue(out);
        }
    }
}

} // namespace

QImage blurred(const QImage& image, double radius) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three box passes approach a Gaussian; each box's half-width follows from sigma = radius / 2.
    const double sigma = radius / 2;
    const int r = static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
    if (r < 1) return out;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(out, r, true);
        boxPass(out, r, false);
    }
    return out;
}

void drawShadow(QPainter& painter, const QPainterPath& path, const QColor& color, double radius, QPointF offset) {
    if (color.alpha() == 0) return;
    const double margin = std::ceil(radius * 1.5) + 1;
    const QRectF area = path.boundingRect().adjusted(-margin, -margin, margin, margin);
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage shape(QSize(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(-area.topLeft());
        p.fillPath(path, color);
    }
    QImage soft = blurred(shape, radius * scale);
    soft.setDevicePixelRatio(scale);
    painter.drawImage(area.topLeft() + offset, soft);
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
