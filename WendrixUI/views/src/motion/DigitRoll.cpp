/*
 * Paints the change from one number text to another, with the old characters sliding out and
 * fading as the new ones slide in. changed() compares the texts aligned at their last character,
 * and paint() uses that to decide which places roll. It keeps no state: the caller passes both
 * texts and the progress for each frame.
 */
#include "wendrix/views/motion/DigitRoll.h"

#include "wendrix/views/paint/Painting.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace wendrix {

namespace {

// Spaces go in front, so units stand under units. The length must not be less than the text's own.
QString padded(const QString& text, qsizetype length) { return QString(length - text.size(), QChar(' ')) + text; }

} // namespace

// Returns one flag per place, counted from the left of the longer text. "129" to "130" gives
// false, true, true, while "99" to "100" compares " 99" with "100" and all three differ.
QList<bool> DigitRoll::changed(const QString& from, const QString& to) {
    const qsizetype length = std::max(from.size(), to.size());
    const QString a = padded(from, length), b = padded(to, length);
    QList<bool> out;
    for (qsizetype i = 0; i < length; ++i) out << (a[i] != b[i]);
    return out;
}

void DigitRoll::paint(QPainter& painter, const QRectF& box, const QString& from, const QString& to, double progress, bool rising) {
    const double p = std::clamp(progress, 0.0, 1.0);
    const QFontMetricsF metrics(painter.font());
    const double baseline = box.center().y() + metrics.capHeight() / 2;
    painter.save();
    painter.setClipRect(box);
    if (p >= 1 || from == to) {
        const double w = Painting::monospacedDigitsWidth(to, painter.font());
        Painting::drawMonospacedDigits(painter, QPointF(box.center().x() - w / 2, baseline), to);
        painter.restore();
        return;
    }
    // Each text centred on its own; the characters compared from the trailing end.
    const qsizetype length = std::max(from.size(), to.size());
    const QList<bool> differs = changed(from, to);
    const double fromWidth = Painting::monospacedDigitsWidth(from, painter.font());
    const double toWidth = Painting::monospacedDigitsWidth(to, painter.font());
    // A rising change moves both texts up by one box height in total: the old starts at the
    // baseline, the new one box below it. A falling change moves them down.
    const double shift = box.height() * (rising ? 1 : -1);
    const QColor ink = painter.pen().color();
    auto drawAt = [&](const QString& text, double textWidth, qsizetype index, double dy, double opacity) {
        if (index < 0) return;
        const double x = box.center().x() - textWidth / 2 + Painting::monospacedDigitsWidth(text.left(index), painter.font());
        QColor c = ink;
        c.setAlphaF(float(ink.alphaF() * opacity));
        painter.setPen(c);
        Painting::drawMonospacedDigits(painter, QPointF(x, baseline + dy), text.mid(index, 1));
    };
    for (qsizetype i = 0; i < length; ++i) {
        // The shorter text has no character at the leading places, where its index is negative and
        // drawAt() skips it. From "9" to "10", place 0 gives -1 for the old text and 0 for the
        // new.
        const qsizetype inFrom = i - (length - from.size());
        const qsizetype inTo = i - (length - to.size());
        // An equal character stands still only when both lengths match. Otherwise the two centred
        // texts may put it at different x positions, so it has to travel too.
        if (!differs[i] && from.size() == to.size()) {
            drawAt(to, toWidth, inTo, 0, 1);
            continue;
        }
        drawAt(from, fromWidth, inFrom, -shift * p, 1 - p);
        drawAt(to, toWidth, inTo, shift * (1 - p), p);
    }
    painter.restore();
}

} // namespace wendrix
