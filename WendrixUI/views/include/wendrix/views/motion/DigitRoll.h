#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace wendrix {

// The kit's rolling number: a text changing from `from` to `to` with its digits in cells of one
// width. Characters matched from the trailing end that stay the same are drawn in place; each one
// that changes slides out while its new character slides in, from below when the number rises and
// from above when it falls. `progress` runs 0…1 (a spring may pass 1; it is held there).
struct DigitRoll {
    // Draws in the painter's font and pen, centred in `box` and clipped to it.
    static void paint(QPainter& painter, const QRectF& box, const QString& from, const QString& to, double progress, bool rising);
    // The texts' characters, padded at the leading end to one length; the positions that differ.
    static QList<bool> changed(const QString& from, const QString& to);
};

} // namespace wendrix
