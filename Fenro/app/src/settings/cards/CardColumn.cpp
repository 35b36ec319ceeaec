/*
 * A Qt layout that stacks cards at full width and lets the last one fill the height left over.
 * heights() measures the items that are not empty; measure() turns the result into a total size
 * and place() into frames, which setGeometry() applies.
 */
#include "fenro/app/settings/cards/CardColumn.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace fenro {

CardColumn::CardColumn(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(int(spacing));
}

// takeAt() gives up ownership of the item, so each one is deleted here. Deleting a widget's item
// leaves the widget itself alive.
CardColumn::~CardColumn() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

// Two cards of 40 and 60 need 100 plus one spacing. If a finite height of 300 is offered and is
// larger, the result is 300; an infinite or absent offer counts as 0, leaving the content height.
QSizeF CardColumn::measure(const std::vector<double>& heights, std::optional<double> proposedWidth,
                           std::optional<double> proposedHeight) {
    double content = 0;
    for (double h : heights) content += h;
    if (!heights.empty()) content += spacing * double(heights.size() - 1);
    const double offered = proposedHeight && std::isfinite(*proposedHeight) ? *proposedHeight : 0;
    return QSizeF(proposedWidth.value_or(0), std::max(content, offered));
}

std::vector<QRectF> CardColumn::place(const std::vector<double>& heights, const QRectF& bounds) {
    std::vector<QRectF> out;
    double y = bounds.top();
    for (std::size_t i = 0; i < heights.size(); ++i) {
        double h = heights[i];
        // The last card reaches the bottom of the bounds but never shrinks below its own height,
        // so content that is too tall runs past the bounds.
        if (i + 1 == heights.size()) h = std::max(h, bounds.bottom() - y);
        out.emplace_back(bounds.left(), y, bounds.width(), h);
        y += h + spacing;
    }
    return out;
}

void CardColumn::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

void CardColumn::insert(int index, QWidget* card) {
    addChildWidget(card);
    items_.insert(std::clamp(index, 0, int(items_.size())), new QWidgetItem(card));
    invalidate();
}

// If old is not in the layout, nothing happens and card is not inserted. Otherwise old is hidden
// but not deleted, and card takes its index.
void CardColumn::replace(QWidget* old, QWidget* card) {
    const int index = indexOf(old);
    if (index < 0) return;
    delete takeAt(index);
    old->hide();
    insert(index, card);
}

QLayoutItem* CardColumn::itemAt(int index) const { return index >= 0 && index < items_.size() ? items_.at(index) : nullptr; }

QLayoutItem* CardColumn::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

std::vector<double> CardColumn::heights(int width) const {
    std::vector<double> out;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        out.push_back(item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height());
    }
    return out;
}

int CardColumn::heightForWidth(int width) const { return int(std::ceil(measure(heights(width), width, std::nullopt).height())); }

QSize CardColumn::sizeHint() const {
    int width = 0;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) width = std::max(width, item->sizeHint().width());
    }
    return QSize(width, heightForWidth(width));
}

QSize CardColumn::minimumSize() const {
    int width = 0;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) width = std::max(width, item->minimumSize().width());
    }
    // The height is left at 0, so this layout demands a minimum width only.
    return QSize(width, 0);
}

void CardColumn::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const auto frames = place(heights(rect.width()), QRectF(rect));
    std::size_t i = 0;
    for (QLayoutItem* item : items_) {
        // Must skip the same items as heights(), since frames holds one entry for each item that
        // is not empty; otherwise the cards would get each other's frames.
        if (item->isEmpty()) continue;
        item->setGeometry(frames[i++].toAlignedRect());
    }
}

} // namespace fenro
