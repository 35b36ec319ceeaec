/*
 * Draws a path as a row of capsules joined by chevrons, the last one set apart by a heavier font
 * and the accent colour. layout computes all rectangles and the total size from the list alone.
 * sizeHint uses the size and painting uses the rectangles, so the space asked for and the drawing
 * come from the same arithmetic.
 */
#include "wendrix/views/controls/PathCrumbs.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wendrix {

using platform::qt::qstr;

namespace {

QFont crumbFont(bool last) {
    return qFont(FontToken{Font::control.size, last ? FontWeight::semibold : FontWeight::medium, false});
}

} // namespace

PathCrumbs::PathCrumbs(std::vector<std::string> pane, QWidget* parent) : QWidget(parent), pane_(std::move(pane)) {
    setObjectName(QStringLiteral("pathCrumbs"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    KitAccessible::describe(this, QAccessible::StaticText);
    setAccessibleName(spokenPath(pane_));
}

PathCrumbs::Layout PathCrumbs::layout(const std::vector<std::string>& pane) {
    Layout result;
    double x = 0, height = 0;
    for (std::size_t i = 0; i < pane.size(); ++i) {
        Entry entry;
        entry.text = qstr(pane[i]);
        entry.last = i + 1 == pane.size();
        // A chevron belongs to the element after it, so the first has none. With capsules 40 and
        // 50 wide, the second starts at 40 + spacing + chevronSize + spacing, and the row is 90 +
        // chevronSize + 2 * spacing wide.
        if (i > 0) {
            entry.chevron = QRectF(x, 0, chevronSize, chevronSize);
            x += chevronSize + spacing;
        }
        // The last element is heavier and usually wider, so each text is measured in the font it
        // will be painted with.
        const QFontMetricsF metrics(crumbFont(entry.last));
        const QSizeF box(std::ceil(metrics.horizontalAdvance(entry.text)) + 2 * padX, std::ceil(metrics.height()) + 2 * padY);
        entry.capsule = QRectF(QPointF(x, 0), box);
        x += box.width() + spacing;
        height = std::max({height, box.height(), chevronSize});
        result.entries.push_back(std::move(entry));
    }
    // Every piece centred on the row's middle line.
    for (Entry& entry : result.entries) {
        // This needs a second pass because the row's height is known only once the tallest piece
        // has been measured.
        entry.capsule.moveTop((height - entry.capsule.height()) / 2);
        if (entry.chevron) entry.chevron->moveTop((height - chevronSize) / 2);
    }
    // Each element leaves one spacing behind it, so the last is taken off again. An empty path has
    // none to take off, and without the test its width would be negative.
    result.size = QSizeF(pane.empty() ? 0 : x - spacing, height);
    return result;
}

QString PathCrumbs::spokenPath(const std::vector<std::string>& pane) {
    QStringList parts;
    for (const std::string& element : pane) parts << qstr(element);
    return parts.join(QStringLiteral(", "));
}

QSize PathCrumbs::sizeHint() const {
    const QSizeF size = layout(pane_).size;
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

void PathCrumbs::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const Accent accent = ViewEnvironment::accent(this);
    for (const Entry& entry : layout(pane_).entries) {
        if (entry.chevron) SymbolPainter::paint(painter, "chevron.right", *entry.chevron, qColor(Ink::tertiary(), look), FontWeight::bold);
        const QPainterPath shape = Painting::capsule(entry.capsule);
        painter.fillPath(shape, entry.last ? qColor(accent.top.in(look).withOpacity(0.14)) : qColor(Surface::fill(), look));
        Painting::strokeInside(painter, entry.capsule, entry.capsule.height() / 2,
                               entry.last ? qColor(accent.top.in(look).withOpacity(0.45)) : qColor(Surface::stroke(), look), 1);
        painter.setFont(crumbFont(entry.last));
        painter.setPen(entry.last ? qColor(accent.ink, look) : qColor(Ink::secondary(), look));
        painter.drawText(entry.capsule, Qt::AlignCenter | Qt::TextSingleLine, entry.text);
    }
}

} // namespace wendrix
