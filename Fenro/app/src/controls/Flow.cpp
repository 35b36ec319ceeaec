/*
 * Lays items out left to right and starts a new row when the next item would pass the given width.
 * The pass over the sizes is arrange, which yields a position for each item and the total size.
 * sizeHint runs it with openWidth, heightForWidth with the width on offer and setGeometry with the
 * real rectangle, so the height announced and the places given follow one rule. The layout owns
 * its items from addItem until takeAt hands them out.
 */
#include "fenro/app/controls/Flow.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace fenro {

Flow::Flow(double spacing, QWidget* parent) : QLayout(parent), spacing_(spacing) { setContentsMargins(0, 0, 0, 0); }

// QLayout leaves its items to the subclass. takeAt(0) gives null once the list is empty, which
// ends the loop.
Flow::~Flow() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

Flow::Arrangement Flow::arrange(const std::vector<QSizeF>& sizes, double width, double spacing) {
    Arrangement out;
    double x = 0, y = 0, rowHeight = 0, widest = 0;
    for (const QSizeF& size : sizes) {
        // The test on x keeps an item wider than the whole row from wrapping away from an empty
        // one. With width 100 and spacing 8, three items 40 wide start at 0, at 48 and, since 96 +
        // 40 passes 100, at 0 on the next row.
        if (x > 0 && width < x + size.width()) {
            y += rowHeight + spacing;
            rowHeight = 0;
            x = 0;
        }
        out.positions.emplace_back(x, y);
        x += size.width() + spacing;
        // x already counts the gap after this item, which is no part of the row's width.
        widest = std::max(widest, x - spacing);
        rowHeight = std::max(rowHeight, size.height());
    }
    out.size = sizes.empty() ? QSizeF(0, 0) : QSizeF(widest, y + rowHeight);
    return out;
}

Flow::Arrangement Flow::arranged(std::optional<double> width) const {
    std::vector<QSizeF> sizes;
    sizes.reserve(std::size_t(items_.size()));
    for (QLayoutItem* item : items_) sizes.emplace_back(item->sizeHint());
    return arrange(sizes, width.value_or(openWidth), spacing_);
}

void Flow::addItem(QLayoutItem* item) { items_.append(item); }

int Flow::count() const { return int(items_.size()); }

QLayoutItem* Flow::itemAt(int index) const { return index >= 0 && index < items_.size() ? items_.at(index) : nullptr; }

QLayoutItem* Flow::takeAt(int index) { return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr; }

QSize Flow::sizeHint() const {
    const QSizeF size = arranged(std::nullopt).size;
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

QSize Flow::minimumSize() const {
    // As narrow as the widest item, so a row can always hold one.
    int widest = 0;
    for (QLayoutItem* item : items_) widest = std::max(widest, item->sizeHint().width());
    // The height depends on the width, so none is demanded here.
    return QSize(widest, 0);
}

int Flow::heightForWidth(int width) const { return int(std::ceil(arranged(double(width)).size.height())); }

void Flow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const Arrangement arrangement = arranged(double(rect.width()));
    for (int i = 0; i < items_.size(); ++i) {
        const QPointF at = arrangement.positions[std::size_t(i)];
        items_[i]->setGeometry(QRect(QPoint(rect.x() + int(std::lround(at.x())), rect.y() + int(std::lround(at.y()))),
                                     items_[i]->sizeHint()));
    }
}

} // namespace fenro
